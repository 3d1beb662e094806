#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The shade behind the pop-up menu. Its controls come with the feature that owns the screen.
struct PopuplistbgPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PopuplistbgPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("popuplistbg"), parent) {}
};

} // namespace ozlet
