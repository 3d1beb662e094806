#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The SMS-invitation screen. Its controls come with the feature that owns the screen.
struct InviteSMSPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit InviteSMSPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("inviteSMSTab"), parent) {}
};

} // namespace ozlet
