#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextArea;
} // namespace ui

// The about screen: the version line, the company text, the own addresses and port, the
// support line with its mail button, and Close. It shows over everything, so it has a
// background of its own.
struct AboutPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget* parent = nullptr);

    ui::Label* aboutTitleTxt = nullptr;
    ui::Label* versionTxt = nullptr;
    ui::Label* aboutCreditTxt1 = nullptr; // the version line
    ui::TextArea* aboutTxt = nullptr;     // the company text
    ui::Label* InternalIPCap = nullptr;
    ui::Label* ExternalIPCap = nullptr;
    ui::Label* aboutCreditTxt4 = nullptr; // the port's caption
    // The network figures (the own LAN address, the public address, the UDP port).
    ui::Label* internalIP = nullptr;
    ui::Label* externalIP = nullptr;
    ui::Label* internalPort = nullptr;
    ui::Label* aboutHelpTitleTxt = nullptr;
    ui::Label* aboutHelpContentTxt = nullptr;
    ui::Button* aboutButEmailHelp = nullptr;
    ui::Button* aboutClose = nullptr;
};

} // namespace ozlet
