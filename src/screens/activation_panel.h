#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The activation-code screen: where the code went, the code, OK, Resend and Cancel. It shows
// over the login screen, so it has a background of its own.
struct ActivationPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ActivationPanel(QWidget* parent = nullptr);

    ui::Label* pntitle = nullptr;
    ui::Label* pncap = nullptr;
    ui::Label* actsentTxt = nullptr; // where the code was sent
    ui::TextInput* anumber = nullptr;
    ui::Button* ButOK = nullptr;
    ui::Button* ButResend = nullptr;
    ui::Button* ButCancel = nullptr;
};

} // namespace ozlet
