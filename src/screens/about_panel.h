#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The about screen. Its controls come with the feature that owns the screen.
struct AboutPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("aboutTab"), parent) {}
};

} // namespace ozlet
