#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The in-app web view. Its controls come with the feature that owns the screen.
struct WebviewPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit WebviewPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("webviewTab"), parent) {}
};

} // namespace ozlet
