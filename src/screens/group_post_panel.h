#pragma once

#include <array>

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

// The group post composer: the group's name, the text, the send and media buttons, the smileys
// and animated emoticons, and the hidden target of the post (group id, member count, member
// names).
struct GroupPostPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit GroupPostPanel(QWidget* parent = nullptr);

    ui::Label* title = nullptr;
    ui::Label* groupname = nullptr;
    ui::Label* msgtxt = nullptr;
    ui::TextInput* msg = nullptr; // the post's text
    ui::Button* send = nullptr;
    ui::Button* close = nullptr;
    ui::Button* sendPic = nullptr;
    ui::Button* sendCam = nullptr;
    ui::Button* sendVid = nullptr;
    ui::Button* draw = nullptr;
    std::array<ui::Button*, 12> smileys{};  // s1 to s12
    std::array<ui::Button*, 10> animated{}; // a0 to a9
    ui::TextInput* gid = nullptr;           // the group's id: where group media go
    ui::TextInput* gmem = nullptr;
    ui::TextInput* groupmembers = nullptr;
};

} // namespace ozlet
