#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The full-screen picture and video viewer. Its controls come with the feature that owns the
// screen.
struct FullscreenPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit FullscreenPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("fullscreenTab"), parent) {}
};

} // namespace ozlet
