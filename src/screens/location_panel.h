#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The nearby-contacts map. Its controls come with the feature that owns the screen.
struct LocationPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit LocationPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("locationTab"), parent) {}
};

} // namespace ozlet
