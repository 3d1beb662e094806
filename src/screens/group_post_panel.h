#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The group post screen. Its controls come with the feature that owns the screen.
struct GroupPostPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupPostPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupPostTab"), parent) {}
};

} // namespace ozlet
