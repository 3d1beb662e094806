#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The own-number screen of the contact suggestions: the number, Suggest and Cancel. It shows
// over the directory search, so it has a background of its own.
struct PhonenumberPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PhonenumberPanel(QWidget* parent = nullptr);

    ui::Label* pntitle = nullptr;
    ui::Label* pncap = nullptr;
    ui::TextInput* pnumber = nullptr;
    ui::Button* ButSuggest = nullptr;
    ui::Button* ButCancel = nullptr;
};

} // namespace ozlet
