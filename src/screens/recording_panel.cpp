#include "screens/recording_panel.h"

#include <QPainter>

#include "ui/label.h"
#include "ui/theme.h"

namespace ozlet {

RecordingPanel::RecordingPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("recordingTab"), parent) {
    // Above the chat's composer, clear of the title lines.
    setGeometry(40, 540, 400, 84);
    recTitle = make<ui::Label>(QStringLiteral("recTitle"), 72, 0, 316, 84);
    recTitle->setFormat(ui::arialFormat(24, true, Qt::white, Qt::AlignLeft | Qt::AlignVCenter));
}

void RecordingPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x2A, 0x38, 230));
    p.drawRoundedRect(QRectF(rect()), 18, 18);
    // The recording light.
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.drawEllipse(QPointF(40, height() / 2.0), 14, 14);
}

} // namespace ozlet
