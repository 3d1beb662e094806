#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The about screen. Its controls come with the feature that owns the screen.
struct AboutPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("aboutTab"), parent) {
        internalIP = make<ui::Label>(QStringLiteral("internalIP"), 40, 600, 400, 32);
        externalIP = make<ui::Label>(QStringLiteral("externalIP"), 40, 640, 400, 32);
        internalPort = make<ui::Label>(QStringLiteral("internalPort"), 40, 680, 400, 32);
    }

    // The network figures (the own LAN address, the public address, the UDP port).
    ui::Label* internalIP = nullptr;
    ui::Label* externalIP = nullptr;
    ui::Label* internalPort = nullptr;
};

} // namespace ozlet
