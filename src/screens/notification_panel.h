#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The notifications list. Its controls come with the feature that owns the screen.
struct NotificationPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit NotificationPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("notificationTab"), parent) {}
};

} // namespace ozlet
