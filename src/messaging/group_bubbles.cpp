/*
 * Builds, paints and stacks the bubbles of the live group room. addchatconmsg has drawGCBox make
 * and measure one bubble, places it at the running height gcmcheight, slides it in and keeps the
 * pane at its end if it was there. drawGCBox hands the bubble's height back through the shared
 * imH, which has to be read before another bubble is drawn. Measuring and painting repeat the same
 * offsets, so a change in drawGCBox needs its twin in paintEvent. newGroupChatColumn resets the
 * column and the running height together.
 */
#include "messaging/group_bubbles.h"

#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <cmath>

#include "messaging/chat_markup.h"
#include "messaging/chat_players.h"
#include "model/emoticon_fields.h"
#include "screens/group_chat_panel.h"
#include "shell/app_state.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/touch_pane.h"

namespace ozlet {

namespace {

const QColor OthersGround = QColor::fromRgb(0xF1F1F1);
const QColor OwnGround = QColor::fromRgb(0x70B7E1);
// A diameter: paintEvent halves it, so corners have a radius of 18.
constexpr int kCorner = 36;
constexpr int kSmileySize = 32;
// Smileys stand 36 apart from X0 + 10, so the seventh ends at X0 + 258, well inside the width of
// 400.
constexpr int kSmileysShown = 7;
// The bubble's width of 400 less the left inset of 5.
constexpr int kTextWidth = 395;
// Other members' media sit below the sender's name.
constexpr int kNameHeight = 34;
constexpr int kVideoWidth = 380;
constexpr int kVideoHeight = 300;
constexpr int kHookHeight = 30;

QFont arialPx(int px, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The place is stored in clipX and clipY, in the bubble's own coordinates, and drawGCBox reads
// both back to widen the bounds. The 36 by 36 size is repeated there.
ui::Button* bubbleButton(GroupChatBubble* b, const QString& name, const char* art, int x, int y) {
    auto* button = new ui::Button(b);
    button->setObjectName(name);
    button->setSkins(chatArt(QString::fromLatin1(art)));
    button->setProperty("clipX", x);
    button->setProperty("clipY", y);
    button->resize(36, 36);
    return button;
}

// Own lines in white on blue, others' in black; links keep the line's colour, underlined.
void layOutText(QTextDocument& doc, const QString& html, bool own) {
    const QString colour = own ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
    doc.setDefaultFont(arialPx(24));
    doc.setDocumentMargin(0);
    // The style sheet only affects HTML set after it, so it must come before setHtml. Without it
    // links would take the default link colour instead of the line's.
    doc.setDefaultStyleSheet(QStringLiteral("a { color: ") + colour + QStringLiteral("; }"));
    QTextOption option;
    // A long word or address without spaces breaks anywhere rather than running out of the bubble.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    // pre-wrap keeps typed line breaks and runs of spaces, which HTML would otherwise fold into
    // one space.
    doc.setHtml(QStringLiteral("<div style='white-space:pre-wrap; color:") + colour +
                QStringLiteral("'>") + html + QStringLiteral("</div>"));
    // drawGCBox reads the document's height after this; without a fixed width the text would not
    // wrap and the height would be too small.
    doc.setTextWidth(kTextWidth);
}

// The little tail at the top corner. For an own bubble at x0 30 the right edge is 430 and the tip
// reaches 440; for others at x0 0 the tip reaches -30, so the bounds can start left of zero.
QPainterPath hookPath(bool own, int x0) {
    if (own) {
        const int right = x0 + GroupChatBubble::Width;
        QPainterPath hook(QPointF(right - 30, 0));
        hook.lineTo(right + 10, 0);
        hook.quadTo(right, 0, right, kHookHeight);
        hook.lineTo(right - 30, 0);
        return hook;
    }
    QPainterPath hook(QPointF(x0 + 14, 0));
    hook.lineTo(x0 - 30, 0);
    hook.quadTo(x0, 0, x0, kHookHeight);
    hook.lineTo(x0 + 14, 0);
    return hook;
}

// Own animations end 10 before the right edge: a frame 64 wide starts at 30 + 400 - 10 - 64 = 356.
// Others' start 10 from the left.
int animationX(const GroupChatBubble* b, int width) {
    return b->own() ? b->X0 + GroupChatBubble::Width - 10 - width : b->X0 + 10;
}

int animationY(const GroupChatBubble* b) {
    return b->own() ? 0 : kNameHeight;
}

} // namespace

// Only the width is fixed here; drawGCBox works out H for each kind.
GroupChatBubble::GroupChatBubble(AppState& s, QWidget* column) : ChatBubble(s, column), m_s(s) {
    W = Width;
}

void GroupChatBubble::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(paintOpacity());
    // The widget covers just the bounds, whose left may be negative, so drawing shifts by their
    // corner to keep using bubble coordinates.
    p.translate(-bounds.left(), -bounds.top());
    const bool text = kind == QLatin1String("TEXT");

