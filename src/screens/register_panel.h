#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The sign-up screen: user name, password, e-mail address and mobile number, the licence link,
// Register and Cancel. The activation-mode choice and the operator row belong to the SMS mode,
// which nothing selects; the nickname row stays hidden.
struct RegisterPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit RegisterPanel(QWidget* parent = nullptr);

    ui::Label* aboutTitleTxt = nullptr;
    ui::Label* rtitle = nullptr;
    QWidget* whiteline = nullptr;
    ui::Label* rusernameTxt = nullptr;
    ui::TextInput* rusername = nullptr;
    ui::Label* rpasswordTxt = nullptr;
    ui::TextInput* rpassword = nullptr;
    ui::Label* actCode2Txt = nullptr;
    ui::TextInput* remail = nullptr;
    ui::Label* actCodeTxt = nullptr;
    ui::TextInput* rnumber = nullptr;
    ui::Label* rnnameTxt = nullptr;
    ui::TextInput* rnickname = nullptr;
    QWidget* actline = nullptr;
    ui::Label* licenseTxt = nullptr;
    ui::Label* license2Txt = nullptr;
    ui::Button* ButRRegister = nullptr;
    ui::Button* ButRCancel = nullptr;

    // The activation-mode choice and the operator row of the SMS mode.
    QWidget* regselbg = nullptr;
    QWidget* actSelect = nullptr;
    ui::Label* remailTxt = nullptr;
    ui::Label* rsmsTxt = nullptr;
    ui::Label* carrier = nullptr;
    ui::Label* carrierSelect = nullptr;
};

} // namespace ozlet
