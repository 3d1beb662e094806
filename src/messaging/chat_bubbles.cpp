/*
 * Builds, paints and places the bubbles of the open chat, and drives the player slots that their
 * videos and voice notes use. addimmsg logs a line and has drawChatLine split off its date;
 * drawIMBox then measures the bubble, and placeChatBubble puts it at the column's current height
 * and fades it in. drawIMBox reports the height through s.imH, which addimmsg reads right after.
 * imBox, imMsg and imEMsg grow together, one entry per message, so one index fits the three lists.
 * newChatColumn resets them together, and endim also stops the timers and closes the slots.
 */
#include "messaging/chat_bubbles.h"

#include <QAbstractTextDocumentLayout>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <cmath>

#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "link/url_table.h"
#include "media/fullscreen_viewer.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "messaging/chat_markup.h"
#include "messaging/chat_players.h"
#include "messaging/chat_screen.h"
#include "model/emoticon_fields.h"
#include "net/request_slot.h"
#include "screens/im_panel.h"
#include "screens/im_select_panel.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/visibility.h"

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initChatResources() {
    Q_INIT_RESOURCE(chat);
}

namespace ozlet {

namespace {

const QColor IncomingGround = QColor::fromRgb(0xF1F1F1);
const QColor OutgoingGround = QColor::fromRgb(0xEFF3F7);
constexpr int kCorner = 36;
constexpr int kSmileySize = 32;
constexpr int kSmileysShown = 7;
// The avatar slot of the chat's peer picture.
constexpr qint32 kBubbleAvatarSlot = 14;

} // namespace

QString chatArt(const QString& name) {
    initChatResources();
    return QStringLiteral(":/ozlet/chat/") + name + QStringLiteral(".svg");
}

// Artwork drawn by the bubbles, decoded once at its size.
const QImage& artImage(const QString& path, QSize size) {
    // Keyed by path and width, for example ":/ozlet/chat/openedB.svg@17". A picture that fails to
    // load is kept as a null image, so it is not tried again at each repaint.
    static QHash<QString, QImage> cache;
    const QString key = path + u'@' + QString::number(size.width());
    auto it = cache.find(key);
    if (it == cache.end()) {
        QImage image(path);
        if (!image.isNull())
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = cache.insert(key, image);
    }
    // The reference points into the hash, and a later insertion may move its entries, so use it
    // before the next call.
    return *it;
}

namespace {

QFont arialPx(int px) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    return f;
}

// The button is not moved here: its place depends on the bubble's bounds, known once drawIMBox has
// finished. The clipX and clipY properties keep the wanted place until placeAt turns it into
// widget coordinates.
ui::Button* mediaButton(ChatBubble* b, const QString& name, const QString& art, int x, int y) {
    auto* button = new ui::Button(b);
    button->setObjectName(name);
    button->setSkins(chatArt(art));
    button->setProperty("clipX", x);
    button->setProperty("clipY", y);
    button->resize(36, 36);
    return button;
}

} // namespace

// Slots run from 1 to kPlayerSlots: a counter of 0 gives slot 1, and a counter at kPlayerSlots
// wraps round to 1 again. The slot's old stream is closed before the new one opens.
qint32 takePlayerSlot(AppState& s) {
    s.vplaying = s.vplaying % kPlayerSlots + 1;
    const qint32 slot = s.vplaying;
    if (s.vslotopen[slot])
        closeslotstream(s, slot);
    openslotstream(s, slot);
    s.vslotopen[slot] = true;
    return slot;
}

// Columns keep the row order, so entry i of the codes and entry i of the images belong to the same
// smiley.
QList<QString> smileyColumn(const AppState& s, const QString& field) {
    QList<QString> out;
    for (int i = 0; i < s.dpsmiley.length(); ++i)
        out.append(s.dpsmiley.at(i).str(field));
    return out;
}

