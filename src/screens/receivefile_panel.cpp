#include "screens/receivefile_panel.h"

#include <QScrollArea>

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/theme.h"

namespace ozlet {

ReceivefilePanel::ReceivefilePanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("receivefileTab"), parent) {
    setGeometry(0, 0, 480, 800);
    setBackground(Qt::white);
    const ui::TextFormat caption = ui::arialFormat(18, true, ui::TitleNavy);
    const ui::TextFormat value = ui::arialFormat(20, false, Qt::black);

    receiveFromCap = make<ui::Label>(QStringLiteral("receiveFromCap"), 16, 8, 200, 28);
    receiveFromCap->setFormat(caption);
    receiveFrom = make<ui::Label>(QStringLiteral("receiveFrom"), 216, 8, 248, 28);
    receiveFrom->setFormat(value);
    receiveFileCap = make<ui::Label>(QStringLiteral("receiveFileCap"), 16, 40, 200, 28);
    receiveFileCap->setFormat(caption);
    receiveFileName = make<ui::Label>(QStringLiteral("receiveFileName"), 216, 40, 248, 28);
    receiveFileName->setFormat(value);
    receivefileProgress =
        make<ui::ProgressBar>(QStringLiteral("receivefileProgress"), 16, 76, 448, 14);
    receivefileProgress->setColors(ui::BrandBlue, QColor(0xDD, 0xE3, 0xEA));
    receivefileProgress->setProgress(0, 100);

    rfOutput = new QScrollArea(this);
    rfOutput->setObjectName(QStringLiteral("rfOutput"));
    rfOutput->setGeometry(0, 100, PictureW, PictureH);
    rfOutput->setFrameShape(QFrame::NoFrame);
    immc = new ui::ImageView;
    immc->setObjectName(QStringLiteral("immc"));
    immc->setFixedSize(PictureW, PictureH);
    rfOutput->setWidget(immc);

    const int by = 100 + PictureH + 24;
    const int w = (480 - 16 * 4) / 3;
    getFile = make<ui::Button>(QStringLiteral("getFile"), 16, by, w, 64);
    downloadFile = make<ui::Button>(QStringLiteral("downloadFile"), 16, by, w, 64);
    cancelFile = make<ui::Button>(QStringLiteral("cancelFile"), 32 + w, by, w, 64);
    closeFile = make<ui::Button>(QStringLiteral("closeFile"), 48 + 2 * w, by, w, 64);
    for (ui::Button* b : {getFile, downloadFile, cancelFile, closeFile}) {
        ui::skinButton(b);
        b->setFormat(ui::arialFormat(21, true, Qt::white));
    }
    getFile->setTint(ui::BrandBlue);
    downloadFile->setTint(ui::BrandBlue);
    cancelFile->setTint(ui::InfoGrey);
    closeFile->setTint(ui::InfoGrey);
    cancelFile->hide();
    downloadFile->hide();
}

} // namespace ozlet
