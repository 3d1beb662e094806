#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The pop-up menu. Its controls come with the feature that owns the screen.
struct PopuplistmcPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PopuplistmcPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("popuplistmc"), parent) {}
};

} // namespace ozlet