namespace {

QTextOption::WrapMode wrapAnywhere() {
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// The pre-wrap style keeps runs of spaces and line breaks that HTML would fold, and the wrap mode
// breaks a long word, such as an address, that does not fit the width.
void layOut(QTextDocument& doc, const QString& html, int width) {
    doc.setDefaultFont(arialPx(24));
    doc.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(wrapAnywhere());
    doc.setDefaultTextOption(option);
    doc.setHtml(QStringLiteral("<div style='white-space:pre-wrap'>") + html +
                QStringLiteral(" </div>"));
    doc.setTextWidth(width);
}

} // namespace

ChatBubble::ChatBubble(AppState& s, QWidget* column) : QWidget(column), m_s(s) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ChatBubble::setPaintOpacity(double opacity) {
    m_opacity = opacity;
    update();
}

// Pictures and media count a fixed width, as their bounds also take in buttons at the side: an own
// video's play button ends at 371 but the bubble counts 350. For a text, QRect::right() is the
// last pixel inside, hence the + 1: a ground from 30 with a width of 300 has right() = 329 and an
// extent of 330.
int ChatBubble::extent() const {
    if (kind == QLatin1String("PIC"))
        return 340;
    if (kind == QLatin1String("VID") || kind == QLatin1String("AUD"))
        return 350;
    return bounds.right() + 1;
}

// The widget covers bounds, which may begin left of the clip's origin. An incoming bubble with
// bounds.left() = -38 placed at x = 40 gets widget x = 2, and a button with clipX = -38 lands at 0
// inside it. Children without the clipX property stay where they are.
void ChatBubble::placeAt(int x, int y) {
    m_originX = x;
    setGeometry(x + bounds.left(), y + bounds.top(), bounds.width(), bounds.height());
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant cx = child->property("clipX");
        if (cx.isValid())
            child->move(cx.toInt() - bounds.left(),
                        child->property("clipY").toInt() - bounds.top());
    }
}

// Undoes placeAt: with the widget at x = 2 and bounds.left() = -38, column x = 60 becomes 60 - 2 -
// 38 = 20, the distance from the origin at 40.
QPointF ChatBubble::toClip(QPointF inColumn) const {
    return inColumn - QPointF(pos()) + QPointF(bounds.topLeft());
}

QString ChatBubble::anchorAt(QPointF inColumn) const {
    if (kind != QLatin1String("TEXT") || animation >= 0)
        return QString();
    // The same offset at which paintEvent draws the document; change both together, or clicks miss
    // their links.
    const QPointF at = toClip(inColumn) - QPointF(X0 + 5, 5);
    return doc.documentLayout()->anchorAt(at);
}

void ChatBubble::openLinkAt(AppState& s, QPointF inColumn) const {
    QString link = unescapeHtmlAttribute(anchorAt(inColumn));
    // A mail link is written "mailto://" + the word; mail programs take "mailto:".
    if (link.startsWith(QLatin1String("mailto://")))
        link.remove(7, 2);
    if (!link.isEmpty())
        openOutsideUrl(s, link);
}

