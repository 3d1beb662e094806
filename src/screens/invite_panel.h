#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
} // namespace ui

// The invitation screen: mail, web mail and SMS invitations, the free SMS texts, the three
// share pages and the phone's share function.
struct InvitePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit InvitePanel(QWidget* parent = nullptr);

    ui::Label* invitetitle = nullptr;
    ui::Label* typestitle = nullptr;
    ui::Label* sharetitle = nullptr;
    ui::Button* Email = nullptr;
    ui::Button* Webmail = nullptr;
    ui::Button* sms = nullptr;
    ui::Button* freesms = nullptr;
    ui::Button* facebook = nullptr;
    ui::Button* twitter = nullptr;
    ui::Button* linkedin = nullptr;
    ui::Button* all = nullptr;
    ui::Button* cancel = nullptr;
};

} // namespace ozlet
