/*
 * Lays out the send-file card and paints what lies behind its controls. The constructor places
 * labels, progress bar and buttons from the card constants, and paintEvent draws the shade and the
 * white card from the same constants, so moving the card means changing only those. The controls
 * are children of the panel, not of the card, which exists only as paint.
 */
#include "screens/sendfile_panel.h"

#include <QPainter>

#include "ui/button.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// The card inside the panel, which covers the whole window with a shade.
constexpr int kCardX = 30;
// Centres the card in the window: (800 - 360) / 2 = 220 down, and (480 - 420) / 2 = 30 across.
constexpr int kCardY = 220;
constexpr int kCardW = 420;
constexpr int kCardH = 360;

} // namespace

SendfilePanel::SendfilePanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("sendfileTab"), parent) {
    setGeometry(0, 0, 480, 800);
    const ui::TextFormat caption = ui::arialFormat(18, true, ui::TitleNavy);
    const ui::TextFormat value = ui::arialFormat(22, false, Qt::black);
    // A margin of 24 on both sides of the card: the controls run from x 54 over a width of 372, to
    // 426.
    const int x = kCardX + 24;
    const int w = kCardW - 48;

    sendToCap = make<ui::Label>(QStringLiteral("sendToCap"), x, kCardY + 20, w, 28);
    sendToCap->setFormat(caption);
    sendTo = make<ui::Label>(QStringLiteral("sendTo"), x, kCardY + 50, w, 34);
    sendTo->setFormat(value);
    sendToSecure = make<ui::Label>(QStringLiteral("sendToSecure"), x, kCardY + 86, w, 24);
    sendToSecure->setFormat(ui::arialFormat(16, false, ui::InfoGrey));
    sendFileCap = make<ui::Label>(QStringLiteral("sendFileCap"), x, kCardY + 116, w, 28);
    sendFileCap->setFormat(caption);
    sendFileName = make<ui::Label>(QStringLiteral("sendFileName"), x, kCardY + 146, w, 56);
    sendFileName->setFormat(ui::arialFormat(19, false, ui::BodyGrey, Qt::AlignLeft | Qt::AlignTop));
    sendFileName->setWordWrap(true);
    sendfileProgress =
        make<ui::ProgressBar>(QStringLiteral("sendfileProgress"), x, kCardY + 212, w, 18);
    sendfileProgress->setColors(ui::BrandBlue, QColor(0xDD, 0xE3, 0xEA));
    sendfileProgress->setProgress(0, 100);

    // Choose and Close side by side; Cancel would stand in for Choose while a file goes up.
    const int buttonW = (w - 16) / 2;
    // The buttons end 24 above the card's lower edge: 220 + 360 - 24 - 64 = 492. Each is (372 -
    // 16) / 2 = 178 wide, so closeFile starts at 54 + 178 + 16 = 248 and ends at 426, flush with
    // the labels.
    const int by = kCardY + kCardH - 24 - 64;
    getFile = make<ui::Button>(QStringLiteral("getFile"), x, by, buttonW, 64);
    cancelFile = make<ui::Button>(QStringLiteral("cancelFile"), x, by, buttonW, 64);
    closeFile = make<ui::Button>(QStringLiteral("closeFile"), x + buttonW + 16, by, buttonW, 64);
    for (ui::Button* b : {getFile, cancelFile, closeFile}) {
        ui::skinButton(b);
        b->setFormat(ui::arialFormat(21, true, Qt::white));
    }
    getFile->setTint(ui::BrandBlue);
    cancelFile->setTint(ui::InfoGrey);
    closeFile->setTint(ui::InfoGrey);
    // getFile and cancelFile share one rectangle, so whoever shows one has to hide the other.
    cancelFile->hide();
}

void SendfilePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The shade goes first and the card over it; the child widgets are drawn after both.
    p.fillRect(rect(), QColor(0, 0, 0, 110));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB8, 0xC4, 0xD2), 1));
    p.setBrush(Qt::white);
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the border sharp and
    // inside the card: across, it covers 30 to 31 and 449 to 450.
    p.drawRoundedRect(QRectF(kCardX + 0.5, kCardY + 0.5, kCardW - 1, kCardH - 1), 14, 14);
}

} // namespace ozlet
