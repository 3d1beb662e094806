#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The contact actions pop-up: a card over the contacts screen with the contact's picture,
// names and presence, and one control per feature that starts from a contact.
struct ContactSelectPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ContactSelectPanel(QWidget* parent = nullptr);

    // Where the card lies in the panel.
    static QRect cardRect();

    ui::Label* userName = nullptr;
    ui::Label* userRName = nullptr;
    ui::Label* userSeen = nullptr;
    // The key of the contact the actions act on; never shown.
    ui::Label* userID = nullptr;

    ui::ImageView* avatar = nullptr;
    ui::ImageView* navatar = nullptr;
    ui::ImageView* cstatus0 = nullptr;
    ui::ImageView* cstatus1 = nullptr;

    ui::Label* closeContactsTxt = nullptr;
    ui::Label* editTxt = nullptr;

    ui::Button* imcontact = nullptr;
    ui::Label* imTxt = nullptr;
    ui::Button* callcontact = nullptr;
    ui::Label* callTxt = nullptr;
    ui::Button* videocontact = nullptr;
    ui::Label* videoTxt = nullptr;
    ui::Button* sharecontact = nullptr;
    ui::Label* shareTxt = nullptr;
    ui::Button* location = nullptr;
    ui::Label* locationTxt = nullptr;
    ui::Button* audio = nullptr;
    ui::Label* callMTxt = nullptr;
    ui::Button* video = nullptr;
    ui::Label* videoMTxt = nullptr;

    ui::Label* deleteTxt = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ozlet
