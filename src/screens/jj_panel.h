/*
 * Places the controls of the voice-call screen: the peer's name and avatar, two name labels joined
 * by a line, the encryption text, the call counter and the buttons. Several controls are
 * alternatives laid over one another, and the constructor hides none of them and sets no text or
 * picture. What the user sees therefore depends on the visibility and content set later through
 * the public pointers.
 */
#pragma once

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The voice-call screen.
struct JjPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JjPanel(QWidget* parent = nullptr) : ui::ScreenPanel(QStringLiteral("jjTab"), parent) {
        JJTitleTxt = make<ui::Label>(QStringLiteral("JJTitleTxt"), 20, 40, 440, 40);
        JJcallwith = make<ui::Label>(QStringLiteral("JJcallwith"), 20, 100, 440, 40);
        // Centred in the 480 width: 160 on either side of a 160 picture.
        avatar = make<ui::ImageView>(QStringLiteral("avatar"), 160, 160, 160, 160);
        uavatar = make<ui::ImageView>(QStringLiteral("uavatar"), 0, 0, 10, 10);
        JJuser = make<ui::Label>(QStringLiteral("JJuser"), 20, 330, 200, 28);
        JJwuser = make<ui::Label>(QStringLiteral("JJwuser"), 260, 330, 200, 28);
        // The full lines share one rectangle, x 60 to 420. The half lines split it at 240, the
        // secure half on the left and the other on the right, so together they cover the same
        // stretch. Moving the line means changing all four.
        secureLine = make<ui::ImageView>(QStringLiteral("secureLine"), 60, 366, 360, 6);
        notsecureLine = make<ui::ImageView>(QStringLiteral("notsecureLine"), 60, 366, 360, 6);
        secureHalfLine = make<ui::ImageView>(QStringLiteral("secureHalfLine"), 60, 366, 180, 6);
        notsecureHalfLine =
            make<ui::ImageView>(QStringLiteral("notsecureHalfLine"), 240, 366, 180, 6);
        // Sits over the left end of the line and is made after the line images.
        secureIconLine = make<ui::ImageView>(QStringLiteral("secureIconLine"), 60, 356, 24, 24);
        secureIcon = make<ui::ImageView>(QStringLiteral("secureIcon"), 40, 384, 32, 32);
        JJsecure = make<ui::Label>(QStringLiteral("JJsecure"), 80, 384, 380, 32);
        ccounter = make<ui::Label>(QStringLiteral("ccounter"), 20, 430, 440, 40);
        ccounterText = make<ui::Label>(QStringLiteral("ccounterText"), 20, 474, 440, 32);
        // micOn and micOff share one rectangle, so the switch keeps its place whichever shows;
        // move both together.
        micOn = make<ui::Button>(QStringLiteral("micOn"), 60, 540, 80, 80);
        micOff = make<ui::Button>(QStringLiteral("micOff"), 60, 540, 80, 80);
        SecMicjj = make<ui::Button>(QStringLiteral("SecMicjj"), 340, 540, 80, 80);
        // Middle of the button row, with 60 free on either side.
        Startjjcall = make<ui::Button>(QStringLiteral("Startjjcall"), 200, 540, 80, 80);
        Endjjcall = make<ui::Button>(QStringLiteral("Endjjcall"), 90, 660, 300, 64);
        micInput = make<ui::ImageView>(QStringLiteral("micInput"), 0, 0, 10, 10);
        JJinput = make<ui::Label>(QStringLiteral("JJinput"), 0, 0, 10, 10);
    }

    ui::Label* JJTitleTxt = nullptr;
    ui::Label* JJcallwith = nullptr; // the peer's user name
    ui::ImageView* avatar = nullptr; // the peer's avatar, 160 by 160
    ui::ImageView* uavatar = nullptr;
    ui::Label* JJuser = nullptr;
    ui::Label* JJwuser = nullptr;
    ui::ImageView* secureLine = nullptr;
    ui::ImageView* notsecureLine = nullptr;
    // Meant to be paired with notsecureHalfLine, as neither half spans the line alone.
    ui::ImageView* secureHalfLine = nullptr;
    ui::ImageView* notsecureHalfLine = nullptr;
    ui::ImageView* secureIconLine = nullptr;
    ui::ImageView* secureIcon = nullptr;
    ui::Label* JJsecure = nullptr;     // the encryption line
    ui::Label* ccounter = nullptr;     // the call counter
    ui::Label* ccounterText = nullptr; // "DIALING" or "INCALL"
    ui::Button* micOn = nullptr;
    ui::Button* micOff = nullptr;
    ui::Button* SecMicjj = nullptr; // PrivateMic
    ui::Button* Startjjcall = nullptr;
    ui::Button* Endjjcall = nullptr;
    ui::ImageView* micInput = nullptr; // never shown
    ui::Label* JJinput = nullptr;      // never shown
};

} // namespace ozlet
