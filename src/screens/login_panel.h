#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class ImageView;
class Label;
class TextInput;
} // namespace ui

// The login screen: user name and password, Login, Sign Up and the forgot link. The user name
// has the focus when it shows; Tab walks the inputs, the buttons and the link.
struct LoginPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit LoginPanel(QWidget* parent = nullptr);

    ui::ImageView* logo = nullptr;
    ui::Label* ltitle = nullptr;
    ui::Label* lusernamecap = nullptr;
    ui::Label* lpasswordcap = nullptr;
    ui::TextInput* lusername = nullptr;
    ui::TextInput* lpassword = nullptr;
    ui::Button* ButLogin = nullptr;
    ui::Button* ButRegister = nullptr;
    ui::Button* ButForgot = nullptr; // hidden at start and never shown
    ui::Label* forgottext = nullptr;
    ui::Label* loggingtext = nullptr;
};

} // namespace ozlet
