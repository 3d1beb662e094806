#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The message selection pop-up. Its controls come with the feature that owns the screen.
struct ImSelectPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ImSelectPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("imSelectTab"), parent) {}
};

} // namespace ozlet