void ChatBubble::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    // From here on, coordinates are the clip's own, the ones drawIMBox measured. A shape drawn
    // outside bounds is cut off by the widget, so a new or moved shape needs a matching add()
    // there.
    p.translate(-bounds.left(), -bounds.top());
    const bool incoming = direction == QLatin1String("I");
    const bool text = kind == QLatin1String("TEXT");

    // An animated emoticon stands alone, without ground or text.
    if (text && animation < 0) {
        const QColor ground = incoming ? IncomingGround : OutgoingGround;
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(X0, 0, W, H - 5), kCorner / 2.0, kCorner / 2.0);
        if (incoming) {
            QPainterPath tail(QPointF(14, 0));
            tail.lineTo(-30, 0);
            tail.quadTo(0, 0, 0, 30);
            tail.lineTo(14, 0);
            p.drawPath(tail);
        }
    }
    if (text && animation < 0) {
        p.save();
        p.translate(X0 + 5, 5);
        doc.drawContents(&p);
        p.restore();
    }
    if (kind == QLatin1String("PIC") && !picture.isNull()) {
        const QRectF r(X0 + 5, 15, pictureSize.width(), pictureSize.height());
        QPainterPath mask;
        mask.addRoundedRect(r, kCorner / 2.0, kCorner / 2.0);
        p.save();
        p.setClipPath(mask);
        p.drawImage(r, picture);
        p.restore();
    }
    if (kind == QLatin1String("VID")) {
        const QRectF r(10, 15, M, 0.75 * M);
        QPainterPath mask;
        mask.addRoundedRect(r, kCorner / 2.0, kCorner / 2.0);
        p.fillPath(mask, QColor(0x1E, 0x27, 0x31));
        p.setPen(QColor(0xDD, 0xE6, 0xEE));
        p.setFont(arialPx(24));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("video"));
    }
    if (kind == QLatin1String("AUD")) {
        p.setPen(Qt::black);
        QFont bold = arialPx(24);
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRectF(X0 + 5, 5, W - 5, 30), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("audio"));
    }
    // A movie is shared by the bubbles that show the same animation, and the one registered in
    // gifHolder paints its frame; the others leave the space blank. Voice notes have animation =
    // -1 and share kVoiceAnimation instead.
    const int player = kind == QLatin1String("AUD") ? kVoiceAnimation : animation;
    if (player >= 0 && m_s.gifPlayer[player] != nullptr && m_s.gifHolder[player] == this) {
        const QPixmap frame = m_s.gifPlayer[player]->currentPixmap();
        const int y = kind == QLatin1String("AUD") ? H - frame.height() - 30 : H - frame.height();
        p.drawPixmap(X0 + 10, y, frame);
    }
    if (incoming && avatar != nullptr && animation < 0) {
        const QImage face = avatar->image();
        QPainterPath circle;
        // The circle inscribed in the 32 pixel square at (-38, 5): its centre is (-38 + 16, 5 +
        // 16).
        circle.addEllipse(QPointF(-22, 21), 16, 16);
        p.save();
        p.setClipPath(circle);
        if (!face.isNull())
            p.drawImage(QRectF(-38, 5, 32, 32), face);
        else // the placeholder, also while the picture loads or when it failed
            p.drawImage(QRectF(-38, 5, 32, 32),
                        artImage(avatar->source().isEmpty() ? noavatarSkin() : avatar->source(),
                                 QSize(32, 32)));
        p.restore();
    }

    // The date line and its mark.
    p.setFont(arialPx(16));
    p.setPen(Qt::black);
    const int dateWidth = p.fontMetrics().horizontalAdvance(dateLabel);
    if (incoming) {
        p.drawImage(QRectF(X0, H - 2, 17, 18),
                    artImage(chatArt(QStringLiteral("openedB")), QSize(17, 18)));
        p.drawText(QRectF(X0 + 20, H - 5, W - 20, 36), Qt::AlignLeft | Qt::AlignTop, dateLabel);
    } else {
        const char* mark = sendMark == SendMark::Pending   ? "pendingB"
                           : sendMark == SendMark::NotSent ? "notsentB"
                                                           : "sentB";
        // The mark stands left of the right-aligned date. With W = 300 and a date 100 wide, it
        // covers 170 to 208 and the date runs from 230 to 330.
        p.drawImage(QRectF(W - dateWidth - 30, H - 2, 38, 18),
                    artImage(chatArt(QString::fromLatin1(mark)), QSize(38, 18)));
        p.drawText(QRectF(X0, H - 5, W, 36), Qt::AlignRight | Qt::AlignTop, dateLabel);
    }
    // Painted last, so the row lies on top of the ground. Smileys past the seventh are not drawn.
    for (int k = 0; k < smileys.size() && k < kSmileysShown; ++k) {
        const QRectF r(X0 + 10 + 36 * k, H - 42, kSmileySize, kSmileySize);
        p.drawImage(
            r, artImage(QStringLiteral(":/ozlet/contacts/") + smileys[k] + QStringLiteral(".svg"),
                        QSize(kSmileySize, kSmileySize)));
    }
}

