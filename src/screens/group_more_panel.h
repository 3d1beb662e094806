#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The group more screen. Its controls come with the feature that owns the screen.
struct GroupMorePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupMorePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupMoreTab"), parent) {}
};

} // namespace ozlet
