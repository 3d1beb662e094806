#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class CheckBox;
class ComboBox;
class ImageView;
class Label;
class TextInput;
} // namespace ui

// The profile screen: the own picture with the picture and password icons at the top, the
// account fields one under another, Save and Cancel at the foot.
struct ProfilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ProfilePanel(QWidget* parent = nullptr);

    ui::Label* ptitle = nullptr;
    ui::Button* ButBack = nullptr; // hidden

    ui::ImageView* aloader = nullptr; // the own picture, in a circle
    ui::Button* ButPAvatar = nullptr;
    ui::Label* avatarTxt = nullptr;
    ui::Button* ButPPassword = nullptr;
    ui::Label* paswordTxt = nullptr;
    ui::Label* encryptedTxt = nullptr;
    ui::Label* encrypted = nullptr;
    ui::Label* sharingTxt = nullptr;
    ui::Label* sharing = nullptr;

    ui::Label* nicknameTxt = nullptr;
    ui::TextInput* nickname = nullptr;
    ui::Label* fnameTxt = nullptr;
    ui::TextInput* fname = nullptr;
    ui::Label* lnameTxt = nullptr;
    ui::TextInput* lname = nullptr;
    ui::Label* pnumberTxt = nullptr;
    ui::TextInput* pnumber = nullptr;
    ui::Label* mnumberTxt = nullptr;
    ui::TextInput* mnumber = nullptr;
    ui::Label* emailTxt = nullptr;
    ui::TextInput* email = nullptr;
    ui::Label* statusTxt = nullptr;
    ui::TextInput* statustext = nullptr;
    ui::Label* countryTxt = nullptr;
    ui::Label* country = nullptr; // the home country, chosen from the country pick list
    ui::ImageView* countrySelect = nullptr;

    ui::Label* calleridTxt = nullptr;  // hidden
    ui::TextInput* callerid = nullptr; // hidden
    ui::Label* excludeTxt = nullptr;   // hidden
    ui::CheckBox* cbexdir = nullptr;   // hidden: stay out of the directory

    ui::Button* ButPSave = nullptr;
    ui::Button* ButPCancel = nullptr;

    ui::ComboBox* picklistCOUNTRY = nullptr; // hidden
    ui::ComboBox* smscountry = nullptr;      // not used
};

} // namespace ozlet
