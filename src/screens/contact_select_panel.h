#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The contact actions. Its controls come with the feature that owns the screen.
struct ContactSelectPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ContactSelectPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("contactSelectTab"), parent) {}
};

} // namespace ozlet
