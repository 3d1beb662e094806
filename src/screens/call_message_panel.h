#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The incoming-call alert. Its controls come with the feature that owns the screen.
struct CallMessagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit CallMessagePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("callMessageTab"), parent) {}
};

} // namespace ozlet
