/*
 * Builds and paints the rows of the chats list and the calls list. A chat row waits for its first
 * paint to fetch its avatar, from the disk cache if it is there and otherwise from the network,
 * and draws its contents once avatarArrived() has run. A call row has no load and paints at once.
 * In both, a hold tints the row and passes the press point to the onSelect of the list that made
 * it.
 */
#include "widgets/recents_rows.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "contacts/avatars.h"
#include "messaging/recents.h"
#include "model/call_row_fields.h"
#include "model/chat_row_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "ui/skin.h"
#include "widgets/contact_row.h"
#include "widgets/text_cuts.h"

namespace ozlet {

namespace {

constexpr int kBadgeSide = 30;
constexpr int kDeleteSide = 30;
constexpr int kIconColumn = 420;

} // namespace

// A network load of a row; a row that leaves the window cancels it.
struct ScrollListItemChats::Pending {
    // Null once the row has left; the finished handler tests it before using the row.
    ScrollListItemChats* row = nullptr;
    QPointer<QNetworkReply> reply;
};

ScrollListItemChats::ScrollListItemChats(int w, int h, ScrollListBase& list, int index, AppState& s,
                                         ChatRowData data)
    : ScrollListRow(w, h, list, index), m_s(s), m_data(std::move(data)) {
    // Cut once here, so that repaints don't repeat the work.
    m_name = cutPlain(m_data.name, 30, QStringLiteral(" ... )"));
    m_message = cutEscaped(m_data.lastMessage, 60, 160);
}

ScrollListItemChats::~ScrollListItemChats() {
    leaveWindow();
}

// Cancels a running load. The record is moved out and its row cleared before the abort, because
// abort() emits finished at once and the handler must find no row to deliver to. With no load
// running, or on a second call, there is nothing to do.
void ScrollListItemChats::leaveWindow() {
    std::shared_ptr<Pending> pending = std::move(m_pending);
    if (!pending)
        return;
    pending->row = nullptr;
    if (pending->reply)
        pending->reply->abort();
}

// Ends in avatarArrived() by one of three ways: at once with no image when the address is not a
// web picture, at once from the disk cache, or later from the network. m_started is set first so
// that the repaint asked for on arrival can't start a second load.
void ScrollListItemChats::startAvatar() {
    m_started = true;
    if (!isWebPicture(m_data.pic)) {
        avatarArrived(QImage());
        return;
    }
    // The disk cache first; these rows neither read nor fill the memory cache.
    const QString path = avatarCachePath(m_data.pic);
    FileStore* files = m_s.platform.files;
    if (!path.isNull() && files->exists(FileStore::Root::AppStorage, path)) {
        // A cached file that doesn't decode gives a null image; the row is then laid out without a
        // picture and no request follows.
        avatarArrived(QImage::fromData(files->read(FileStore::Root::AppStorage, path)));
        return;
    }
    const QUrl url(m_data.pic);
    m_network = true;
    m_pending = std::make_shared<Pending>();
    m_pending->row = this;
    QNetworkRequest request{url};
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_s.platform.network->get(request);
    // Recorded so that leaveWindow() can abort the request; the QPointer turns null by itself when
    // the reply is deleted.
    m_pending->reply = reply;
    std::shared_ptr<Pending> pending = m_pending;
    // The unread bytes are all that have arrived, since reading waits for the end. Too many abort
    // the reply, which finishes with an error and so brings no picture.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kMaxAvatarBytes)
            reply->abort();
    });
    // The context is the app state's object and not the row, so the handler also runs after the
    // row has gone and still releases the reply. It is disconnected only when that object or the
    // reply is destroyed.
    QObject::connect(reply, &QNetworkReply::finished, &m_s.avatarLoads, [reply, pending] {
        reply->deleteLater();
        if (pending->row == nullptr)
            return;
        QImage image;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status < 400)
            image = QImage::fromData(reply->read(kMaxAvatarBytes));
        ScrollListItemChats* row = pending->row;
        // The load is over, so the row forgets it before it is laid out; the handler's own
        // reference keeps the record alive until it returns.
        row->m_pending.reset();
        row->avatarArrived(image);
    });
}

// A null image counts as an arrival too: the row then shows everything but the picture.
void ScrollListItemChats::avatarArrived(const QImage& image) {
    m_avatar = image;
    m_laidOut = true;
    repaint();
}

