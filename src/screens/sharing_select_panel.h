#pragma once

#include "ui/button.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The chat's sharing pop-up: location, voice call and video call with the peer, and a media
// sub-panel that nothing shows.
struct SharingSelectPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SharingSelectPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("sharingSelectTab"), 250, 180, parent) {
        setBackground(QColor(0x2B, 0x3A, 0x4A));
        slocation = item(QStringLiteral("slocation"), 0);
        scall = item(QStringLiteral("scall"), 1);
        svideo = item(QStringLiteral("svideo"), 2);
        svmessage = item(QStringLiteral("svmessage"), 3);
        samessage = item(QStringLiteral("samessage"), 3);
        ssmiley = item(QStringLiteral("ssmiley"), 3);
        smedia = item(QStringLiteral("smedia"), 3);
        for (ui::Button* hidden : {svmessage, samessage, ssmiley, smedia})
            hidden->hide();
        mediaSub = make<QWidget>(QStringLiteral("mediaSub"), 8, 8, 234, 164);
        mediaSub->hide();
    }

    ui::Button* slocation = nullptr;
    ui::Button* scall = nullptr;
    ui::Button* svideo = nullptr;
    ui::Button* svmessage = nullptr; // never shown
    ui::Button* samessage = nullptr; // never shown
    ui::Button* ssmiley = nullptr;   // never shown
    ui::Button* smedia = nullptr;    // never shown
    QWidget* mediaSub = nullptr;

private:
    ui::Button* item(const QString& name, int row) {
        return make<ui::Button>(name, 8, 8 + row * 56, 234, 52);
    }
};

} // namespace ozlet
