#pragma once

#include "ui/button.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The older menu panel: five buttons, wired but never shown.
struct MenuPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit MenuPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("menuTab"), parent) {
        menuBut1 = make<ui::Button>(QStringLiteral("menuBut1"), 40, 200, 400, 70);
        menuBut3 = make<ui::Button>(QStringLiteral("menuBut3"), 40, 280, 400, 70);
        menuBut4 = make<ui::Button>(QStringLiteral("menuBut4"), 40, 360, 400, 70);
        menuBut5 = make<ui::Button>(QStringLiteral("menuBut5"), 40, 440, 400, 70);
        menuBut6 = make<ui::Button>(QStringLiteral("menuBut6"), 40, 520, 400, 70);
    }

    ui::Button* menuBut1 = nullptr; // search for friends
    ui::Button* menuBut3 = nullptr; // settings
    ui::Button* menuBut4 = nullptr; // profile
    ui::Button* menuBut5 = nullptr; // call records
    ui::Button* menuBut6 = nullptr; // exit
};

} // namespace ozlet
