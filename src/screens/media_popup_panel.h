#pragma once

#include "ui/button.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The chat's media pop-up: a picture from the gallery, a camera photo, a video from the phone,
// a camera video and the drawing board.
struct MediaPopupPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit MediaPopupPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("mediaPopupTab"), 250, 280, parent) {
        setBackground(QColor(0x2B, 0x3A, 0x4A));
        mpicture = item(QStringLiteral("mpicture"), 0);
        mcamera = item(QStringLiteral("mcamera"), 1);
        mvideo = item(QStringLiteral("mvideo"), 2);
        mrecord = item(QStringLiteral("mrecord"), 3);
        mdraw = item(QStringLiteral("mdraw"), 4);
    }

    ui::Button* mpicture = nullptr;
    ui::Button* mcamera = nullptr;
    ui::Button* mvideo = nullptr;
    ui::Button* mrecord = nullptr;
    ui::Button* mdraw = nullptr;

private:
    ui::Button* item(const QString& name, int row) {
        return make<ui::Button>(name, 8, 8 + row * 54, 234, 50);
    }
};

} // namespace ozlet
