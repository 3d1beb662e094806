#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The log-delete screen. Its controls come with the feature that owns the screen.
struct LogsdeletePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit LogsdeletePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("logsdeleteTab"), parent) {}
};

} // namespace ozlet
