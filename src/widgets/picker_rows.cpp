/*
 * Builds the check-box rows for picking messages to delete, and cuts a received line out of a log
 * text. A row takes its first mark from its record; a hold in the box column then reports to the
 * list's onSelect and flips the row's own mark. deletemsgentryIncoming() works on plain strings
 * and touches neither rows nor state.
 */
#include "widgets/picker_rows.h"

#include <QPainter>

#include "messaging/chat_delete.h"
#include "model/log_pick_fields.h"
#include "screens/logsdelete_panel.h"
#include "shell/app_state.h"
#include "ui/skin.h"
#include "ui/visibility.h"
#include "widgets/text_cuts.h"

namespace ozlet {

// In a row 480 wide the box covers 405 to 435 across and 30 to 60 down.
void paintPickerBox(QPainter& painter, int rowWidth, bool checked) {
    ui::drawSkin(painter, QRectF(pickerBoxX(rowWidth), kPickerBoxY, kPickerBoxSide, kPickerBoxSide),
                 rowSkin(checked ? QStringLiteral("checkbox_on") : QStringLiteral("checkbox_off")));
}

ScrollListItemMessages::ScrollListItemMessages(int w, int h, ScrollListBase& list, int index,
                                               AppState& s, const QString& User, const QString& Msg,
                                               bool checked)
    : ScrollListRow(w, h, list, index), m_s(s), m_user(User), m_msg(cutEscaped(Msg, 110, 300)),
      m_checked(checked) {}

void ScrollListItemMessages::paint(QPainter& painter) {
    paintRowBackground(painter, *this);
    const QFont nameFont = rowFont(20, true);
    const int nameH = rowTextHeight(nameFont);
    paintRowText(painter, QRect(20, 10, width() - 90, nameH), nameFont, RowTextColor, m_user);
    paintRowText(painter, QRect(20, 10 + nameH, width() - 80, height() - 10 - nameH), rowFont(16),
                 RowTextColor, m_msg, true);
    paintPickerBox(painter, width(), m_checked);
}

// The tint comes first, so a hold outside the box column still highlights the row but marks
// nothing. In a row 480 wide, x = 381 toggles and x = 380 does not.
void ScrollListItemMessages::selectItem() {
    setTinted(true);
    const QPoint at = pressPoint();
    if (!inPickerBoxZone(at.x(), width()))
        return;
    // The handler runs before the flip, so during the call checked() still gives the old mark. The
    // cast needs the row to sit in a ScrollListMessages, as createRow() arranges.
    static_cast<ScrollListMessages&>(list()).onSelect(m_s, index(), at.x(), at.y());
    m_checked = !m_checked;
    repaint();
}

ScrollListMessages::ScrollListMessages(AppState& s, int w, int h, int itemh,
                                       const RecordList& records)
    : AppRowList(s, ListKind::Messages, w, h, itemh, records) {}

std::unique_ptr<ScrollListRow> ScrollListMessages::createRow(int index, const Record& record) {
    namespace lf = logpickfield;
    // The mark is read from the record, so a row built again shows what the record says, not what
    // an earlier row had.
    return std::make_unique<ScrollListItemMessages>(_w, _itemh, *this, index, m_s,
                                                    record.str(lf::User), record.str(lf::Msg),
                                                    record.value(lf::checked).toBool());
}

ScrollListItemMessages* ScrollListMessages::item(int index) const {
    return static_cast<ScrollListItemMessages*>(row(index));
}

void closelogdelete(AppState& s) {
    s.dploglist.clear();
    ui::hide(s.logsdeleteTab);
}

QString deletemsgentryIncoming(const QString& text, const QString& user, const QString& message,
                               qint32 distance) {
    // Just the part before the first NUL is looked for.
    const qsizetype nul = message.indexOf(QChar(u'\0'));
    const QString wanted = nul >= 0 ? message.left(nul) : message;
    // An empty string would be found at every position.
    if (wanted.isEmpty())
        return text;
    const qsizetype userLen = user.size();
    for (qsizetype p = text.indexOf(wanted); p >= 0; p = text.indexOf(wanted, p + 1)) {
        // Counts back from the message to where its line should start. In "me: yo\nbob: hi\nend"
        // with user "bob", message "hi" and distance 2, p is 12 and s is 12 - 2 - 3 = 7; the
        // result is "me: yo\nend".
        const qsizetype s = p - qsizetype(distance) - userLen;
        if (s < 0 || QStringView(text).mid(s, userLen) != user)
            continue;
        // Only a whole line is the peer's: its sender starts a line and its message ends one,
        // so a line of the user's own that merely ends in the sender's name never matches.
        const bool startsLine = s == 0 || text.at(s - 1) == u'\n';
        const qsizetype end = p + wanted.size();
        const bool endsLine = end == text.size() || text.at(end) == u'\n';
        if (!startsLine || !endsLine)
            continue;
        // The first line has no break before it, so the one after it goes instead.
        if (s == 0) {
            const qsizetype br = text.indexOf(u'\n');
            return br >= 0 ? text.mid(br + 1) : QStringLiteral("");
        }
        // Drops the break before the line and keeps the one after it, so the neighbours stay one
        // break apart.
        return text.left(s - 1) + text.mid(end);
    }
    return text;
}

} // namespace ozlet
