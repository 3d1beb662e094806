#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
} // namespace ui

// Shown over everything when the user has no contact yet: the directory search, invitations,
// and the way back to the contact or phone tab.
struct NoContactsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit NoContactsPanel(QWidget* parent = nullptr);

    ui::Button* close = nullptr;
    ui::Label* title1 = nullptr;
    ui::Label* title2 = nullptr;
    ui::Button* search = nullptr;
    ui::Label* invitetitle = nullptr;
    ui::Button* share = nullptr;
    ui::Button* ozlet = nullptr;
    ui::Button* phone = nullptr;
};

} // namespace ozlet
