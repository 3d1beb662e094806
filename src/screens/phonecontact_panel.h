#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The phone-book contact screen. Its controls come with the feature that owns the screen.
struct PhonecontactPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PhonecontactPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("phonecontactTab"), parent) {}
};

} // namespace ozlet
