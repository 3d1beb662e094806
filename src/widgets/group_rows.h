#pragma once

#include <functional>

#include <QString>
#include <memory>

#include "messaging/groups.h"
#include "widgets/row_paint.h"

namespace ozlet {

struct AppState;

// One group of the groups screen: its icon, name and member count, and the buttons "CHAT" and
// "POST". Held, it reports where; the application tells chat, post and management apart.
class ScrollListItemGroups : public ScrollListRow {
public:
    ScrollListItemGroups(int w, int h, ScrollListBase& list, int index, AppState& s,
                         const QString& Pic, const QString& UserName, const QString& Ago,
                         const QString& Lastmessage, const QString& Unread);

    void paint(QPainter& painter) override;
    void press(const RowPointer& pointer) override;
    void release(const RowPointer& pointer, bool overRow) override;
    void selectItem() override;

    QString name() const { return m_name; }
    QString secondText() const { return m_ago + QLatin1Char('\n') + m_count; }
    // The buttons' resting skins: "buttonWhite" or "buttonBlue".
    QString chatSkin() const { return m_chatSkin; }
    QString postSkin() const { return m_postSkin; }
    // Where the name and the buttons are drawn in the row; the name ends before the buttons.
    QRect nameRect() const;
    QString shownName() const;
    QRect chatRect() const;
    QRect postRect() const;

private:
    void setSkins(const QString& chat, const QString& post);

    AppState& m_s;
    QString m_name;
    QString m_ago;
    QString m_count;
    QString m_chatSkin;
    QString m_postSkin;
};

// The groups screen's list.
class ScrollListGroups : public AppRowList {
    Q_OBJECT
public:
    // Where a selected row reports (index, press point); the app's own handler unless a
    // test listens instead.
    std::function<void(AppState&, qint32, double, double)> onSelect = selectgroupfromlist;
    ScrollListGroups(AppState& s, int w, int h, int itemh, const RecordList& records);
    ScrollListItemGroups* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;
};

// One contact of a member check list: its label, user name and the box that says it is in the
// group or the call. A hold in the box's column reports; the box then shows the tick of the
// contact's record in dpglist, which the handler turns.
class ScrollListItemGroupsManage : public ScrollListRow {
public:
    ScrollListItemGroupsManage(int w, int h, ScrollListBase& list, int index, AppState& s,
                               const QString& User, const QString& Msg, bool checked);

    void paint(QPainter& painter) override;
    void selectItem() override;

    QString user() const { return m_user; }
    // The user name as the row shows it, cut.
    QString message() const { return m_shownMsg; }
    bool checked() const { return m_checked; }

private:
    AppState& m_s;
    QString m_user;
    QString m_shownMsg;
    bool m_checked;
};

// The member check list of the group management and conference screens.
class ScrollListGroupsManage : public AppRowList {
    Q_OBJECT
public:
    // Where a selected row reports (index, press point); the app's own handler unless a
    // test listens instead.
    std::function<void(AppState&, qint32, double, double)> onSelect = selectgroupmanagefromlist;
    ScrollListGroupsManage(AppState& s, int w, int h, int itemh, const RecordList& records);
    ScrollListItemGroupsManage* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;
};

} // namespace ozlet
