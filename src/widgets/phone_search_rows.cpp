/*
 * Builds and paints the rows of the phone list and of the directory search list. Each list's
 * createRow() turns the fields of a record into a row and gives it a copy of the list's selection
 * handler. A phone row settles its texts and button places in its constructor, so painting only
 * draws them. A search row starts its avatar load in the constructor and shows just its background
 * until avatarEnded() runs, with or without a picture. The load and the row share a small Pending
 * record, which lets either one end first.
 */
#include "widgets/phone_search_rows.h"
#include "widgets/row_paint.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>

#include "contacts/avatars.h"
#include "model/phone_row_fields.h"
#include "model/search_row_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "ui/skin.h"
#include "ui/theme.h"
#include "widgets/contact_row.h"
#include "widgets/text_cuts.h"

// The rows' pictures live in the static library, so they are registered by hand before first use.
static void initRowResources() {
    // The macro must be used outside any namespace, which is why this function stands at global
    // scope. Without it the linker may leave the resources of a static library out, and the paths
    // from rowSkin() would find nothing.
    Q_INIT_RESOURCE(rows);
}

namespace ozlet {

namespace {

constexpr int kBadgeSize = 16;
constexpr int kClockSize = 16;
constexpr int kButtonW = 120;
constexpr int kButtonH = 40;

void drawBackground(QPainter& painter, const ScrollListRow& row) {
    ui::drawSkin(painter, QRectF(0, 0, row.width(), row.height()),
                 contactSkin(QStringLiteral("cellBackground")),
                 row.tinted() ? RowTintColor : QColor());
}

// Row texts are literal: one line each, never read as markup.
void drawLine(QPainter& painter, const QRect& box, const QString& text) {
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace

QString rowSkin(const QString& name) {
    // The static's initializer runs once, on the first call, so the resources are registered
    // before the first path is handed out.
    static const bool registered = [] {
        initRowResources();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/ozlet/rows/") + name + QStringLiteral(".svg");
}

ScrollListItemPhone::ScrollListItemPhone(int w, int h, ScrollListBase& list, int index,
                                         const QString& Pic, const QString& UserName,
                                         const QString& Ago, const QString& Lastmessage,
                                         const QString& Type, RowSelected selected)
    : ScrollListRow(w, h, list, index), m_type(Type), m_selected(std::move(selected)) {
    Q_UNUSED(Pic);
    const bool entry = Type == QLatin1String("10");
    m_icon = entry ? QStringLiteral("contactStatusP") : QStringLiteral("ozletLogo");
    m_name = cutPlain(UserName, 20, QStringLiteral(" ... "));
    if (Type == QLatin1String("2")) {
        m_caption = QStringLiteral("Person you may know");
        m_captionBold = true;
    } else if (entry) {
        m_caption = QStringLiteral("Invite by your SMS or Email");
        m_captionBold = true;
    } else {
        m_caption = Ago;
    }
    m_last = cutEscaped(Lastmessage, 60, 160);
    // The second line starts below the bold name, drawn up by 2 px: a name 24 px high gives 15 +
    // 24 - 2 = 37. paint() places the caption here and the last line one text height lower.
    m_secondY = 15 + rowTextHeight(rowFont(20, true)) - 2;
    // The buttons keep 10 px from the right edge: in a row 480 wide they run from 350 to 470.
    const int x = w - kButtonW - 10;
    if (Type == QLatin1String("2"))
        m_buttons.append(
            {QStringLiteral("INVITE"), QRect(x, 25, kButtonW, kButtonH), ui::BrandBlue});
    else if (entry) {
        // Two buttons of 40 px at 5 and 50 leave a gap of 5 px and end at 90, so the row needs at
        // least that height to show both.
        m_buttons.append({QStringLiteral("SMS"), QRect(x, 5, kButtonW, kButtonH), QColor()});
        m_buttons.append({QStringLiteral("EMAIL"), QRect(x, 50, kButtonW, kButtonH), QColor()});
    }
}

void ScrollListItemPhone::paint(QPainter& painter) {
    drawBackground(painter, *this);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ui::drawSkin(painter, QRectF(25, 15, 64, 64), rowSkin(m_icon));
    painter.restore();

    const QFont nameFont = rowFont(20, true);
    const QFont small = rowFont(16);
    const QFont smallBold = rowFont(16, true);
    painter.setPen(RowTextColor);
    painter.setFont(nameFont);
    drawLine(painter, QRect(99, 15, width() - 20, rowTextHeight(nameFont)), m_name);
    const int lineH = rowTextHeight(small);
    painter.setFont(m_captionBold ? smallBold : small);
    drawLine(painter, QRect(99, m_secondY, width() - 40, lineH), m_caption);
    painter.setFont(small);
    drawLine(painter, QRect(99, m_secondY + lineH, width() - 40, lineH + 10), m_last);

    for (const RowButton& b : m_buttons) {
        // Saving and restoring keeps the antialiasing hint to the skin; the pen and font are set
        // after the restore so that they hold for the label.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        ui::drawSkin(painter, QRectF(b.rect), ui::SkinUp, b.tint);
        painter.restore();
        painter.setPen(Qt::black);
        painter.setFont(nameFont);
        painter.drawText(b.rect.adjusted(12, 0, -4, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, b.label);
    }
}

// Tints the row before reporting, so the tint is already set when the handler runs. The handler
// may be empty, and calling an empty std::function would throw.
void ScrollListItemPhone::selectItem() {
    setTinted(true);
    const QPoint at = pressPoint();
    if (m_selected)
        m_selected(index(), at.x(), at.y());
}

// A load that may outlive its row: the row it was started for, or null once that has gone.
struct ScrollListItemSearch::Pending {
    // Cleared by leaveWindow(); each callback must test it before touching the row.
    ScrollListItemSearch* row = nullptr;
};

ScrollListItemSearch::ScrollListItemSearch(int w, int h, ScrollListBase& list, int index,
                                           QNetworkAccessManager* network, const QString& Pic,
                                           const QString& RUserName, const QString& RName,
                                           const QString& Ago, const QString& StatusText,
                                           const QString& Status, RowSelected selected)
    : ScrollListRow(w, h, list, index), m_user(cutParen28(RUserName)), m_nick(RName), m_ago(Ago),
      m_statusText(cutParen28(StatusText)),
      m_status(Status == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1")),
      m_selected(std::move(selected)) {
    // The row holds one reference and the callback another, so the record outlives the row if the
    // load ends later.
    m_pending = std::make_shared<Pending>();
    m_pending->row = this;
    std::shared_ptr<Pending> pending = m_pending;
    // With no network or no web address no request is made, but the row still has to reach
    // avatarEnded(), or it would stay a bare background. The list is the context of the queued
    // call, so the call is dropped if the list is destroyed first.
    if (network == nullptr || !isWebPicture(Pic)) {
        // Ends as a failed load, after the row is built, like any other.
        QMetaObject::invokeMethod(
            &list,
            [pending] {
                if (pending->row != nullptr)
                    pending->row->avatarEnded(QImage());
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request{QUrl(Pic)};
    // A transfer that stalls for 30 s is aborted and finishes with an error, so a silent server
    // can't hold the texts back for good.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network->get(request);
    m_reply = reply;
    // Nothing is read before the end, so the bytes available are all that have arrived so far.
    // Going over the limit aborts the reply, which then finishes with an error and leaves the row
    // without a picture.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kMaxAvatarBytes)
            reply->abort();
    });
    // The reply is its own context, so this also runs when the row has gone; the reply is
    // therefore scheduled for deletion before the row is tested.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, pending] {
        reply->deleteLater();
        if (pending->row == nullptr)
            return;
        QImage image;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A reply without an HTTP status reads as 0 and passes the second test. On an error, or
        // with data that doesn't decode, the image stays null and the row is laid out without it.
        if (reply->error() == QNetworkReply::NoError && status < 400)
            image = QImage::fromData(reply->read(kMaxAvatarBytes));
        pending->row->avatarEnded(image);
    });
}

// The callbacks hold a plain pointer to this row through Pending, so it has to be cleared before
// the row's memory goes.
ScrollListItemSearch::~ScrollListItemSearch() {
    leaveWindow();
}

// Cuts the row off from its load. The pointer is cleared before the abort because abort() emits
// finished at once, and that handler would otherwise call avatarEnded() on a row that is leaving.
// A second call, as from the destructor, finds both members empty and does nothing.
void ScrollListItemSearch::leaveWindow() {
    if (m_pending)
        m_pending->row = nullptr;
    m_pending.reset();
    if (m_reply)
        m_reply->abort();
    m_reply = nullptr;
}

// The common end of every load, good or failed. It drops the load's record, so a later
// leaveWindow() has nothing to cancel, and sets m_laidOut, which lets paint() go past the
// background.
void ScrollListItemSearch::avatarEnded(const QImage& image) {
    m_pending.reset();
    m_reply = nullptr;
    m_avatar = image;
    m_laidOut = true;
    repaint();
}

void ScrollListItemSearch::paint(QPainter& painter) {
    drawBackground(painter, *this);
    if (!m_laidOut)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    // Centre (57, 47) and radius 32 span 25 to 89 across and 15 to 79 down, exactly the square the
    // picture is drawn into.
    circle.addEllipse(QPointF(57, 47), 32, 32);
    // Intersecting respects a clip already set on the painter. The restore below lifts the circle
    // again before the badge, which covers 78 to 94 by 60 to 76 and would lose its corner.
    painter.setClipPath(circle, Qt::IntersectClip);
    if (!m_avatar.isNull())
        painter.drawImage(QRectF(25, 15, 64, 64), m_avatar);
    painter.restore();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ui::drawSkin(painter, QRectF(94 - kBadgeSize, 76 - kBadgeSize, kBadgeSize, kBadgeSize),
                 m_status == QLatin1String("0") ? rowSkin(QStringLiteral("status0"))
                                                : contactSkin(QStringLiteral("status1")));
    painter.restore();

    const QFont idFont = rowFont(20, true);
    const QFont small = rowFont(16);
    const int nameH = rowTextHeight(idFont);
    const int lineH = rowTextHeight(small);
    const int lineW = width() - 20;
    painter.setPen(RowTextColor);
    // The id in bold, three blanks, the nickname smaller on the same baseline.
    painter.setFont(idFont);
    const QString id = m_user + QStringLiteral("   ");
    drawLine(painter, QRect(99, 15, lineW, nameH), id);
    // The nickname starts where the id and its blanks end: an advance of 120 gives 219. In a row
    // 480 wide that leaves 99 + 460 - 219 = 340 px, and a longer id leaves 0 instead of a negative
    // width.
    const int nickX = 99 + QFontMetrics(idFont).horizontalAdvance(id);
    painter.setFont(small);
    // Text is placed by its top, so the smaller font moves down by the difference of the ascents:
    // 18 against 14 puts it 4 px lower, at 19.
    drawLine(painter,
             QRect(nickX, 15 + QFontMetrics(idFont).ascent() - QFontMetrics(small).ascent(),
                   std::max(0, 99 + lineW - nickX), lineH),
             m_nick);
    const int statusY = 15 + nameH - 2;
    drawLine(painter, QRect(99, statusY, lineW, lineH + 10), m_statusText);
    const int agoY = statusY + lineH;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ui::drawSkin(painter, QRectF(99, agoY + 2, kClockSize, kClockSize),
                 rowSkin(QStringLiteral("clock")));
    painter.restore();
    // The clock covers 99 to 115, and the text follows 5 px after it, at 120.
    drawLine(painter, QRect(104 + kClockSize, agoY, lineW - kClockSize, lineH + 10), m_ago);
}

void ScrollListItemSearch::selectItem() {
    setTinted(true);
    const QPoint at = pressPoint();
    if (m_selected)
        m_selected(index(), at.x(), at.y());
}

ScrollListPhone::ScrollListPhone(AppState& s, int w, int h, int itemh, const RecordList& records,
                                 RowSelected selected)
    : ScrollListBase(*s.platform.clock, *s.platform.timers, w, h, itemh, records,
                     listParams(ListKind::Phone)),
      m_selected(std::move(selected)) {}

std::unique_ptr<ScrollListRow> ScrollListPhone::createRow(int index, const Record& record) {
    namespace pf = phonefield;
    return std::make_unique<ScrollListItemPhone>(
        _w, _itemh, *this, index, record.str(pf::Pic), record.str(pf::UserName),
        record.str(pf::Ago), record.str(pf::Lastmessage), record.str(pf::Type), m_selected);
}

// The cast holds because createRow() makes no other type of row; a null row stays null. A new row
// type in createRow() would need a change here too.
ScrollListItemPhone* ScrollListPhone::item(int index) const {
    return static_cast<ScrollListItemPhone*>(row(index));
}

// Keeps a reference to the state, because createRow() takes the network from it for each new row;
// the state must outlive the list.
ScrollListSearch::ScrollListSearch(AppState& s, int w, int h, int itemh, const RecordList& records,
                                   RowSelected selected)
    : ScrollListBase(*s.platform.clock, *s.platform.timers, w, h, itemh, records,
                     listParams(ListKind::Search)),
      m_s(s), m_selected(std::move(selected)) {}

std::unique_ptr<ScrollListRow> ScrollListSearch::createRow(int index, const Record& record) {
    namespace sf = searchfield;
    return std::make_unique<ScrollListItemSearch>(
        _w, _itemh, *this, index, m_s.platform.network, record.str(sf::Pic),
        record.str(sf::RUserName), record.str(sf::RName), record.str(sf::Ago),
        record.str(sf::StatusText), record.str(sf::Status), m_selected);
}

ScrollListItemSearch* ScrollListSearch::item(int index) const {
    return static_cast<ScrollListItemSearch*>(row(index));
}

} // namespace ozlet