// Creates the bubble as a child of the column, still unplaced, and returns null when there is no
// chat screen. Each branch sets the sizes for its kind; the parts that the kinds share follow
// after the branches.
ChatBubble* drawIMBox(AppState& s, const QString& msg, const QString& mdate, const QString& mtype,
                      const QString& mttype) {
    if (s.IMTab == nullptr)
        return nullptr;
    auto* b = new ChatBubble(s, s.IMTab->immc);
    b->setObjectName(QStringLiteral("imBox"));
    b->kind = mttype;
    b->direction = mtype;
    b->dateLabel = mdate;
    const bool incoming = mtype == QLatin1String("I");
    b->X0 = incoming ? 0 : 30;
    QRect drawn;
    // Joins the rectangles of the pieces into one. The result becomes bounds and with it the
    // widget's geometry, so a piece left out here would be clipped when painted.
    const auto add = [&drawn](const QRect& r) { drawn = drawn.isNull() ? r : drawn.united(r); };

    if (mttype == QLatin1String("TEXT")) {
        const BubbleText t = bubbleText(msg, smileyColumn(s, emoticonfield::Code),
                                        smileyColumn(s, emoticonfield::Image));
        b->animation = t.animation;
        if (t.animation >= 0) {
            QMovie* movie = s.gifPlayer[t.animation];
            // Without a movie, a space of 64 by 64 is reserved.
            const int h = movie != nullptr ? movie->currentPixmap().height() : 64;
            const int w = movie != nullptr ? movie->currentPixmap().width() : 64;
            b->H = h;
            b->W = 300;
            if (s.gifHolder[t.animation] != nullptr)
                s.gifHolder[t.animation]->update(); // the earlier bubble keeps its empty space
            s.gifHolder[t.animation] = b;
            if (movie != nullptr)
                movie->start();
            add(QRect(b->X0 + 10, 0, w, h));
        } else {
            // Laid out first at the full width, to learn how wide the text really is. A natural
            // width of 100 gives W = 150, the minimum, and 200 gives 220; from 300 up, W keeps its
            // default of 300.
            layOut(b->doc, t.html, 295);
            const int natural = int(std::ceil(b->doc.idealWidth()));
            if (natural < 300)
                b->W = qMax(natural + 20, 150);
            // The final width must be set before the height is read, since it decides where the
            // lines wrap.
            b->doc.setTextWidth(b->W - 5);
            b->smileys = t.smileys;
            b->H = int(std::ceil(b->doc.size().height())) + 25;
            // The smiley row sits at H - 42, so beside remaining text it needs height of its own.
            // A document 28 high gives H = 53, and 89 with the row, which then covers 47 to 79,
            // below the text that ends at 33.
            if (t.textLeft && !t.smileys.isEmpty())
                b->H += 36;
            add(QRect(b->X0, 0, b->W, b->H - 5));
            if (incoming)
                add(QRect(-30, 0, 44, 30));
        }
    } else if (mttype == QLatin1String("PIC")) {
        // W still has its default of 300 here, so M is 420 for an incoming picture and 300 for an
        // own one.
        b->M = incoming ? b->W + 120 : b->W;
        // The picture comes from the shared loader, not from msg, so the loader must already hold
        // it when this runs. Without a loader the picture stays null and paintEvent skips it.
        if (s.imuiloader != nullptr) {
            b->picture = s.imuiloader->image();
            b->url = s.imuiloader->url().toString();
        }
        const QSize natural = b->picture.size();
        // A picture 600 by 400 becomes 410 by 280 when incoming and 290 by 200 when own. Smaller
        // ones keep their size, and an empty picture, whose width is 0, never reaches the
        // division.
        if (natural.width() > 300)
            b->pictureSize = QSize(b->M - 10, b->M * natural.height() / natural.width());
        else
            b->pictureSize = natural;
        b->H = b->pictureSize.height() + 37;
        add(QRect(QPoint(b->X0 + 5, 15), b->pictureSize));
        if (incoming) {
            b->fullscreenIcon =
                mediaButton(b, QStringLiteral("fullscreenIcon"), QStringLiteral("fullscreen"),
                            b->W - 36 + b->X0, b->H - 10);
            // The click handler keeps its own copy of the address, independent of what the shared
            // loader loads next.
            const QString url = b->url;
            QObject::connect(b->fullscreenIcon, &ui::Button::clicked, b,
                             [&s, url] { fullscreenpic(s, url); });
        }
    } else if (mttype == QLatin1String("VID") || mttype == QLatin1String("AUD")) {
        const bool video = mttype == QLatin1String("VID");
        b->M = incoming ? b->W + 120 : b->W;
        b->slot = takePlayerSlot(s);
        b->url = charsonlynospaces(
            video ? textBetween(msg, QStringLiteral("<vid>"), QStringLiteral("</vid>"), true)
                  : textBetween(msg, QStringLiteral("<aud>"), QStringLiteral("</aud>"), true));
        // Stored under the new slot because playvidagain finds the address by slot number; it must
        // be in place before the call at the end of this branch.
        s.vidsource[b->slot] = b->url;
        const qint32 slot = b->slot;
        if (video) {
            // An own video is 300 by 225 with H = 255, an incoming one 420 by 315 with H = 345.
            const int h = int(std::lround(0.75 * b->M));
            b->H = h + 30;
            b->videoHolder = new QWidget(b);
            b->videoHolder->setObjectName(QStringLiteral("videoHolder"));
            // Clicks on the video pass through to the bubble below it.
            b->videoHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
            b->videoHolder->setProperty("clipX", 10);
            b->videoHolder->setProperty("clipY", 15);
            b->videoHolder->resize(b->M, h);
            showSlotPictures(s, slot, b->videoHolder, kCorner / 2.0);
            add(QRect(10, 15, b->M, h));
        } else {
            b->H = 150;
            add(QRect(b->X0 + 5, 5, b->W - 5, 30));
            QMovie* movie = s.gifPlayer[kVoiceAnimation];
            if (s.gifHolder[kVoiceAnimation] != nullptr)
                s.gifHolder[kVoiceAnimation]->update();
            s.gifHolder[kVoiceAnimation] = b;
            if (movie != nullptr) {
                movie->start();
                const QSize f = movie->currentPixmap().size();
                // Must match the place where paintEvent draws the voice animation: a frame 64 high
                // starts at 150 - 64 - 30 = 56.
                add(QRect(QPoint(b->X0 + 10, b->H - f.height() - 30), f));
            }
        }
        const QPoint play = incoming ? QPoint(-38, 47) : QPoint(b->W + 35, 5);
        b->playButton = mediaButton(b, QStringLiteral("videoPlayButton"), QStringLiteral("play"),
                                    play.x(), play.y());
        QObject::connect(b->playButton, &ui::Button::clicked, b,
                         [&s, slot] { playvidagain(s, slot); });
        if (!video) {
            const QPoint stop = incoming ? QPoint(-38, 93) : QPoint(b->W + 35, 51);
            b->stopButton = mediaButton(b, QStringLiteral("AVstop"), QStringLiteral("stop"),
                                        stop.x(), stop.y());
            QObject::connect(b->stopButton, &ui::Button::clicked, b,
                             [&s, slot] { pausevid(s, slot); });
        }
        // Received media starts playing at once; for own media this code leaves the start to the
        // play button.
        if (incoming)
            playvidagain(s, slot);
    }

    if (incoming && b->animation < 0) {
        // One picture of the peer for all its bubbles, loaded when the peer changes.
        ui::ImageView* face = s.IMTab->peerAvatar;
        const QString pic = getuserpic(s, s.wuser);
        // The property remembers which picture was last asked for, so further bubbles of the same
        // peer do not load it again.
        if (face->property("pic").toString() != pic) {
            face->setProperty("pic", pic);
            loadavatar(s, face, 32, 32, false, pic, kBubbleAvatarSlot);
        }
        b->avatar = face;
        // The bubble paints the picture itself, so it has to repaint when loading ends. With b as
        // the context object, the connection ends when the bubble is deleted.
        QObject::connect(face, &ui::ImageView::loaded, b, [b] { b->update(); });
        add(QRect(-38, 5, 32, 32));
    }
    for (auto* button : {b->playButton, b->stopButton, b->fullscreenIcon})
        if (button != nullptr)
            add(QRect(button->property("clipX").toInt(), button->property("clipY").toInt(), 36,
                      36));
    // The step to the next bubble, before the gap of 10 that addimmsg adds: H = 53 gives 77, so
    // the next one starts 87 lower, just below the date line's box, which ends at 84.
    s.imH = b->H + 24;

    // The date line, with its mark, and the smiley row.
    const int dateWidth = QFontMetrics(arialPx(16)).horizontalAdvance(mdate);
    // These rectangles repeat the ones paintEvent uses for the date, the mark and the smileys.
    // Three smileys take 36 * 2 + 32 = 104 pixels.
    add(QRect(b->X0, b->H - 5, b->W, 36));
    if (incoming)
        add(QRect(b->X0, b->H - 2, 17, 18));
    else
        add(QRect(b->W - dateWidth - 30, b->H - 2, 38, 18));
    const int shown = int(qMin<qsizetype>(b->smileys.size(), kSmileysShown));
    if (shown > 0)
        add(QRect(b->X0 + 10, b->H - 42, 36 * (shown - 1) + kSmileySize, kSmileySize));
    b->bounds = drawn;
    return b;
}

