#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

#include "widgets/plain_row.h"
#include "widgets/scroll_list_base.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace ozlet {

struct AppState;

// The library picture of a part of a phone or search row by its name ("status0", "clock").
QString rowSkin(const QString& name);

// One button drawn inside a phone row; the row takes the press, the feature reads its place.
struct RowButton {
    QString label;
    QRect rect;
    QColor tint; // invalid for the white skin
};

// A phone tab row: a phone-book entry to invite ("10") or a suggested user ("2"), with its icon,
// name, caption and number or id, and the buttons of its kind; any other kind shows its Ago as
// the caption and no buttons.
class ScrollListItemPhone : public ScrollListRow {
public:
    ScrollListItemPhone(int w, int h, ScrollListBase& list, int index, const QString& Pic,
                        const QString& UserName, const QString& Ago, const QString& Lastmessage,
                        const QString& Type, RowSelected selected);

    void paint(QPainter& painter) override;
    void selectItem() override;

    QString icon() const { return m_icon; }
    QString name() const { return m_name; }
    QString caption() const { return m_caption; }
    bool captionBold() const { return m_captionBold; }
    QString lastLine() const { return m_last; }
    const QList<RowButton>& buttons() const { return m_buttons; }
    int secondTextY() const { return m_secondY; }

private:
    QString m_type;
    QString m_icon;
    QString m_name;
    QString m_caption;
    bool m_captionBold = false;
    QString m_last;
    QList<RowButton> m_buttons;
    int m_secondY = 0;
    RowSelected m_selected;
};

// A directory row: the user's avatar from the network in a circle with its presence badge, id
// and nickname, status text and last-seen time. The texts come once the avatar load has ended,
// whether or not it brought a picture.
class ScrollListItemSearch : public ScrollListRow {
public:
    ScrollListItemSearch(int w, int h, ScrollListBase& list, int index,
                         QNetworkAccessManager* network, const QString& Pic,
                         const QString& RUserName, const QString& RName, const QString& Ago,
                         const QString& StatusText, const QString& Status, RowSelected selected);
    ~ScrollListItemSearch() override;

    void paint(QPainter& painter) override;
    void selectItem() override;
    void leaveWindow() override;

    bool laidOut() const { return m_laidOut; }
    QImage avatar() const { return m_avatar; }
    QString badge() const {
        return m_status == QLatin1String("0") ? QStringLiteral("status0")
                                              : QStringLiteral("status1");
    }
    QString userLine() const { return m_user; }
    QString nickname() const { return m_nick; }
    QString statusLine() const { return m_statusText; }
    QString ago() const { return m_ago; }

private:
    struct Pending;
    void avatarEnded(const QImage& image);

    QString m_user;
    QString m_nick;
    QString m_ago;
    QString m_statusText;
    QString m_status;
    bool m_laidOut = false;
    QImage m_avatar;
    std::shared_ptr<Pending> m_pending;
    QPointer<QNetworkReply> m_reply;
    RowSelected m_selected;
};

// The phone tab's touch list over its phone rows: a short hold selects, flings run long.
class ScrollListPhone : public ScrollListBase {
    Q_OBJECT
public:
    ScrollListPhone(AppState& s, int w, int h, int itemh, const RecordList& records,
                    RowSelected selected);
    ScrollListItemPhone* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;

private:
    RowSelected m_selected;
};

// The directory search's touch list over its search rows.
class ScrollListSearch : public ScrollListBase {
    Q_OBJECT
public:
    ScrollListSearch(AppState& s, int w, int h, int itemh, const RecordList& records,
                     RowSelected selected);
    ScrollListItemSearch* item(int index) const;

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;

private:
    AppState& m_s;
    RowSelected m_selected;
};

} // namespace ozlet
