#pragma once

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The incoming-call alert, full screen: the caller's picture in a circle, the prompt, two
// shaking call pictures (voice or video) and Answer and Decline.
struct CallMessagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int kPictureY = 450;
    static constexpr int kPicture1X = 96;
    static constexpr int kPicture2X = 288;

    explicit CallMessagePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("callMessageTab"), parent) {
        avatar = make<ui::ImageView>(QStringLiteral("avatar"), 160, 110, 160, 160);
        msg = make<ui::Label>(QStringLiteral("msg"), 20, 300, 440, 110);
        voicecall1 =
            make<ui::ImageView>(QStringLiteral("voicecall1"), kPicture1X, kPictureY, 96, 96);
        voicecall2 =
            make<ui::ImageView>(QStringLiteral("voicecall2"), kPicture2X, kPictureY, 96, 96);
        videocall1 =
            make<ui::ImageView>(QStringLiteral("videocall1"), kPicture1X, kPictureY, 96, 96);
        videocall2 =
            make<ui::ImageView>(QStringLiteral("videocall2"), kPicture2X, kPictureY, 96, 96);
        answer = make<ui::Button>(QStringLiteral("answer"), 40, 650, 190, 72);
        cancel = make<ui::Button>(QStringLiteral("cancel"), 250, 650, 190, 72);
    }

    ui::ImageView* avatar = nullptr; // the caller's picture
    ui::Label* msg = nullptr;        // the prompt
    ui::ImageView* voicecall1 = nullptr;
    ui::ImageView* voicecall2 = nullptr;
    ui::ImageView* videocall1 = nullptr;
    ui::ImageView* videocall2 = nullptr;
    ui::Button* answer = nullptr;
    ui::Button* cancel = nullptr;
};

} // namespace ozlet
