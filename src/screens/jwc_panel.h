#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The phone-to-phone call screen. Its controls come with the feature that owns the screen.
struct JwcPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JwcPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("jwcTab"), parent) {}
};

} // namespace ozlet
