#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The free-SMS picker: the user's message with its fixed tail and counter, Send and Close, and
// below them the list of phone-book numbers to check.
struct InviteSMSPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit InviteSMSPanel(QWidget* parent = nullptr);

    ui::Label* title = nullptr;
    ui::Label* ctitle = nullptr;
    ui::Label* msgtxt = nullptr;
    ui::TextInput* smsmsg = nullptr;
    ui::Label* madd = nullptr;
    ui::Label* smsmsgcounter = nullptr;
    ui::Button* send = nullptr;
    ui::Button* close = nullptr;
};

} // namespace ozlet
