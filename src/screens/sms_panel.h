#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The SMS screen. Its controls come with the feature that owns the screen.
struct SmsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SmsPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("smsTab"), parent) {}
};

} // namespace ozlet
