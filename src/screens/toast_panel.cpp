/*
 * Sizes the toast banner to its message and paints the plate behind it. setMessage measures with
 * the label itself, shortens the text if it has too many lines, then resizes label and panel. The
 * two position methods read that size, so they are to be asked after setMessage, and again after
 * each new message.
 */
#include "screens/toast_panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "ui/stage.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

const QColor kPlate(0x22, 0x22, 0x22);
const QString kCut = QStringLiteral("...");

} // namespace

ToastPanel::ToastPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("toastTab"), MaxWidth, PadY * 2 + 24, parent) {
    // Leaves the corners outside the rounded plate see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    toastTitle = make<ui::Label>(QStringLiteral("toastTitle"), PadX, PadY, MaxWidth - 2 * PadX, 24);
    toastTitle->setFormat(ui::arialFormat(20, true, Qt::white, Qt::AlignCenter));
    toastTitle->setWordWrap(true);
}

void ToastPanel::setMessage(const QString& text) {
    const int room = MaxWidth - 2 * PadX;
    const QFontMetrics fm(toastTitle->font());
    const int lineHeight = fm.lineSpacing();
    const int most = MaxLines * lineHeight;

    // The label's own layout decides the lines, so what is measured is what it draws.
    auto heightAt = [this, room](const QString& t) {
        // Measuring replaces the label's text, so each probe below leaves its own text behind.
        toastTitle->setText(t);
        return toastTitle->heightForWidth(room);
    };
    QString shown = text;
    int height = heightAt(shown);
    if (height > most) {
        // Longest start of the text that still fits with the cut mark.
        qsizetype lo = 0;
        qsizetype hi = text.size();
        while (lo < hi) {
            // Rounds up so that the range shrinks on each pass: with lo 4 and hi 5, rounding down
            // would give 4 again and never end.
            const qsizetype mid = (lo + hi + 1) / 2;
            if (heightAt(text.left(mid).trimmed() + kCut) <= most)
                lo = mid;
            else
                hi = mid - 1;
        }
        shown = text.left(lo).trimmed() + kCut;
        // The last probe may have been a cut that did not fit, so the chosen one is measured
        // afresh.
        height = heightAt(shown);
    }
    toastTitle->setText(shown);

    int width = room;
    if (height <= lineHeight + 1) {
        // One line: the plate hugs it.
        int widest = 0;
        for (const QString& line : shown.split(u'\n'))
            widest = qMax(widest, fm.horizontalAdvance(line));
        // The 2 spare pixels keep word wrap from breaking a line that just fits.
        width = qMin(room, widest + 2);
    }
    // Keeps the plate at least one line high, even for an empty text.
    height = qMax(height, lineHeight);
    toastTitle->setGeometry(PadX, PadY, width, height);
    // The padding goes back on: a full width of 364 gives 364 + 36 = 400, which is MaxWidth.
    resize(width + 2 * PadX, height + 2 * PadY);
}

int ToastPanel::portraitX() const {
    return (ui::Stage::DesignWidth - width()) / 2;
}

int ToastPanel::landscapeX() const {
    return height() + 40;
}

void ToastPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), Radius, Radius);
    p.fillPath(plate, kPlate);
}

} // namespace ozlet
