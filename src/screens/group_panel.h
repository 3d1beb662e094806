#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The groups list. Its controls come with the feature that owns the screen.
struct GroupPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupTab"), parent) {}
};

} // namespace ozlet
