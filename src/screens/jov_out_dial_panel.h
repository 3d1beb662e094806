#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The phone dialler. Its controls come with the feature that owns the screen.
struct JovOutDialPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JovOutDialPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("JovOutDial"), parent) {}
};

} // namespace ozlet
