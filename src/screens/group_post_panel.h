#pragma once

#include "ui/screen_panel.h"
#include "ui/text_input.h"

namespace ozlet {

// The group post screen. Its controls come with the feature that owns the screen.
struct GroupPostPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupPostPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupPostTab"), parent) {
        msg = make<ui::TextInput>(QStringLiteral("msg"), 20, 200, 440, 48);
        gid = make<ui::TextInput>(QStringLiteral("gid"), 20, 0, 10, 10);
        gid->hide();
    }

    ui::TextInput* msg = nullptr; // the post's text
    ui::TextInput* gid = nullptr; // the group's id: where group media go
};

} // namespace ozlet
