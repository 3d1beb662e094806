#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The conference screen. Its controls come with the feature that owns the screen.
struct JjconPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JjconPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("jjconTab"), parent) {}
};

} // namespace ozlet
