#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The toast banner. Its controls come with the feature that owns the screen.
struct ToastPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ToastPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("toastTab"), parent) {}
};

} // namespace ozlet
