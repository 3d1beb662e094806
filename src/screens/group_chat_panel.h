#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The live group chat. Its controls come with the feature that owns the screen.
struct GroupChatPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupChatPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupChatTab"), parent) {}
};

} // namespace ozlet
