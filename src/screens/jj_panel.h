#pragma once

#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The voice-call screen. Its controls come with the feature that owns the screen.
struct JjPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JjPanel(QWidget* parent = nullptr) : ui::ScreenPanel(QStringLiteral("jjTab"), parent) {
        JJcallwith = make<ui::Label>(QStringLiteral("JJcallwith"), 20, 100, 440, 40);
        avatar = make<ui::ImageView>(QStringLiteral("avatar"), 160, 160, 160, 160);
        secureIcon = make<ui::ImageView>(QStringLiteral("secureIcon"), 40, 350, 32, 32);
        JJsecure = make<ui::Label>(QStringLiteral("JJsecure"), 80, 350, 380, 32);
        ccounter = make<ui::Label>(QStringLiteral("ccounter"), 20, 400, 440, 40);
    }

    ui::Label* JJcallwith = nullptr; // the peer's user name
    ui::ImageView* avatar = nullptr; // the peer's avatar, 160 by 160
    ui::ImageView* secureIcon = nullptr;
    ui::Label* JJsecure = nullptr; // the encryption line
    ui::Label* ccounter = nullptr; // the call counter
};

} // namespace ozlet
