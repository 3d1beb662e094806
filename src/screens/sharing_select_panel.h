#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The chat's sharing pop-up. Its controls come with the feature that owns the screen.
struct SharingSelectPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SharingSelectPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("sharingSelectTab"), parent) {}
};

} // namespace ozlet
