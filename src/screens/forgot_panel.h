#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The forgot-password screen: the registered e-mail address, Reset and Cancel. It shows over
// every other screen, so it has a background of its own.
struct ForgotPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ForgotPanel(QWidget* parent = nullptr);

    ui::Label* title = nullptr;
    ui::Label* desc = nullptr;
    ui::TextInput* remail = nullptr;
    ui::Button* reset = nullptr;
    ui::Button* cancel = nullptr;
};

} // namespace ozlet
