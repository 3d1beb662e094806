#pragma once

#include "ui/screen_panel.h"
#include "ui/text_input.h"

namespace ozlet {

// The group manage screen. Its controls come with the feature that owns the screen.
struct GroupManagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupManagePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupManageTab"), parent) {
        gname = make<ui::TextInput>(QStringLiteral("gname"), 20, 80, 440, 56);
    }

    ui::TextInput* gname = nullptr; // the group's name
};

} // namespace ozlet
