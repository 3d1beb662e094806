#pragma once

#include <array>

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The conference screen: the member choice (title, list, the two Call buttons over the bars),
// then the running conference (counter, four tiles with picture, name and lamp pair, secure
// mark, mute, PrivateMic and End). The member check list is drawn into it by its owner at
// y 150, 575 high.
struct JjconPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int kTileW = 210;
    static constexpr int kTileH = 210;
    static constexpr int kAvatarSize = 128;

    explicit JjconPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("jjconTab"), parent) {
        titleTxt = make<ui::Label>(QStringLiteral("titleTxt"), 20, 8, 440, 32);
        groupName = make<ui::Label>(QStringLiteral("groupName"), 20, 44, 440, 48);
        bar = make<ui::ImageView>(QStringLiteral("bar"), 0, 144, 480, 4);
        ccounter = make<ui::Label>(QStringLiteral("ccounter"), 20, 96, 440, 40);
        ccounterText = make<ui::Label>(QStringLiteral("ccounterText"), 20, 136, 440, 28);
        const int tileX[4] = {20, 250, 20, 250};
        const int tileY[4] = {176, 176, 396, 396};
        for (int k = 0; k < 4; ++k) {
            const QString n = QString::number(k + 1);
            const int x = tileX[k];
            const int y = tileY[k];
            bg[k] = make<ui::ImageView>(QStringLiteral("bg") + n, x, y, kTileW, kTileH);
            avatar[k] =
                make<ui::ImageView>(QStringLiteral("avatar") + n, x + (kTileW - kAvatarSize) / 2,
                                    y + 18, kAvatarSize, kAvatarSize);
            user[k] = make<ui::Label>(QStringLiteral("user") + n, x + 6, y + 154, kTileW - 12, 40);
            csOff[k] = make<ui::ImageView>(QStringLiteral("cs%1Off").arg(n), x + kTileW - 30,
                                           y + 10, 20, 20);
            csOn[k] = make<ui::ImageView>(QStringLiteral("cs%1On").arg(n), x + kTileW - 30, y + 10,
                                          20, 20);
        }
        bg1 = bg[0], bg2 = bg[1], bg3 = bg[2], bg4 = bg[3];
        avatar1 = avatar[0], avatar2 = avatar[1], avatar3 = avatar[2], avatar4 = avatar[3];
        user1 = user[0], user2 = user[1], user3 = user[2], user4 = user[3];
        cs1On = csOn[0], cs2On = csOn[1], cs3On = csOn[2], cs4On = csOn[3];
        cs1Off = csOff[0], cs2Off = csOff[1], cs3Off = csOff[2], cs4Off = csOff[3];
        secureIcon = make<ui::ImageView>(QStringLiteral("secureIcon"), 40, 620, 32, 32);
        JJsecure = make<ui::Label>(QStringLiteral("JJsecure"), 80, 620, 380, 32);
        micOn = make<ui::Button>(QStringLiteral("micOn"), 40, 700, 80, 80);
        micOff = make<ui::Button>(QStringLiteral("micOff"), 40, 700, 80, 80);
        Endjjcall = make<ui::Button>(QStringLiteral("Endjjcall"), 150, 708, 180, 64);
        SecMicjj = make<ui::Button>(QStringLiteral("SecMicjj"), 360, 700, 80, 80);
        bar2 = make<ui::ImageView>(QStringLiteral("bar2"), 0, 725, 480, 75);
        StartCallB = make<ui::Button>(QStringLiteral("StartCallB"), 24, 735, 206, 56);
        StartVCallB = make<ui::Button>(QStringLiteral("StartVCallB"), 250, 735, 206, 56);
        StartCall = make<ui::Button>(QStringLiteral("StartCall"), 24, 735, 206, 56);
        StartVCall = make<ui::Button>(QStringLiteral("StartVCall"), 250, 735, 206, 56);
        Close = make<ui::Button>(QStringLiteral("Close"), 340, 8, 120, 40);
    }

    ui::Label* titleTxt = nullptr;  // set by the layout only
    ui::Label* groupName = nullptr; // the title; a tap adds a member
    ui::Label* ccounter = nullptr;  // elapsed time
    ui::Label* ccounterText = nullptr;
    ui::Button* StartCall = nullptr;  // voice Call
    ui::Button* StartVCall = nullptr; // video Call
    ui::Button* StartCallB = nullptr; // the plates under the two Call buttons
    ui::Button* StartVCallB = nullptr;
    ui::Button* Close = nullptr;
    ui::Button* Endjjcall = nullptr;
    ui::Button* SecMicjj = nullptr; // PrivateMic
    ui::Button* micOn = nullptr;
    ui::Button* micOff = nullptr;
    ui::ImageView* secureIcon = nullptr;
    ui::Label* JJsecure = nullptr;
    ui::ImageView* bar = nullptr; // shown only while members are chosen
    ui::ImageView* bar2 = nullptr;

    // The four tiles, slot 1 to 4 at index 0 to 3, and the same controls by name.
    std::array<ui::ImageView*, 4> bg{};
    std::array<ui::ImageView*, 4> avatar{}; // circular, 128 by 128
    std::array<ui::Label*, 4> user{};
    std::array<ui::ImageView*, 4> csOn{}; // connection lamps
    std::array<ui::ImageView*, 4> csOff{};
    ui::ImageView *bg1 = nullptr, *bg2 = nullptr, *bg3 = nullptr, *bg4 = nullptr;
    ui::ImageView *avatar1 = nullptr, *avatar2 = nullptr, *avatar3 = nullptr, *avatar4 = nullptr;
    ui::Label *user1 = nullptr, *user2 = nullptr, *user3 = nullptr, *user4 = nullptr;
    ui::ImageView *cs1On = nullptr, *cs2On = nullptr, *cs3On = nullptr, *cs4On = nullptr;
    ui::ImageView *cs1Off = nullptr, *cs2Off = nullptr, *cs3Off = nullptr, *cs4Off = nullptr;
};

} // namespace ozlet
