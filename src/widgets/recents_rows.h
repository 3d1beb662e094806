#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "messaging/recents.h"
#include "widgets/row_paint.h"

namespace ozlet {

struct AppState;

// The inputs of one chats row, as the list takes them from a record.
struct ChatRowData {
    QString pic;
    QString name;
    QString ago;
    QString lastMessage;
    QString unread;
};

// One conversation of the Recents chats: the peer's avatar in a circle, name, age and text of
// the last message, the unread badge and the delete icon. Held, it reports where.
class ScrollListItemChats : public ScrollListRow {
public:
    ScrollListItemChats(int w, int h, ScrollListBase& list, int index, AppState& s,
                        ChatRowData data);
    ~ScrollListItemChats() override;

    void paint(QPainter& painter) override;
    void selectItem() override;
    void leaveWindow() override;

    // What the row shows once laid out.
    QString name() const { return m_name; }
    QString message() const { return m_message; }
    QString messageLines() const { return m_data.ago + QLatin1Char('\n') + m_message; }
    bool showsBadge() const { return m_data.unread != QLatin1String("0"); }
    QString unreadCount() const { return showsBadge() ? m_data.unread : QString(); }
    bool laidOut() const { return m_laidOut; }
    bool avatarStarted() const { return m_started; }
    bool networkLoad() const { return m_network; }
    QImage avatar() const { return m_avatar; }

private:
    struct Pending;
    void startAvatar();
    void avatarArrived(const QImage& image);

    AppState& m_s;
    ChatRowData m_data;
    QString m_name;
    QString m_message;
    bool m_started = false;
    bool m_laidOut = false;
    bool m_network = false;
    QImage m_avatar;
    std::shared_ptr<Pending> m_pending;
};

// The Recents chats list; rows start their avatars when they first show.
class ScrollListChats : public AppRowList {
    Q_OBJECT
public:
    // Where a held row reports (index, press point); the app's own handler unless a test
    // listens instead.
    std::function<void(AppState&, int, int, int)> onSelect = selectchatfromlist;
    ScrollListChats(AppState& s, int w, int h, int itemh, const RecordList& records);
    ScrollListItemChats* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;
};

// One entry of the call history: the voice or video icon and the entry's description.
class ScrollListItemCalls : public ScrollListRow {
public:
    ScrollListItemCalls(int w, int h, ScrollListBase& list, int index, AppState& s,
                        const QString& kind, const QString& description);

    void paint(QPainter& painter) override;
    void selectItem() override;

    // "menu_call", "menu_video" or empty for a kind without an icon.
    QString icon() const { return m_icon; }
    QString description() const { return m_description; }

private:
    AppState& m_s;
    QString m_icon;
    QString m_description;
};

// The Recents call-history list.
class ScrollListCalls : public AppRowList {
    Q_OBJECT
public:
    // Where a held row reports (index, press point); the app's own handler unless a test
    // listens instead.
    std::function<void(AppState&, int, int, int)> onSelect = selectchatfromlist;
    ScrollListCalls(AppState& s, int w, int h, int itemh, const RecordList& records);
    ScrollListItemCalls* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;
};

} // namespace ozlet