    if (animation < 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(own() ? OwnGround : OthersGround);
        p.drawRoundedRect(QRectF(X0, 0, W, H - 5), kCorner / 2.0, kCorner / 2.0);
        p.drawPath(hookPath(own(), X0));
    }
    // A plain text line already carries the name inside its document; drawing it here too would
    // double it.
    if (!own() && (!text || animation >= 0)) {
        p.setPen(Qt::black);
        p.setFont(arialPx(24, true));
        p.drawText(QRectF(X0 + 5, 5, kTextWidth, kNameHeight - 5), Qt::AlignLeft | Qt::AlignTop,
                   sender);
    }
    if (text && animation < 0) {
        p.save();
        p.translate(X0 + 5, 5);
        doc.drawContents(&p);
        p.restore();
    }
    if (kind == QLatin1String("PIC") && !picture.isNull()) {
        const int y = own() ? 15 : kNameHeight;
        p.drawImage(QRectF(X0 + 5, y, pictureSize.width(), pictureSize.height()), picture);
    }
    if (kind == QLatin1String("VID")) {
        // The same rectangle that drawGCBox gives the videoHolder; the two must stay equal.
        const QRectF r(X0 + 10, own() ? 15 : 15 + 36, kVideoWidth, kVideoHeight);
        p.fillRect(r, QColor(0x1E, 0x27, 0x31));
        p.setPen(QColor(0xDD, 0xE6, 0xEE));
        p.setFont(arialPx(24));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("video"));
    }
    // One player serves every bubble with the same animation, and only the latest holder paints
    // its frame.
    if (animation >= 0 && m_s.gifPlayer[animation] != nullptr && m_s.gifHolder[animation] == this) {
        const QPixmap frame = m_s.gifPlayer[animation]->currentPixmap();
        p.drawPixmap(animationX(this, frame.width()), animationY(this), frame);
    }

