#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The group manage screen: the group's name (a tap picks another group), the new group's name
// and the four buttons above the member check list.
struct GroupManagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupManagePanel(QWidget* parent = nullptr);

    static constexpr int kListY = 150;
    static constexpr int kListHeight = 650;
    static constexpr int kRowHeight = 90;

    ui::Label* title = nullptr;
    ui::Label* gname = nullptr; // the group's name
    ui::TextInput* egroupname = nullptr;
    ui::Button* Delete = nullptr;
    ui::Button* New = nullptr;
    ui::Button* Save = nullptr;
    ui::Button* Cancel = nullptr;
};

} // namespace ozlet
