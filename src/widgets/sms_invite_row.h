#pragma once

#include <QString>

#include "widgets/scroll_list_base.h"

namespace ozlet {

struct AppState;

// One phone-book number of the free-SMS picker: the name in bold, the number below it and a
// check box at the right end. A hold in the rightmost 100 pixels turns the box over; it turns
// on only while the picker allows more recipients.
class ScrollListItemSMSInvite : public ScrollListRow {
public:
    // The zone that toggles the box, and the width the box is laid out as.
    static constexpr int BoxZone = 100;

    ScrollListItemSMSInvite(AppState& s, int w, int h, ScrollListBase& list, int index,
                            const QString& User, const QString& Msg, bool checked);

    const QString& user() const { return m_user; }
    // The second line as shown, cut to fit.
    const QString& message() const { return m_msg; }
    bool checked() const { return m_checked; }
    // Where the box stands in the row.
    QRect boxRect() const;

    void paint(QPainter& painter) override;
    void selectItem() override;

private:
    AppState& m_s;
    QString m_user;
    QString m_msg;
    bool m_checked;
};

// The free-SMS picker's list over dpinvitelist.
class ScrollListSMSInvite : public ScrollListBase {
    Q_OBJECT
public:
    ScrollListSMSInvite(AppState& s, int w, int h, int itemh, const RecordList& records);

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;

private:
    AppState& m_s;
};

} // namespace ozlet
