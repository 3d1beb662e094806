/*
 * Paints rows of one text line and builds them from a single chosen field of each record. The list
 * hands every row a copy of its handler, which a hold reaches after the row has tinted itself.
 */
#include "widgets/plain_row.h"

#include <QPainter>

namespace ozlet {

namespace {

const QColor TintColor(0xCF, 0xDC, 0xE3);
const QColor RuleColor(0xDD, 0xDD, 0xDD);

const QFont& rowFont() {
    // Built on first use, not at program start, because a QFont needs the application object to
    // exist.
    static const QFont font = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(20);
        return f;
    }();
    return font;
}

} // namespace

PlainRow::PlainRow(int w, int h, ScrollListBase& list, int index, const QString& text,
                   RowSelected selected)
    : ScrollListRow(w, h, list, index), m_text(text), m_selected(std::move(selected)) {}

void PlainRow::paint(QPainter& painter) {
    if (tinted())
        painter.fillRect(0, 0, width(), height(), TintColor);
    // Drawn after the tint, which would cover it; a row 60 high has its rule at y = 59.
    painter.fillRect(0, height() - 1, width(), 1, RuleColor);
    painter.setFont(rowFont());
    painter.setPen(Qt::black);
    painter.drawText(QRect(20, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     m_text);
}

void PlainRow::selectItem() {
    setTinted(true);
    const QPoint at = pressPoint();
    // The list's handler is optional, and calling an empty std::function would throw.
    if (m_selected)
        m_selected(index(), at.x(), at.y());
}

PlainScrollList::PlainScrollList(Clock& clock, Timers& timers, int w, int h, int itemh,
                                 const RecordList& records, const QString& field, ListParams params,
                                 RowSelected selected)
    : ScrollListBase(clock, timers, w, h, itemh, records, params), m_field(field),
      m_selected(std::move(selected)) {}

std::unique_ptr<ScrollListRow> PlainScrollList::createRow(int index, const Record& record) {
    return std::make_unique<PlainRow>(_w, _itemh, *this, index, record.str(m_field), m_selected);
}

} // namespace ozlet
