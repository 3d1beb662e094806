#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The groups list with its "New" and "Call" tabs and the name of the group last tapped.
struct GroupPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupPanel(QWidget* parent = nullptr);

    // The tabs sit under the title bar; the list reaches down to the navigation bar.
    static constexpr int kTabY = 72;
    static constexpr int kTabHeight = 38;
    static constexpr int kTabWidth = 170;
    static constexpr int kListY = kTabY + kTabHeight;
    static constexpr int kListHeight = 704 - kListY;
    static constexpr int kRowHeight = 90;

    ui::Label* gname = nullptr;
    ui::Label* nogroups = nullptr;
    ui::ImageView* actSelect = nullptr; // the sliding marker under the chosen tab
    ui::Label* newSel = nullptr;
    ui::Label* callSel = nullptr;
    ui::Button* chat = nullptr;
    ui::Button* post = nullptr;
    ui::Button* manage = nullptr;
    ui::Button* concall = nullptr;
};

} // namespace ozlet
