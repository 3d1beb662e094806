#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The invitation screen. Its controls come with the feature that owns the screen.
struct InvitePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit InvitePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("inviteTab"), parent) {}
};

} // namespace ozlet
