#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The contact-name editor: the contact's user name (read only, it is what the rename names) and
// the display name to give it.
struct NetworkContactPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit NetworkContactPanel(QWidget* parent = nullptr);

    ui::Label* nctitle = nullptr;
    ui::TextInput* ncrusername = nullptr;
    ui::Label* ncdnamecap = nullptr;
    ui::TextInput* ncdname = nullptr;
    ui::Button* ButSave = nullptr;
    ui::Button* ButCancel = nullptr;
};

} // namespace ozlet
