#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The own-number screen. Its controls come with the feature that owns the screen.
struct PhonenumberPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PhonenumberPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("phonenumberTab"), parent) {}
};

} // namespace ozlet
