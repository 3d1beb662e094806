/*
 * Builds the splash screen from back to front: full-size art, logo, two lines of text, the lock
 * pieces and the progress bar with its label. The bar's value and the label's text are not set
 * here, and the lock is only put in its starting position. Everything is centred on x 240.
 */
#include "screens/sh_splash_panel.h"

#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"

namespace ozlet {

SHSplashPanel::SHSplashPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("SHSplash"), parent) {
    // Made first so that it lies under the rest, since later Qt siblings stack above earlier ones.
    auto* art = make<ui::ImageView>(QStringLiteral("splashArt"), 0, 0, width(), height());
    art->setSource(QStringLiteral(":/ozlet/splash.svg"));

    logo = make<ui::ImageView>(QStringLiteral("logo"), 150, 160, 180, 180);
    logo->setSource(QStringLiteral(":/ozlet/logo.svg"));

    splashTitle = make<ui::Label>(QStringLiteral("splashTitle"), 40, 360, 400, 60);
    splashTitle->setFormat(ui::arialFormat(48, true, Qt::white, Qt::AlignHCenter));
    splashTitle->setText(QStringLiteral("Ozlet"));
    splashSub = make<ui::Label>(QStringLiteral("splashSub"), 40, 420, 400, 30);
    splashSub->setFormat(ui::arialFormat(20, false, QColor(0xCC, 0xE8, 0xFF), Qt::AlignHCenter));
    splashSub->setText(QStringLiteral("by Quomar"));

    // The lock: two halves with a dotted line between them and a shackle that slides across.
    secdotline = make<ui::ImageView>(QStringLiteral("secdotline"), 150, 528, 180, 8);
    secdotline->setSource(QStringLiteral(":/ozlet/dotline.svg"));
    sli1 = make<ui::ImageView>(QStringLiteral("sli1"), 110, 508, 40, 48);
    sli1->setSource(QStringLiteral(":/ozlet/lock_left.svg"));
    sli2 = make<ui::ImageView>(QStringLiteral("sli2"), 330, 508, 40, 48);
    sli2->setSource(QStringLiteral(":/ozlet/lock_right.svg"));
    // Starts over the left half, its lower 10 pixels overlapping it (488 + 30 = 518 against 508).
    // Reaching the right half takes a move of 220.
    sli3 = make<ui::ImageView>(QStringLiteral("sli3"), 110, 488, 40, 30);
    sli3->setSource(QStringLiteral(":/ozlet/lock_shackle.svg"));

    lprogress = make<ui::ProgressBar>(QStringLiteral("lprogress"), 90, 620, 300, 12);
    lprogress->setColors(Qt::white, QColor(255, 255, 255, 60));
    lprogressTxt = make<ui::Label>(QStringLiteral("lprogressTxt"), 40, 642, 400, 30);
    lprogressTxt->setFormat(ui::arialFormat(18, false, Qt::white, Qt::AlignHCenter));
}

} // namespace ozlet
