#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The forgot-password screen. Its controls come with the feature that owns the screen.
struct ForgotPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ForgotPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("forgotTab"), parent) {}
};

} // namespace ozlet
