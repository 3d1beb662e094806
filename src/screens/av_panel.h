#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The voice and video recorder. Its controls come with the feature that owns the screen.
struct AvPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit AvPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("avTab"), parent) {}
};

} // namespace ozlet
