#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class ListView;
} // namespace ui

// Recents: the Chats and Calls tabs over one list of conversations or call-history entries.
struct CallhistoryPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit CallhistoryPanel(QWidget* parent = nullptr);

    // The panel rests at x 240 of its centre; list and marker places count from there.
    static constexpr int kCentre = 240;
    static constexpr int kTabY = 72;
    static constexpr int kTabHeight = 40;
    static constexpr int kTabWidth = 200;
    static constexpr int kMarkerChatsX = -241 + kCentre;
    static constexpr int kMarkerCallsX = 39 + kCentre;
    static constexpr int kChatsListX = -245 + kCentre;
    static constexpr int kCallsListX = -225 + kCentre;
    // The lists run from under the tabs down to the navigation bar.
    static constexpr int kListY = kTabY + kTabHeight;
    static constexpr int kListWidth = 480;
    static constexpr int kListHeight = 704 - kListY;
    static constexpr int kRowHeight = 90;

    // Plain filled strips: the list's ground, the tabs' band and the marker on it.
    QWidget* listbg = nullptr;
    QWidget* logsselbg = nullptr;
    QWidget* actSelect = nullptr;
    ui::Label* chatsSel = nullptr;
    ui::Label* callsSel = nullptr;
    ui::Label* chtitle = nullptr;
    ui::ListView* chlist = nullptr;
    ui::Button* messages = nullptr;
    ui::Button* calls = nullptr;
};

} // namespace ozlet
