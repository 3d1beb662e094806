#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"
#include "ui/text_input.h"

namespace ozlet {

// The live group chat. Its controls come with the feature that owns the screen.
struct GroupChatPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupChatPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupChatTab"), parent) {
        gname = make<ui::Label>(QStringLiteral("gname"), 20, 10, 440, 40);
        msg = make<ui::TextInput>(QStringLiteral("msg"), 20, 735, 390, 48);
    }

    ui::Label* gname = nullptr;   // the room's title
    ui::TextInput* msg = nullptr; // the line being typed
};

} // namespace ozlet
