#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The sign-up screen. Its controls come with the feature that owns the screen.
struct RegisterPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit RegisterPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("RegisterTab"), parent) {}
};

} // namespace ozlet
