/*
 * Draws what list rows share, a skin background with an optional tint and clipped text, and passes
 * the application's clock, timers and per-kind parameters to the scrolling base class.
 */
#include "widgets/row_paint.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "ui/skin.h"
#include "widgets/contact_row.h"

namespace ozlet {

QFont rowFont(int px, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

int rowTextHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

QString rowBackgroundSkin() {
    return contactSkin(QStringLiteral("cellBackground"));
}

void paintRowBackground(QPainter& painter, const ScrollListRow& row) {
    ui::drawSkin(painter, QRectF(0, 0, row.width(), row.height()), rowBackgroundSkin(),
                 row.tinted() ? RowTintColor : QColor());
}

void paintRowText(QPainter& painter, const QRect& box, const QFont& font, const QColor& colour,
                  const QString& text, bool wrap) {
    // Save and restore keep the font, pen and clip from reaching the row's next drawing.
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    // Intersecting, not replacing, the clip keeps the text inside the area paintEvent is
    // repainting as well as inside its own box.
    painter.setClipRect(box, Qt::IntersectClip);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    painter.drawText(box, flags, text);
    painter.restore();
}

AppRowList::AppRowList(AppState& s, ListKind kind, int w, int h, int itemh,
                       const RecordList& records)
    : ScrollListBase(*s.platform.clock, *s.platform.timers, w, h, itemh, records, listParams(kind)),
      m_s(s) {}

} // namespace ozlet