void newChatColumn(AppState& s) {
    if (s.IMTab != nullptr) {
        // Out of the column at once; deleted later, since a bubble's own button may have led
        // here.
        for (ChatBubble* b :
             s.IMTab->immc->findChildren<ChatBubble*>(QString(), Qt::FindDirectChildrenOnly)) {
            b->hide();
            b->setParent(nullptr);
            b->deleteLater();
        }
        s.IMTab->imOutput->setColumnHeight(0);
        s.IMTab->imOutput->setScrollPosition(0);
    }
    // Reset even without a chat screen. imBox holds plain pointers to the bubbles, so it is
    // emptied in the same call, before the event loop carries out the deferred deletes.
    s.immcheight = 0;
    s.imH = 0;
    s.immsgcount = 0;
    s.immsgdelcount = 0;
    s.imBox.clear();
    s.imMsg.clear();
    s.imEMsg.clear();
}

// Without cname, the date is cut out of the line itself. In "Ann: (at 10:05) hi", "(at" is at 5
// and the bracket at 14, so 5 characters from 9 give "10:05", and the text starts at 16 with "hi".
// A line without a closing bracket is shown whole, with an empty date.
ChatBubble* drawChatLine(AppState& s, const QString& msg, const QString& type, const QString& cname,
                         const QString& ttype) {
    QString date = cname;
    QString shown = msg;
    if (cname.isEmpty()) {
        const qsizetype at = msg.indexOf(QLatin1String("(at"));
        const qsizetype close = msg.indexOf(QLatin1Char(')'));
        date = at >= 0 && close > at ? msg.mid(at + 4, close - at - 4) : QString();
        shown = close >= 0 ? msg.mid(close + 2) : msg;
    }
    return drawIMBox(s, shown, bubbleDateLabel(s.platform.clock->now(), date), type, ttype);
}

