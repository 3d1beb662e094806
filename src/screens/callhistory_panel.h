#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// Recents: the chats and calls lists. Its controls come with the feature that owns the screen.
struct CallhistoryPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit CallhistoryPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("callhistoryTab"), parent) {}
};

} // namespace ozlet
