#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The home screen with the contact list. Its controls come with the feature that owns the screen.
struct ContactPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ContactPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("contactTab"), parent) {}
};

} // namespace ozlet