// An incoming bubble's origin is at 40, which leaves room for the avatar at -38. An own one is
// aligned to the right: an extent of 330 puts the origin at 120, so its ground ends at 450. The
// opacity is 0 before show(), so the bubble does not flash up ahead of the fade.
void placeChatBubble(AppState& s, ChatBubble* b, int y) {
    b->placeAt(b->direction == QLatin1String("I") ? 40 : 450 - b->extent(), y);
    b->setPaintOpacity(0);
    b->show();
    s.animator->animate(b, ui::Prop::Alpha, 1, 3000);
}

void markChatSend(AppState& s, quint32 ticket, ChatBubble::SendMark mark) {
    // Bubbles that wait for nothing also hold ticket 0, so without this test a 0 would mark them
    // all.
    if (ticket == 0)
        return;
    for (ChatBubble* b : s.imBox) {
        if (b != nullptr && b->sendTicket == ticket) {
            b->sendMark = mark;
            // A final mark gives up the ticket, so a later report for the same send no longer
            // finds this bubble; Pending keeps it.
            if (mark != ChatBubble::SendMark::Pending)
                b->sendTicket = 0;
            b->update();
        }
    }
}

void addimmsg(AppState& s, const QString& msg, const QString& type, const QString& cname,
              const QString& ttype, bool khist) {
    s.immsgcount += 1;
    const bool dated = !cname.isEmpty();
    // Gives a new message the same "(at date) " form that drawChatLine takes apart in stored
    // lines.
    const QString plain =
        dated ? s.user + QStringLiteral(": (at ") + cname + QStringLiteral(") ") + msg : msg;
    if (khist) {
        // Without a bracket, indexOf gives -1, and mid(0) keeps the whole message.
        const QString latest =
            dated ? QStringLiteral("Me: ") + msg : msg.mid(msg.indexOf(QLatin1Char(')')) + 1);
        updaterecentcontact(s, s.wuser, latest, QStringLiteral("TEXT"));
    }
    QString encLine;
    if (khist && s.keephistory) {
        encLine = encryptLogLine(s, plain);
        appendLogLine(s, s.wuser, encLine);
    }
    const bool text = ttype == QLatin1String("TEXT");
    // Media bubbles get an empty text, and encLine is empty when nothing was logged; the entries
    // are added all the same, to keep the lists aligned.
    s.imMsg.append(text ? plain : QString());
    s.imEMsg.append(encLine);

    ChatBubble* b = drawChatLine(s, msg, type, cname, ttype);
    // Appended even when null, for the same alignment; code that walks imBox has to test for null.
    s.imBox.append(b);
    if (b == nullptr)
        return;
    placeChatBubble(s, b, s.immcheight);
    s.immcheight += s.imH + 10;

    ui::TouchPane* pane = s.IMTab->imOutput;
    // Measured before the column grows, since growing it raises the maximum and a reader at the
    // end would no longer seem to be there.
    const bool atEnd = pane->scrollPosition() >= pane->maxScrollPosition() - 10;
    pane->setColumnHeight(s.immcheight);
    // While history loads, the pane jumps to the end, after stopping a running scroll that would
    // pull it away again. Otherwise it glides there if the reader was within 10 of the end; a
    // reader further up is left in place.
    if (s.loadingimhistory) {
        s.animator->stop(pane, ui::Prop::ScrollY);
        pane->setScrollPosition(pane->maxScrollPosition());
    } else if (atEnd) {
        ui::AnimOptions options;
        options.easing = QEasingCurve(QEasingCurve::InOutElastic);
        s.animator->animate(pane, ui::Prop::ScrollY, pane->maxScrollPosition(), 1000, options);
    }
}

