#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The chat. Its controls come with the feature that owns the screen.
struct IMPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit IMPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("IMTab"), parent) {}
};

} // namespace ozlet
