#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The new group's name pop-up.
struct GroupNewPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupNewPanel(QWidget* parent = nullptr);

    ui::Label* title = nullptr;
    ui::TextInput* groupname = nullptr;
    ui::Button* done = nullptr;
};

} // namespace ozlet
