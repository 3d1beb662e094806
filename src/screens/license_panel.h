#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The licence screen. Its controls come with the feature that owns the screen.
struct LicensePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit LicensePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("licenseTab"), parent) {}
};

} // namespace ozlet
