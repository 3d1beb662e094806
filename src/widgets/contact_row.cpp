/*
 * Builds, paints and updates the rows of a contact list and turns taps on them into a callback.
 * ScrollList::createRow copies a record's fields into a ContactRowData, from which the row derives
 * its cut texts and icon at once. A picture that is not at hand is fetched at the first paint,
 * from the file cache or the network, and until avatarArrived runs such a row draws just its
 * background. A network load shares a small Pending object with its row, so either may end first.
 * Live activity lines arrive through updateItem and are kept by record, so that rowPlaced can give
 * them to a later row.
 */
#include "widgets/contact_row.h"
#include "widgets/row_paint.h"

#include <QFontMetrics>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

#include "contacts/avatars.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "ui/skin.h"
#include "widgets/text_cuts.h"

// The row's pictures live in the static library, so they are registered by hand before first use.
static void initContactResources() {
    // Q_INIT_RESOURCE does not work inside a namespace, so this wrapper has to stand before ozlet
    // is opened.
    Q_INIT_RESOURCE(contacts);
}

namespace ozlet {

// Order settles ties in lastActivityIcon, so a longer code must stand before a code it begins
// with: in "ok :))" both ":))" and ":)" are found at 3, and the earlier entry, smiley3, wins.
// kSmileyNotScanned is an index into this table, so an entry inserted above it shifts it as well
// as the count.
const SmileyCode kSmileys[kSmileyCount] = {
    {"(B)", "smiley11"}, {"(b)", "smiley11"}, {"(D)", "smiley12"}, {"(d)", "smiley12"},
    {":))", "smiley3"},  {":((", "smiley6"},  {":)", "smiley1"},   {":(", "smiley2"},
    {":D", "smiley3"},   {":-O", "smiley4"},  {":-o", "smiley4"},  {";)", "smiley5"},
    {":-x", "smiley7"},  {":-X", "smiley7"},  {":x", "smiley7"},   {":X", "smiley7"},
    {"B-)", "smiley8"},  {"B)", "smiley8"},   {":I", "smiley9"},   {"X(", "smiley10"},
    {"x(", "smiley10"},
};

namespace {

constexpr int kTapSlop = 5;
constexpr int kMarkerX = 450;
// Space kept free before the marker, and the least of a long name that stays in view.
constexpr int kMarkerGap = 6;
constexpr int kMinNameWidth = 60;
constexpr int kCutLive = 40;

// ECMAScript's parseInt without a radix, for decimal digits: no number gives nullopt.
std::optional<qint64> parseLeadingInt(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    int digits = 0;
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
        // Digits stop counting once the value reaches 10^12, so a long run of them cannot
        // overflow; they are still skipped. The result is then too small, but far outside the 0 to
        // 9 that the caller accepts.
        if (value < 1000000000000LL)
            value = value * 10 + (text.at(i).unicode() - u'0');
        ++i;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

QString contactSkin(const QString& name) {
    static const bool registered = [] {
        initContactResources();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/ozlet/contacts/") + name + QStringLiteral(".svg");
}

// The rules are tried in order and the first that applies decides: an ":ani" code anywhere, then a
// text beginning with "Voice" or "Video", then the smiley that stands last. "Video call :)"
// therefore gets the video icon and keeps its text, while "hi :) ok :(" becomes smiley2 alone.
LastActivity lastActivityIcon(const QString& text) {
    LastActivity out;
    const qsizetype ani = text.indexOf(QLatin1String(":ani"));
    if (ani >= 0) {
        out.showText = false;
        // ":ani7" gives the icon "ani7". With ":ani12" or ":ani" and no number there is no icon,
        // and the text stays hidden all the same, so the line is blank.
        const auto n = parseLeadingInt(text.mid(ani + 4));
        if (n && *n >= 0 && *n <= 9)
            out.icon = QStringLiteral("ani") + QString::number(*n);
        return out;
    }
    const QString head = text.left(5);
    if (head == QLatin1String("Voice") || head == QLatin1String("Video")) {
        out.icon = head == QLatin1String("Voice") ? QStringLiteral("menu_call")
                                                  : QStringLiteral("menu_video");
        out.callIcon = true;
        return out;
    }
    if (!text.contains(u':') && !text.contains(u';') && !text.contains(u'(') &&
        !text.contains(u')'))
        return out;
    qsizetype best = -1;
    int winner = -1;
    for (int i = 0; i < kSmileyCount; ++i) {
        // Scanning "B)" would also spoil "(B)": it is found one place further right there, and the
        // rightmost match wins.
        if (i == kSmileyNotScanned)
            continue;
        const qsizetype at = text.lastIndexOf(QLatin1String(kSmileys[i].code));
        // Strictly greater, so the earlier table entry keeps a tie, and a code that is not found
        // (-1) never wins.
        if (at > best) {
            best = at;
            winner = i;
        }
    }
    if (winner >= 0) {
        out.icon = QLatin1String(kSmileys[winner].image);
        out.showText = false;
    }
    return out;
}

// A network load that may outlive its row: it still fills the cache and resets the pass.
struct ScrollListItem::Pending {
    ScrollListItem* row = nullptr;
};

// Members are initialised in the order of their declaration: _cellUser copies the user before
// m_data moves the whole parameter away, so it must stay declared ahead of m_data.
ScrollListItem::ScrollListItem(int w, int h, ScrollListBase& list, int index, AppState& s,
                               ContactRowData data, RowSelected selected)
    : ScrollListRow(w, h, list, index), _cellUser(data.user), m_s(s), m_data(std::move(data)),
      m_selected(std::move(selected)) {
    m_name = cutParen28(m_data.name);
    m_status = cutParen28(m_data.status);
    const LastActivity rule = lastActivityIcon(m_data.lastActivity);
    m_icon = rule.icon;
    m_callIcon = rule.callIcon;
    m_seen = rule.showText ? m_data.lastActivity : QString();
    m_seenX = m_icon.isEmpty() ? 99 : 99 + (m_callIcon ? 20 : 30) + 5;
    // The placeholder and a cached picture are in place at once.
    if (m_data.pic.contains(QLatin1String("no-avatar"))) {
        m_placeholder = true;
        m_started = true;
        m_laidOut = true;
    } else if (!m_data.cached.isNull()) {
        m_avatar = m_data.cached;
        m_started = true;
        m_laidOut = true;
    }
}

ScrollListItem::~ScrollListItem() {
    leaveWindow();
}

void ScrollListItem::leaveWindow() {
    // The reply's handler holds its own reference to the Pending object. Clearing the pointer in
    // it tells the handler that the row is gone, while the load itself runs on and can still fill
    // the cache.
    if (m_pending)
        m_pending->row = nullptr;
    m_pending.reset();
}

void ScrollListItem::startAvatar() {
    // Set before anything else, so that the repaint asked for by avatarArrived cannot start a
    // second load. The branches without network finish inside this call, and the paint that made
    // it goes on to draw the lines.
    m_started = true;
    if (!isWebPicture(m_data.pic)) {
        avatarArrived(QImage());
        return;
    }
    const QString path = avatarCachePath(m_data.pic);
    FileStore* files = m_s.platform.files;
    if (!path.isNull() && files->exists(FileStore::Root::AppStorage, path)) {
        const QImage image = QImage::fromData(files->read(FileStore::Root::AppStorage, path));
        if (!image.isNull())
            addImageToMemCache(m_s, m_data.pic, image);
        avatarArrived(image);
        return;
    }
    m_network = true;
    m_pending = std::make_shared<Pending>();
    m_pending->row = this;
    QNetworkRequest request{QUrl(m_data.pic)};
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_s.platform.network->get(request);
    // The handler below may run after the row is destroyed, so it captures the application state,
    // the address and the Pending object, but not this. The row may be reached solely through
    // pending->row, after a null check.
    AppState* app = &m_s;
    const QString url = m_data.pic;
    std::shared_ptr<Pending> pending = m_pending;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        // Nothing is read before the end, so bytesAvailable is the size received so far. Aborting
        // also emits finished, with an error set, so an oversized picture ends in the handler
        // below as a null image.
        if (reply->bytesAvailable() > kMaxAvatarBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &m_s.avatarLoads, [app, reply, url, pending] {
        reply->deleteLater();
        QImage image;
        // A reply without an HTTP status gives 0 here and passes the test below.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status < 400)
            image = QImage::fromData(reply->read(kMaxAvatarBytes));
        if (!image.isNull())
            addImageToMemCache(*app, url, image);
        // Whether the picture loaded or not, a row that is still there gets its answer; a null
        // image lays out its lines with an empty circle.
        if (pending->row != nullptr) {
            ScrollListItem* row = pending->row;
            row->m_pending.reset();
            row->avatarArrived(image);
        }
        resetavatarcache(*app, -1, url);
    });
}

void ScrollListItem::avatarArrived(const QImage& image) {
    // A null image is accepted: what matters to the row is m_laidOut, which lets paint draw the
    // lines and updateLine take effect.
    m_avatar = image;
    m_laidOut = true;
    repaint();
}

void ScrollListItem::paint(QPainter& painter) {
    if (!m_started)
        startAvatar();
    ui::drawSkin(painter, QRectF(0, 0, width(), height()),
                 contactSkin(QStringLiteral("cellBackground")), tinted() ? RowTintColor : QColor());
    if (!m_laidOut)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF avatarBox(25, 15, 64, 64);
    QPainterPath circle;
    circle.addEllipse(QPointF(57, 47), 32, 32);
    painter.setClipPath(circle, Qt::IntersectClip);
    if (m_placeholder)
        ui::drawSkin(painter, avatarBox, noavatarSkin());
    else if (!m_avatar.isNull())
        painter.drawImage(avatarBox, m_avatar);
    // Drops the circular clip before the badge is drawn. The badge reaches x 94, while the circle
    // ends at 89.
    painter.restore();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_data.presence != QLatin1String("0"))
        ui::drawSkin(painter, QRectF(94 - 16, 76 - 16, 16, 16),
                     contactSkin(QStringLiteral("status1")));
    painter.restore();

    const QFont nameFont = rowFont(20, true);
    const QFont userFont = rowFont(16);
    const int nameH = rowTextHeight(nameFont);
    const int lineH = rowTextHeight(userFont);
    painter.setPen(RowTextColor);
    const int lineW = width() - 20;
    // The name line: the name in bold, three blanks, the user id smaller; all literal, and all
    // left of the marker.
    const NameLine line = nameLine();
    painter.save();
    painter.setClipRect(QRect(99, 0, line.userId.right() + 1 - 99, height()), Qt::IntersectClip);
    painter.setFont(nameFont);
    painter.drawText(line.name, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line.nameText);
    painter.setFont(userFont);
    painter.drawText(line.userId, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_data.user);
    painter.restore();
    painter.setFont(userFont);
    painter.setPen(RowTextColor);
    const int statusY = 5 + nameH + 2;
    painter.drawText(QRect(99, statusY, lineW, lineH + 10),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_status);
    if (!m_icon.isEmpty()) {
        // Both sizes share one centre line, 18 pixels below the status line's text height: 8 + 10
        // for the call icons, 3 + 15 for the others.
        const QRectF box = m_callIcon ? QRectF(99, statusY + lineH + 8, 20, 20)
                                      : QRectF(99, statusY + lineH + 3, 30, 30);
        ui::drawSkin(painter, box, contactSkin(m_icon));
    }
    painter.drawText(QRect(m_seenX, statusY + lineH + 5, lineW, 30),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_seen);
    painter.setFont(nameFont);
    painter.drawText(markerRect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral(">"));
}

QRect ScrollListItem::markerRect() const {
    return QRect(kMarkerX, 5, 30, 30);
}

// The line has the 345 pixels from 99 to 444 to itself. With a gap of 15 and an id 100 wide, the
// name may take 230. With an id 300 wide just 30 would be left, so the name gets its least width
// of 60, the id starts at 174 at the latest, and at most 270 pixels of it show.
ScrollListItem::NameLine ScrollListItem::nameLine() const {
    const QFont nameFont = rowFont(20, true);
    const QFont userFont = rowFont(16);
    const QFontMetrics nameMetrics(nameFont);
    const int nameH = rowTextHeight(nameFont);
    const int lineH = rowTextHeight(userFont);
    const int end = kMarkerX - kMarkerGap; // nothing of the line reaches the marker
    const int gap = nameMetrics.horizontalAdvance(QStringLiteral("   "));
    const int userW = QFontMetrics(userFont).horizontalAdvance(m_data.user);
    // The id is never shortened: a long name gives way to it, down to a short stub; an id
    // longer still is clipped before the marker.
    const int nameRoom = std::max(kMinNameWidth, end - 99 - gap - userW);
    NameLine line;
    line.nameText = nameMetrics.horizontalAdvance(m_name) <= nameRoom
                        ? m_name
                        : nameMetrics.elidedText(m_name, Qt::ElideRight, nameRoom);
    const int nameW = nameMetrics.horizontalAdvance(line.nameText);
    line.name = QRect(99, 5, nameW, nameH + 5);
    const int userX = std::min(end, 99 + nameW + gap);
    line.userId =
        QRect(userX, 5 + nameH - lineH, std::max(0, std::min(userW, end - userX)), lineH + 5);
    return line;
}

void ScrollListItem::press(const RowPointer& pointer) {
    // A tap selects, never a hold: the list's hold timer is not started.
    setPressPoint(pointer.inRow);
    // The tap test in release compares window positions, and the press is cut to whole pixels
    // while the release is not: pressed at 100.9 and released at 105.1 counts as 5.1, which is no
    // tap.
    m_pressWindow = QPointF(std::trunc(pointer.inWindow.x()), std::trunc(pointer.inWindow.y()));
    setTinted(true);
}

void ScrollListItem::release(const RowPointer& pointer, bool overRow) {
    setTinted(false);
    if (!overRow)
        return;
    const QPointF d = pointer.inWindow - m_pressWindow;
    if (std::abs(d.x()) < kTapSlop && std::abs(d.y()) < kTapSlop) {
        m_reported = QPoint(int(pointer.inRow.x()), int(pointer.inRow.y()));
        selectItem();
    }
}

void ScrollListItem::pointerMoved() {
    setTinted(false);
}

void ScrollListItem::selectItem() {
    if (m_selected)
        m_selected(index(), m_reported.x(), m_reported.y());
    setTinted(false);
}

void ScrollListItem::removeIcon() {
    if (m_icon.isEmpty())
        return;
    m_icon.clear();
    repaint();
}

void ScrollListItem::updateLine(const QString& text) {
    // A row still waiting for its avatar draws what it was built with.
    if (!m_laidOut)
        return;
    removeIcon();
    // removeIcon leaves the text's position alone, so it goes back to the left edge here, before a
    // new icon pushes it right again.
    m_seenX = 99;
    const LastActivity rule = lastActivityIcon(text);
    m_icon = rule.icon;
    m_callIcon = rule.callIcon;
    if (!m_icon.isEmpty())
        m_seenX = 99 + (m_callIcon ? 20 : 30) + 8;
    m_seen = rule.showText ? cutPlain(text, kCutLive, QStringLiteral(" ...")) : QString();
    repaint();
}

ScrollList::ScrollList(AppState& s, int w, int h, int itemh, const RecordList& records,
                       RowSelected selected)
    : ScrollListBase(*s.platform.clock, *s.platform.timers, w, h, itemh, records,
                     listParams(ListKind::Contacts)),
      m_s(s), m_selected(std::move(selected)) {
    // The records are new: a line kept for an old one means nothing now.
    connect(this, &ScrollListBase::redrawn, this, [this] { m_liveLines.clear(); });
}

std::unique_ptr<ScrollListRow> ScrollList::createRow(int index, const Record& record) {
    namespace cf = contactfield;
    ContactRowData d;
    d.pic = record.str(cf::Pic);
    d.user = record.str(cf::RUserName);
    d.name = record.str(cf::RName);
    d.status = record.str(cf::StatusText);
    d.presence =
        record.str(cf::Status) == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    const qint64 call = record.value(cf::LastCall).toLongLong();
    const qint64 text = record.value(cf::LastText).toLongLong();
    // The activity with the larger number supplies the line. A value that is no number counts as
    // 0, and when both are equal, as with two zeros, the line stays empty.
    if (call > text)
        d.lastActivity = record.str(cf::LastCallText);
    else if (text > call)
        d.lastActivity = record.str(cf::LastTextText);
    if (!d.pic.contains(QLatin1String("no-avatar")))
        d.cached = m_s.imageCache.value(d.pic);
    return std::make_unique<ScrollListItem>(_w, _itemh, *this, index, m_s, d, m_selected);
}

void ScrollList::rowPlaced(ScrollListRow& row, const Record& record) {
    // Looked up by the record's identity and not by index, since a row object stands for a record
    // just while it is in place.
    const auto live = m_liveLines.constFind(record.identity());
    if (live != m_liveLines.cend())
        static_cast<ScrollListItem&>(row).updateLine(*live);
}

ScrollListItem* ScrollList::item(int index) const {
    return static_cast<ScrollListItem*>(row(index));
}

void ScrollList::updateItem(const QString& user, const QString& text) {
    if (rowCount() == 0)
        return;
    // Duplicates of a user are not updated; the first match is the one used.
    const int at = _scdp.indexOf(contactfield::RUserName, user);
    if (at < 0)
        return;
    // Kept for whenever a row of that record takes its place again: rows come and go as the list
    // scrolls, and the record does not carry the line.
    m_liveLines.insert(_scdp.rows().at(at).identity(), text);
    if (auto* r = static_cast<ScrollListItem*>(madeRow(at)))
        r->updateLine(text);
}

} // namespace ozlet
