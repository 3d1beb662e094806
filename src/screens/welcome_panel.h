#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The welcome screen. Its controls come with the feature that owns the screen.
struct WelcomePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit WelcomePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("welcomeTab"), parent) {}
};

} // namespace ozlet
