#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The profile screen. Its controls come with the feature that owns the screen.
struct ProfilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ProfilePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("profileTab"), parent) {}
};

} // namespace ozlet
