#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "messaging/chat_delete.h"
#include "widgets/row_paint.h"

class QPainter;

namespace ozlet {

struct AppState;

// The check-box picker rows and the message-delete screen they fill.

// The check box of a picker row counts as 100 wide: it starts 25 px short of the last 100 of
// the row, and a hold in those last 100 px toggles it.
inline constexpr int kPickerBoxWidth = 100;
inline constexpr int kPickerBoxY = 30;
inline constexpr int kPickerBoxSide = 30;
inline int pickerBoxX(int rowWidth) {
    return rowWidth - kPickerBoxWidth + 25;
}
inline bool inPickerBoxZone(int x, int rowWidth) {
    return x > rowWidth - kPickerBoxWidth;
}
// Draws the box, ticked or clear, at its place in a row of that width.
void paintPickerBox(QPainter& painter, int rowWidth, bool checked);

// One line of a conversation log to pick for deletion: its sender and time in bold, the message
// below, and the box. A hold on the box's column flips the line's mark.
class ScrollListItemMessages : public ScrollListRow {
public:
    ScrollListItemMessages(int w, int h, ScrollListBase& list, int index, AppState& s,
                           const QString& User, const QString& Msg, bool checked);

    void paint(QPainter& painter) override;
    void selectItem() override;

    QString user() const { return m_user; }
    // The message as the row shows it, cut.
    QString message() const { return m_msg; }
    bool checked() const { return m_checked; }

private:
    AppState& m_s;
    QString m_user;
    QString m_msg;
    bool m_checked;
};

// The message-delete screen's list over its log lines.
class ScrollListMessages : public AppRowList {
    Q_OBJECT
public:
    // Where a hold in a row's box column reports (index, press point); the app's own handler
    // unless a test listens instead.
    std::function<void(AppState&, int, int, int)> onSelect = selectmsgfromlist;
    ScrollListMessages(AppState& s, int w, int h, int itemh, const RecordList& records);
    ScrollListItemMessages* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;
};

// Empties the message-delete list and hides its screen.
void closelogdelete(AppState& s);

// The deciphered log text without the received line "<user><distance characters><message>",
// found as a whole line; the text unchanged when no line matches or the message is empty.
QString deletemsgentryIncoming(const QString& text, const QString& user, const QString& message,
                               qint32 distance);

} // namespace ozlet
