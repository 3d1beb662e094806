#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The password screen, over the profile screen: the current password, the new one twice, Save
// and Cancel. It covers the screen below, so it has a background of its own.
struct PasswordPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PasswordPanel(QWidget* parent = nullptr);

    ui::Label* TitleTxt = nullptr;
    ui::Label* cpasswordTxt = nullptr;
    ui::TextInput* cpassword = nullptr;
    ui::Label* npasswordTxt = nullptr;
    ui::TextInput* npassword = nullptr;
    ui::Label* rpasswordTxt = nullptr;
    ui::TextInput* rpassword = nullptr;
    ui::Button* saveBut = nullptr;
    ui::Button* cancelBut = nullptr;
};

} // namespace ozlet