    p.setFont(arialPx(16));
    p.setPen(Qt::black);
    p.drawText(QRectF(X0, H - 5, W, 36), (own() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
               dateLabel);
    for (int k = 0; k < smileys.size() && k < kSmileysShown; ++k) {
        const QRectF r(X0 + 10 + 36 * k, H - 42, kSmileySize, kSmileySize);
        p.drawImage(
            r, artImage(QStringLiteral(":/ozlet/contacts/") + smileys[k] + QStringLiteral(".svg"),
                        QSize(kSmileySize, kSmileySize)));
    }
}

// Works in bubble coordinates and gathers each painted part into one rectangle, which becomes the
// bounds. The column owns the returned bubble; without a room panel the result is null and imH
// keeps its old value.
GroupChatBubble* drawGCBox(AppState& s, const QString& sender, const QString& body,
                           const QString& direction, const QString& kind, const QImage& picture) {
    if (s.groupChatTab == nullptr)
        return nullptr;
    auto* b = new GroupChatBubble(s, s.groupChatTab->immc);
    b->setObjectName(QStringLiteral("gcBox"));
    b->kind = kind;
    b->direction = direction;
    b->sender = sender;
    b->dateLabel = getDate(s, s.platform.clock->now());
    b->X0 = b->own() ? 30 : 0;
    const int mediaTop = b->own() ? 15 : kNameHeight;
    QRect drawn;
    const auto add = [&drawn](const QRect& r) { drawn = drawn.isNull() ? r : drawn.united(r); };

    if (kind == QLatin1String("TEXT")) {
        const BubbleText t = bubbleText(body, smileyColumn(s, emoticonfield::Code),
                                        smileyColumn(s, emoticonfield::Image), LinkRules::Group);
        b->animation = t.animation;
        if (t.animation >= 0) {
            QMovie* movie = s.gifPlayer[t.animation];
            // With no movie a frame of 64 by 64 is assumed, which gives a height of 100.
            const QSize frame = movie != nullptr ? movie->currentPixmap().size() : QSize(64, 64);
            b->H = frame.height() + 36;
            if (s.gifHolder[t.animation] != nullptr)
                s.gifHolder[t.animation]->update(); // the earlier bubble keeps its empty space
            // The update above only schedules a paint, so the earlier bubble repaints after the
            // holder has changed and leaves the frame out.
            s.gifHolder[t.animation] = b;
            if (movie != nullptr)
                movie->start();
            add(QRect(QPoint(animationX(b, frame.width()), animationY(b)), frame));
            // There is no ground behind an animation, so the name strip must be counted on its own
            // or it would be clipped.
            if (!b->own())
                add(QRect(b->X0, 0, b->W, kNameHeight));
        } else {
            // The sender is plain text and has to be escaped before it joins the HTML; t.html is
            // already markup.
            const QString html = b->own() ? t.html
                                          : QStringLiteral("<b>") + escapeHtml(sender) +
                                                QStringLiteral("</b><br>") + t.html;
            layOutText(b->doc, html, b->own());
            b->smileys = t.smileys;
            // Rounded up so the last line is not cut: a document 56.3 high gives 57 + 25 = 82.
            b->H = int(std::ceil(b->doc.size().height())) + 25;
            // Smileys are painted in a row at the bottom; when text stands above them, 36 more
            // keeps the row off the text.
            if (t.textLeft && !t.smileys.isEmpty())
                b->H += 36;
        }
    } else if (kind == QLatin1String("PIC")) {
        b->url = body;
        b->picture = picture;
        // Pictures wider than 400 shrink to 390 in proportion: 800 by 600 becomes 390 by 292.
        // Smaller ones keep their size, and a null picture, being 0 wide, never reaches the
        // division.
        const QSize natural = picture.size();
        if (natural.width() > GroupChatBubble::Width)
            b->pictureSize =
                QSize(GroupChatBubble::Width - 10,
                      (GroupChatBubble::Width - 10) * natural.height() / natural.width());
        else
            b->pictureSize = natural;
        b->H = mediaTop + b->pictureSize.height() + 22;
        if (!b->own()) {
            // Placed from the bottom edge, so H must be final by now.
            b->fullscreenIcon = bubbleButton(b, QStringLiteral("fullscreenIcon"), "fullscreen",
                                             b->X0 + GroupChatBubble::Width - 44, b->H - 46);
            const QString url = b->url;
            QObject::connect(b->fullscreenIcon, &ui::Button::clicked, b,
                             [&s, url] { fullscreenpic(s, url); });
        }
    } else if (kind == QLatin1String("VID")) {
        b->slot = takePlayerSlot(s);
        b->url = charsonlynospaces(
            textBetween(body, QStringLiteral("<vid>"), QStringLiteral("</vid>"), true));
        // The button handlers pass only the slot number, so the address is stored under it before
        // playvidagain can run below.
        s.vidsource[b->slot] = b->url;
        const qint32 slot = b->slot;
        const int top = b->own() ? 15 : 15 + 36;
        b->videoHolder = new QWidget(b);
        b->videoHolder->setObjectName(QStringLiteral("videoHolder"));
        // Clicks go through to the bubble as if the holder were not there.
        b->videoHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->videoHolder->setProperty("clipX", b->X0 + 10);
        b->videoHolder->setProperty("clipY", top);
        b->videoHolder->resize(kVideoWidth, kVideoHeight);
        showSlotPictures(s, slot, b->videoHolder, 0);
        const int buttonsY = top + kVideoHeight + 6;
        const int playX = b->own() ? b->X0 + 10 : b->X0 + (GroupChatBubble::Width - 36) / 2;
        b->playButton = bubbleButton(b, QStringLiteral("videoPlayButton"), "play", playX, buttonsY);
        QObject::connect(b->playButton, &ui::Button::clicked, b,
                         [&s, slot] { playvidagain(s, slot); });
        b->fullscreenIcon =
            bubbleButton(b, QStringLiteral("fullscreenIcon"), "fullscreen", playX + 70, buttonsY);
        QObject::connect(b->fullscreenIcon, &ui::Button::clicked, b,
                         [&s, slot] { fullscreenvideo(s, slot); });
        b->H = buttonsY + 36 + 10;
        // Another member's video starts by itself; an own one waits for its button.
        if (!b->own())
            playvidagain(s, slot);
    }

    if (b->animation < 0) {
        add(QRect(b->X0, 0, b->W, b->H - 5));
        add(hookPath(b->own(), b->X0).boundingRect().toAlignedRect());
    }
    for (auto* button : {b->playButton, b->fullscreenIcon})
        if (button != nullptr)
            add(QRect(button->property("clipX").toInt(), button->property("clipY").toInt(), 36,
                      36));
    // The date line ends at H + 31. With the 10 that addchatconmsg adds, the next bubble starts at
    // H + 34, leaving a gap of 3.
    s.imH = b->H + 24;
    add(QRect(b->X0, b->H - 5, b->W, 36));
    b->bounds = drawn;
    return b;
}

void newGroupChatColumn(AppState& s) {
    if (s.groupChatTab != nullptr) {
        // findChildren returns its own list, so deleting while walking it is fine. Only direct
        // children are taken, as the bubbles are parented to the column itself.
        for (GroupChatBubble* b : s.groupChatTab->immc->findChildren<GroupChatBubble*>(
                 QString(), Qt::FindDirectChildrenOnly))
            delete b;
        s.groupChatTab->imOutput->setColumnHeight(0);
        s.groupChatTab->imOutput->setScrollPosition(0);
    }
    s.gcBox.clear();
    s.gcmcheight = 0;
}

void addchatconmsg(AppState& s, const QString& sender, const QString& body,
                   const QString& direction, const QString& kind, const QImage& picture) {
    GroupChatBubble* b = drawGCBox(s, sender, body, direction, kind, picture);
    if (b == nullptr)
        return;
    const bool own = b->own();
    const int restX = own ? 40 : 20;
    b->placeAt(restX, s.gcmcheight);
    // A bubble with H 82 sets imH to 106 and moves the next one down by 116.
    s.gcmcheight += s.imH + 10;
    s.gcBox.append(b);
    b->show();

    // Own lines slide in from the left, others' from beyond the right edge.
    const int fromX = own ? -375 : 480 + 20;
    // The widget's left edge is the bounds' left, not the bubble's zero, so both the start and the
    // rest position add it.
    b->move(fromX + b->bounds.left(), b->y());
    ui::AnimOptions slide;
    s.animator->animate(b, ui::Prop::X, restX + b->bounds.left(), 1000, slide);

    ui::TouchPane* pane = s.groupChatTab->imOutput;
    // Read before the column grows: afterwards the old end is no longer the end, and the pane
    // would stop following new lines. The slack of 1 absorbs fractions.
    const bool atEnd = pane->scrollPosition() >= pane->maxScrollPosition() - 1;
    pane->setColumnHeight(s.gcmcheight);
    if (atEnd) {
        // A scroll still running would overwrite the new position.
        s.animator->stop(pane, ui::Prop::ScrollY);
        pane->setScrollPosition(pane->maxScrollPosition());
    }
}

} // namespace ozlet
