#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The password screen. Its controls come with the feature that owns the screen.
struct PasswordPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PasswordPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("passwordTab"), parent) {}
};

} // namespace ozlet
