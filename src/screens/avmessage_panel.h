#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The attachments list. Its controls come with the feature that owns the screen.
struct AvmessagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit AvmessagePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("avmessageTab"), parent) {}
};

} // namespace ozlet
