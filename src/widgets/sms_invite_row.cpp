/*
 * Draws one phone-book entry with a check box, turns the box over when a hold succeeds, and builds
 * such rows for the list from its records. The row keeps its own m_checked for painting and
 * reports each toggle through selectsmsfromlist with its index and press point. That point comes
 * from the base class's press, so a press must precede selectItem.
 */
#include "widgets/sms_invite_row.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "contacts/invitations.h"
#include "model/invite_fields.h"
#include "shell/app_state.h"
#include "ui/skin.h"
#include "widgets/contact_row.h"
#include "widgets/text_cuts.h"

namespace ozlet {

namespace {

const QColor TextColor(0x66, 0x66, 0x66);
const QColor TintColor(0xCF, 0xDC, 0xE3);
const QColor BoxEdge(0x88, 0x88, 0x88);
const QColor BoxOn(0x00, 0x66, 0xFF);
constexpr int kBoxSide = 30;

QFont arial(int px, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

} // namespace

// The message is cut to 110 units, then against an escaped length of 300: 80 units above 255
// escape to 480, which is 180 over, so 110 - 60 = 50 units stay before the ellipsis.
ScrollListItemSMSInvite::ScrollListItemSMSInvite(AppState& s, int w, int h, ScrollListBase& list,
                                                 int index, const QString& User, const QString& Msg,
                                                 bool checked)
    : ScrollListRow(w, h, list, index), m_s(s), m_user(User), m_msg(cutEscaped(Msg, 110, 300)),
      m_checked(checked) {}

// In a row 480 wide the box spans x 405 to 435, inside the toggle zone that starts past 380.
QRect ScrollListItemSMSInvite::boxRect() const {
    return QRect(width() - BoxZone + 25, 30, kBoxSide, kBoxSide);
}

void ScrollListItemSMSInvite::paint(QPainter& painter) {
    ui::drawSkin(painter, QRectF(0, 0, width(), height()),
                 contactSkin(QStringLiteral("cellBackground")), tinted() ? TintColor : QColor());
    const QFont nameFont = arial(20, true);
    const QFont msgFont = arial(16);
    const int nameH = QFontMetrics(nameFont).height();
    painter.setPen(TextColor);
    painter.setFont(nameFont);
    painter.drawText(QRect(20, 10, width() - 20, nameH), Qt::AlignLeft | Qt::AlignTop, m_user);
    painter.setFont(msgFont);
    painter.drawText(QRect(20, 10 + nameH, width() - 80, height() - 10 - nameH),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_msg);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    painter.setPen(QPen(m_checked ? BoxOn : BoxEdge, 2));
    painter.setBrush(m_checked ? BoxOn : QColor(Qt::white));
    // Drawn 1 pixel in on each side, since half of the 2-pixel pen falls outside the path and
    // would otherwise cross the box's edge.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    if (m_checked) {
        QPainterPath tick;
        tick.moveTo(box.left() + 7, box.center().y());
        tick.lineTo(box.left() + 13, box.bottom() - 8);
        tick.lineTo(box.right() - 6, box.top() + 8);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    painter.restore();
}

void ScrollListItemSMSInvite::selectItem() {
    setTinted(true);
    const QPoint at = pressPoint();
    // At width 480, a press at x 380 leaves the box alone and one at 381 toggles it. The row is
    // tinted in both cases.
    if (at.x() <= width() - BoxZone)
        return;
    // Only turning on depends on the remaining count; turning off works at zero too.
    if (!m_checked) {
        if (getsmsremaining(m_s) <= 0)
            return;
        selectsmsfromlist(m_s, index(), at.x(), at.y());
        m_checked = true;
    } else {
        selectsmsfromlist(m_s, index(), at.x(), at.y());
        m_checked = false;
    }
    repaint();
}

ScrollListSMSInvite::ScrollListSMSInvite(AppState& s, int w, int h, int itemh,
                                         const RecordList& records)
    : ScrollListBase(*s.platform.clock, *s.platform.timers, w, h, itemh, records,
                     listParams(ListKind::SMSInvite)),
      m_s(s) {}

std::unique_ptr<ScrollListRow> ScrollListSMSInvite::createRow(int index, const Record& record) {
    return std::make_unique<ScrollListItemSMSInvite>(
        m_s, _w, _itemh, *this, index, record.str(invitefield::User), record.str(invitefield::Msg),
        record.value(invitefield::checked).toBool());
}

} // namespace ozlet
