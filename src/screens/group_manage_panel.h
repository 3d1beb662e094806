#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The group manage screen. Its controls come with the feature that owns the screen.
struct GroupManagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupManagePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupManageTab"), parent) {}
};

} // namespace ozlet
