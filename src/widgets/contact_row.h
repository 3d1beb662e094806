#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <memory>

#include "widgets/plain_row.h"
#include "widgets/scroll_list_base.h"

namespace ozlet {

struct AppState;

// The text codes of the smileys and the pictures that stand for them, in the chat's order.
struct SmileyCode {
    const char* code;
    const char* image;
};
inline constexpr int kSmileyCount = 21;
// The one entry the contact row does not look for ("B)" is too common in plain text).
inline constexpr int kSmileyNotScanned = 17;
extern const SmileyCode kSmileys[kSmileyCount];

// The library picture of a row piece by its name ("smiley3", "menu_call").
QString contactSkin(const QString& name);

// What a last-activity text shows: an icon (empty for none) and whether the text stays.
struct LastActivity {
    QString icon;
    bool showText = true;
    bool callIcon = false; // the small call and video icons sit lower
};
LastActivity lastActivityIcon(const QString& text);

// The inputs of one contact row, as the list takes them from a record.
struct ContactRowData {
    QString pic;
    QString user;
    QString name;
    QString lastActivity;
    QString status;
    QString presence; // "0" offline, "1" otherwise
    QImage cached;
};

// One contact of the contacts screen: avatar in a circle with its presence badge, name and
// user id, status, last activity with its icon, and the ">" marker. Tapped, it reports where.
class ScrollListItem : public ScrollListRow {
public:
    ScrollListItem(int w, int h, ScrollListBase& list, int index, AppState& s, ContactRowData data,
                   RowSelected selected);
    ~ScrollListItem() override;

    void paint(QPainter& painter) override;
    void press(const RowPointer& pointer) override;
    void release(const RowPointer& pointer, bool overRow) override;
    void pointerMoved() override;
    void selectItem() override;
    void leaveWindow() override;

    void removeIcon();
    // The live update of the last-activity line.
    void updateLine(const QString& text);

    const QString _cellUser;
    // What the lines show now.
    QString tf() const { return m_data.name; }
    QString tfstatus() const { return m_status; }
    QString tfseen() const { return m_seen; }
    QString iconseen() const { return m_icon; }
    QString displayName() const { return m_name; }
    int seenX() const { return m_seenX; }
    bool laidOut() const { return m_laidOut; }
    bool avatarStarted() const { return m_started; }
    QImage avatar() const { return m_avatar; }
    bool showsPlaceholder() const { return m_placeholder; }
    bool networkLoad() const { return m_network; }
    QPoint reportedPoint() const { return m_reported; }

    // Where the name line draws, in the row: the name as it fits, and the user id after it.
    struct NameLine {
        QString nameText;
        QRect name;
        QRect userId;
    };
    NameLine nameLine() const;
    QRect markerRect() const;

private:
    struct Pending;
    void startAvatar();
    void avatarArrived(const QImage& image);
    void layoutLines();

    AppState& m_s;
    ContactRowData m_data;
    RowSelected m_selected;
    QString m_name;
    QString m_status;
    QString m_seen;
    QString m_icon;
    bool m_callIcon = false;
    int m_seenX = 99;
    bool m_started = false;
    bool m_laidOut = false;
    bool m_placeholder = false;
    bool m_network = false;
    QImage m_avatar;
    QPointF m_pressWindow;
    QPoint m_reported;
    std::shared_ptr<Pending> m_pending;
};

// The contacts screen's touch list over its view list; rows start their avatars when they first
// show.
class ScrollList : public ScrollListBase {
    Q_OBJECT
public:
    ScrollList(AppState& s, int w, int h, int itemh, const RecordList& records,
               RowSelected selected);

    // The first row of that user shows the new last activity; nothing when there is none.
    void updateItem(const QString& user, const QString& text);
    ScrollListItem* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;
    void rowPlaced(ScrollListRow& row, const Record& record) override;

private:
    AppState& m_s;
    RowSelected m_selected;
    // Live last-activity lines by record, for whenever a row of the record takes its place.
    QHash<const void*, QString> m_liveLines;
};

} // namespace ozlet
