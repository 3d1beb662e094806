#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class ImageView;
class Label;
class TextInput;
} // namespace ui

// The options screen, a sheet over the lower part of the window: the language, deleting the
// chat history, the on/off options as pairs of marks, the two poll intervals, and Save, Cancel
// and Logout.
struct OptionsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    // The height of the sheet below where the router puts it.
    static constexpr int SheetHeight = 630;

    explicit OptionsPanel(QWidget* parent = nullptr);

    ui::Label* coTitle = nullptr;
    ui::Label* LanguageCap = nullptr;
    ui::Label* LanguageTxt = nullptr; // the language code, chosen from the language pick list
    ui::ImageView* LanguageSelect = nullptr;
    ui::Label* DelIMFilesCap = nullptr;
    ui::Button* optionsDeleteIM = nullptr;
    ui::Label* IncomingCallCap = nullptr;
    ui::Label* RingCap = nullptr;
    ui::ImageView* ringOn = nullptr;
    ui::ImageView* ringOff = nullptr;
    ui::Label* IncomingIMCap = nullptr;
    ui::Label* IMCap = nullptr;
    ui::ImageView* IMsoundOn = nullptr;
    ui::ImageView* IMsoundOff = nullptr;
    ui::Label* keyboardCap = nullptr;
    ui::ImageView* keyboardOn = nullptr;
    ui::ImageView* keyboardOff = nullptr;
    ui::Label* LoactoinCap = nullptr;
    ui::ImageView* locationOn = nullptr;
    ui::ImageView* locationOff = nullptr;
    ui::Label* ActivityCap = nullptr;
    ui::TextInput* activityint = nullptr; // seconds between activity polls
    ui::Label* StatusCap = nullptr;
    ui::TextInput* statusint = nullptr; // one-second ticks between presence polls
    ui::Button* optionsSave = nullptr;
    ui::Button* optionsClose = nullptr;
    ui::Button* optionsLogout = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ozlet
