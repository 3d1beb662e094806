#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The chat's media pop-up. Its controls come with the feature that owns the screen.
struct MediaPopupPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit MediaPopupPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("mediaPopupTab"), parent) {}
};

} // namespace ozlet
