#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class ImageView;
class Label;
class ListView;
class TextInput;
} // namespace ui

// The Attachments screen: the sender's picture and name, the play time, the buttons and the
// list; a playing message shows over the lower half.
struct AvmessagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit AvmessagePanel(QWidget* parent = nullptr);

    static constexpr int RowHeight = 100;
    static constexpr int PlayerX = 0;
    static constexpr int PlayerY = 400;
    static constexpr int PlayerW = 480;
    static constexpr int PlayerH = 400;

    ui::ListView* avlist = nullptr;
    ui::Label* counter = nullptr;
    ui::Label* userID = nullptr;
    ui::ImageView* avatar = nullptr;
    // An empty read-only field that takes the focus after a scroll gesture, so the keys no
    // longer move the list.
    ui::TextInput* avTxt = nullptr;
    ui::Button* ButPlay = nullptr;
    ui::Button* ButStop = nullptr;
    ui::Button* ButDelete = nullptr;
    ui::Button* ButClose = nullptr;
};

} // namespace ozlet
