#pragma once

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/screen_panel.h"
#include "ui/text_input.h"

namespace ozlet {

// The chat. Its controls come with the feature that owns the screen.
struct IMPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit IMPanel(QWidget* parent = nullptr) : ui::ScreenPanel(QStringLiteral("IMTab"), parent) {
        IMback = make<ui::Button>(QStringLiteral("IMback"), 4, 8, 56, 56);
        IMback->hide();
        IMTitleTxt = make<ui::Label>(QStringLiteral("IMTitleTxt"), 100, 8, 280, 30);
        secureIcon = make<ui::ImageView>(QStringLiteral("secureIcon"), 64, 8, 30, 30);
        IMwusr = make<ui::Label>(QStringLiteral("IMwusr"), 64, 40, 400, 30);
        IMdate = make<ui::Label>(QStringLiteral("IMdate"), 64, 70, 400, 24);
        IMsendfile = make<ui::Button>(QStringLiteral("IMsendfile"), 4, 640, 56, 56);
        IMsend = make<ui::Button>(QStringLiteral("IMsend"), 420, 640, 56, 56);
        AUDIOsend = make<ui::Button>(QStringLiteral("AUDIOsend"), 420, 640, 56, 56);
        IMmsg = make<ui::TextInput>(QStringLiteral("IMmsg"), 64, 644, 350, 48);
        IMunread = make<ui::Label>(QStringLiteral("IMunread"), 64, 96, 400, 20);
        picProgress = make<ui::ProgressBar>(QStringLiteral("picProgress"), 40, 620, 400, 8);
        picProgress->hide();
    }

    ui::Button* IMback = nullptr;    // never shown
    ui::Label* IMTitleTxt = nullptr; // "Encrypted Text"
    ui::ImageView* secureIcon = nullptr;
    ui::Label* IMwusr = nullptr;      // the peer's display name and user name
    ui::Label* IMdate = nullptr;      // today's date
    ui::Button* IMsendfile = nullptr; // attach
    ui::Button* IMsend = nullptr;
    ui::Button* AUDIOsend = nullptr;        // voice note
    ui::TextInput* IMmsg = nullptr;         // the composer field
    ui::Label* IMunread = nullptr;          // how many of the user's texts the peer has not fetched
    ui::ProgressBar* picProgress = nullptr; // an incoming picture loading
};

} // namespace ozlet