void playvidagain(AppState& s, qint32 slot) {
    // The slot is used as an array index, and numbering starts at 1.
    if (slot < 1 || slot > kPlayerSlots)
        return;
    playslotstream(s, slot, s.vidsource[slot]);
}

void pausevid(AppState& s, qint32 slot) {
    if (slot < 1 || slot > kPlayerSlots)
        return;
    pauseslotstream(s, slot);
}

void fullscreenpic(AppState& s, const QString& url) {
    loadfullscreen(s, QStringLiteral("PICTURE"), url);
}

void fullscreenvideo(AppState& s, qint32 slot) {
    // For a video, the address argument carries the slot number as text instead of a URL.
    loadfullscreen(s, QStringLiteral("VIDEO"), QString::number(slot));
}

void netStatusHandlerVPlaying(AppState& s, const QString& code) {
    Q_UNUSED(s);
    Q_UNUSED(code);
}

// imnum counts from 1, so the bubble is imBox[imnum - 1] and the loops from imnum cover the ones
// after it. The bubble is hidden but stays in imBox, so the numbers of the others do not shift. An
// empty dmsg is refused; imMsg holds an empty string for media bubbles.
void deletemsgIM(AppState& s, const QString& dmsg, double mx, double my, qint32 imnum) {
    Q_UNUSED(mx);
    Q_UNUSED(my);
    if (dmsg.isEmpty() || imnum < 1 || imnum > s.imBox.size() || s.imBox[imnum - 1] == nullptr)
        return;
    s.immsgdelcount += 1;
    s.delmsguser = s.wuser;
    s.deletetype = QStringLiteral("SELECTED");
    deleteimselected(s, QStringLiteral("im"), dmsg);
    displaytoast(s, fixedtext::chatUnsent, QStringLiteral("VS"));

    ChatBubble* gone = s.imBox[imnum - 1];
    gone->hide();
    const int top = gone->y() - gone->bounds.top();
    // For the last visible bubble, the end of the column stands in for the next one. With tops at
    // 0, 87 and 174 in a column of 261, removing the second gives a share of 87: the third moves
    // to 87 and the column shrinks to 174.
    int next = s.immcheight;
    for (int i = imnum; i < s.imBox.size(); ++i) {
        // isHidden() reports a bubble's own hiding, unlike isVisible(), which is also false while
        // the whole screen is hidden.
        if (s.imBox[i] != nullptr && !s.imBox[i]->isHidden()) {
            next = s.imBox[i]->y() - s.imBox[i]->bounds.top();
            break;
        }
    }
    const int share = next - top;
    for (int i = imnum; i < s.imBox.size(); ++i) {
        ChatBubble* b = s.imBox[i];
        if (b != nullptr && !b->isHidden())
            b->move(b->x(), b->y() - share);
    }
    s.immcheight -= share;
    if (s.IMTab != nullptr)
        s.IMTab->imOutput->setColumnHeight(s.immcheight);
}

