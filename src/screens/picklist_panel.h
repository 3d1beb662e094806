#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The holder of the current pick list; it stays hidden. Its controls come with the feature that
// owns the screen.
struct PicklistPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PicklistPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("picklistTab"), parent) {}
};

} // namespace ozlet
