#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class ListView;
class TextInput;
} // namespace ui

// The directory search: the search text, the title that also reports progress, the five
// buttons, and the hidden selection list under the touch list of results.
struct SearchPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SearchPanel(QWidget* parent = nullptr);

    // Where the result list stands; it reaches down to the navigation bar.
    static constexpr int kListY = 200;
    static constexpr int kListHeight = 704 - kListY;

    ui::Label* stitle = nullptr;
    ui::TextInput* searchTxt = nullptr;
    ui::Button* ButSSearch = nullptr;
    ui::Button* ButSSuggest = nullptr;
    ui::Button* ButSAddPhone = nullptr;
    ui::Button* ButSHelp = nullptr;
    ui::Button* ButSCancel = nullptr;
    ui::Button* back = nullptr;
    ui::ListView* slist = nullptr;
};

} // namespace ozlet
