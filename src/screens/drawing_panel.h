#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The drawing board. Its controls come with the feature that owns the screen.
struct DrawingPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit DrawingPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("drawingTab"), parent) {}
};

} // namespace ozlet
