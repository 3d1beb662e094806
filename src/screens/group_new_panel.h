#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The new-group screen. Its controls come with the feature that owns the screen.
struct GroupNewPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupNewPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupNewTab"), parent) {}
};

} // namespace ozlet