void ScrollListItemChats::paint(QPainter& painter) {
    // Starting here means that rows which are never painted cost no request. A picture from the
    // cache arrives within this call, so the same paint goes on to draw the whole row; a network
    // load leaves just the background for now.
    if (!m_started)
        startAvatar();
    paintRowBackground(painter, *this);
    if (!m_laidOut)
        return;
    if (!m_avatar.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QPointF(57, 47), 32, 32);
        // The circle has the picture's square, 25 to 89 by 15 to 79, as its bounds. The clip ends
        // with the restore, so the badge and texts below are not cut by it.
        painter.setClipPath(circle, Qt::IntersectClip);
        painter.drawImage(QRectF(25, 15, 64, 64), m_avatar);
        painter.restore();
    }
    const QFont countFont = rowFont(16);
    if (showsBadge()) {
        // The badge covers 425 to 455 across and 50 to 80 down. The count's box runs from 410 to
        // 470, so both have their centre at 440.
        const int badgeY = 80 - kBadgeSide;
        ui::drawSkin(painter, QRectF(455 - kBadgeSide, badgeY, kBadgeSide, kBadgeSide),
                     rowSkin(QStringLiteral("unread")));
        // Centred on the badge, so that counts of two or more digits stay on it.
        const QRect countBox(440 - kBadgeSide, badgeY + 2, 2 * kBadgeSide,
                             rowTextHeight(countFont) + 10);
        painter.setFont(countFont);
        painter.setPen(Qt::white);
        painter.drawText(countBox, Qt::AlignCenter | Qt::TextSingleLine, m_data.unread);
    }
    // The icon is only painted. selectItem() does not test for it but hands on the press point, so
    // its place, 425 to 455 by 10 to 40, matters to whoever reads that point.
    ui::drawSkin(painter, QRectF(455 - kDeleteSide, 10, kDeleteSide, kDeleteSide),
                 rowSkin(QStringLiteral("deleteLog")));
    const QFont nameFont = rowFont(20, true);
    const int nameH = rowTextHeight(nameFont);
    paintRowText(painter, QRect(99, 15, width() - 20, nameH), nameFont, RowTextColor, m_name);
    const int linesY = 15 + nameH - 2;
    // The lines stop short of the badge and icon column instead of running under them.
    paintRowText(painter, QRect(99, linesY, kIconColumn - 99, height() - linesY), countFont,
                 RowTextColor, messageLines());
}

void ScrollListItemChats::selectItem() {
    setTinted(true);
    const QPoint at = pressPoint();
    // The cast needs the row to sit in a ScrollListChats, as its createRow() arranges. onSelect is
    // called without a test, so it must not be empty.
    static_cast<ScrollListChats&>(list()).onSelect(m_s, index(), at.x(), at.y());
}

ScrollListChats::ScrollListChats(AppState& s, int w, int h, int itemh, const RecordList& records)
    : AppRowList(s, ListKind::Chats, w, h, itemh, records) {}

std::unique_ptr<ScrollListRow> ScrollListChats::createRow(int index, const Record& record) {
    namespace cr = chatrowfield;
    ChatRowData d;
    d.pic = record.str(cr::Pic);
    d.name = record.str(cr::UserName);
    d.ago = record.str(cr::Ago);
    d.lastMessage = record.str(cr::Lastmessage);
    d.unread = record.str(cr::Unread);
    return std::make_unique<ScrollListItemChats>(_w, _itemh, *this, index, m_s, d);
}

ScrollListItemChats* ScrollListChats::item(int index) const {
    return static_cast<ScrollListItemChats*>(row(index));
}

ScrollListItemCalls::ScrollListItemCalls(int w, int h, ScrollListBase& list, int index, AppState& s,
                                         const QString& kind, const QString& description)
    : ScrollListRow(w, h, list, index), m_s(s), m_description(description) {
    // Any other kind leaves the icon name empty, and paint() then draws the description alone,
    // still at x = 85.
    if (kind == QLatin1String("JCALL"))
        m_icon = QStringLiteral("menu_call");
    else if (kind == QLatin1String("VCALL"))
        m_icon = QStringLiteral("menu_video");
}

void ScrollListItemCalls::paint(QPainter& painter) {
    paintRowBackground(painter, *this);
    if (!m_icon.isEmpty())
        ui::drawSkin(painter, QRectF(10, 20, 36, 30), contactSkin(m_icon));
    // A box 60 px high around the row's middle: in a row 80 high it runs from 10 to 70.
    paintRowText(painter, QRect(85, height() / 2 - 30, width() - 20, 60), rowFont(20), Qt::black,
                 m_description, true);
}

void ScrollListItemCalls::selectItem() {
    setTinted(true);
    const QPoint at = pressPoint();
    static_cast<ScrollListCalls&>(list()).onSelect(m_s, index(), at.x(), at.y());
}

ScrollListCalls::ScrollListCalls(AppState& s, int w, int h, int itemh, const RecordList& records)
    : AppRowList(s, ListKind::Calls, w, h, itemh, records) {}

std::unique_ptr<ScrollListRow> ScrollListCalls::createRow(int index, const Record& record) {
    namespace cl = callrowfield;
    return std::make_unique<ScrollListItemCalls>(_w, _itemh, *this, index, m_s,
                                                 record.str(cl::Status), record.str(cl::label));
}

// createRow() makes only call rows, which is what the cast relies on.
ScrollListItemCalls* ScrollListCalls::item(int index) const {
    return static_cast<ScrollListItemCalls*>(row(index));
}

} // namespace ozlet
