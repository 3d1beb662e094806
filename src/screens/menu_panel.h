#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// An older menu panel. Its controls come with the feature that owns the screen.
struct MenuPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit MenuPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("menuTab"), parent) {}
};

} // namespace ozlet