void endim(AppState& s) {
    resetIMmsgheight(s);
    ui::hide(s.imSelectTab);
    if (s.IMTab != nullptr && s.IMTab->item() != nullptr)
        s.IMTab->item()->setY(s.IMTabypos);
    // An id of 0 means no timer is running, so the ids are zeroed after the stop and a second
    // endim does not stop them again.
    if (s.imgetint != 0) {
        s.platform.timers->stop(s.imgetint);
        s.imgetint = 0;
    }
    s.imcount = 0;
    if (s.imTimer != 0)
        s.platform.timers->stop(s.imTimer);
    s.imTimer = 0;
    // The conversation leaves the screen with its bubbles: the next chat, or the next user,
    // starts on an empty column.
    newChatColumn(s);

    for (qint32 slot = 1; slot <= kPlayerSlots; ++slot) {
        if (s.vslotopen[slot]) {
            closeslotstream(s, slot);
            // Tells takePlayerSlot that this slot has no stream left to close when the ring comes
            // round to it.
            s.vslotopen[slot] = false;
        }
    }
    // The request names both users, so without either of them it is not sent; the local cleanup
    // above has run by then.
    if (s.user.isEmpty() || s.wuser.isEmpty())
        return;
    // The server drops its copies of the conversation's media; nobody waits for the answer.
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("wu"), s.wuser);
    vars.set(QStringLiteral("t"), QStringLiteral("file"));
    sendSilent(s.platform.network, s.uploadurl + QStringLiteral("delimfiles.php"), Method::Post,
               vars, securePort(s, &LinkState::uploadurl));
}

} // namespace ozlet
