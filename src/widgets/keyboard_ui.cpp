/*
 * Shows the on-screen keyboard and turns pointer events into key actions. Building reads a layout
 * by name, makes a key object for each entry scaled to the stage, and places the rows; painting
 * and hit testing then walk those same rows with the same offsets, so what is drawn is what can be
 * hit. A press shows the pressed face and perhaps the preview, while a release waits for a short
 * timer before it switches the layout or emits the key's text. A rebuild destroys the block's
 * keys, so no pointer to one may be kept across it.
 */
#include "widgets/keyboard_ui.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextOption>
#include <cmath>

#include "platform/platform.h"
#include "ui/stage.h"
#include "widgets/keyboard_types.h"
#include "widgets/text_field.h"

// The keyboard's pictures live in the static library, so they are registered by hand.
static void initKeyboardResources() {
    // This macro declares a function and has to be used outside any namespace, which is why the
    // wrapper stands at global scope.
    Q_INIT_RESOURCE(keyboard);
}

namespace ozlet {

namespace {

const QString kDel = QStringLiteral("{del}");
const QString kShift = QStringLiteral("{shift}");
const QString kSpace = QStringLiteral("{space}");
const QString kTab = QStringLiteral("{tab}");
const QString kEnter = QStringLiteral("enter");
const QString kNumbers = QStringLiteral("?123");
const QString kLetters = QStringLiteral("ABC");
const QString kAlt = QStringLiteral("ALT");
const QString kPaste = QStringLiteral("paste");
const QString kBack = QStringLiteral("back");

constexpr qreal kDesignUnits = 800; // design widths of a row span the stage width less 40
constexpr qreal kKeyGap = 3;
constexpr qreal kRowGap = 10;
constexpr qreal kHeaderKeyHeight = 40;
constexpr qreal kHeaderKeyMargin = 5;
constexpr int kPopupMs = 200;
constexpr int kReleaseDelayMs = 1;
const QPointF kLogoPos(0, 8);

QString icon(const char* name) {
    return QStringLiteral(":/ozlet/keyboard/") + QLatin1String(name) + QStringLiteral(".svg");
}

QFont popupFont(int pixelSize) {
    return keyLabelFont(pixelSize);
}

} // namespace

Caption::Caption(QWidget* owner, const QPointF& pos, const QString& text)
    : m_owner(owner), m_pos(pos), m_text(text) {}

QFont Caption::font() {
    return keyLabelFont(20);
}

void Caption::setText(const QString& text) {
    m_text = text;
    m_owner->update();
}

// Measured afresh on each call, so the box follows the text after a change without any stored
// width.
QRectF Caption::rect() const {
    const QFontMetricsF fm(font());
    return QRectF(m_pos, QSizeF(fm.horizontalAdvance(m_text), fm.height()));
}

InputArea::InputArea(QWidget* owner)
    : fieldName(owner, QPointF(30, 10), QStringLiteral("Input Field Name")) {
    auto* echo = new QPlainTextEdit(owner);
    echo->setObjectName(QStringLiteral("targetField"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(32);
    echo->setFont(font);
    echo->setFrameShape(QFrame::NoFrame);
    echo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    echo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    echo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    echo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    echo->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; color: black; }"));
    echo->document()->setDocumentMargin(2);
    echo->setPlainText(QStringLiteral("Input Field"));
    preventSoftKeyboard(echo);
    targetField = echo;
    // Matches the starting sizes of the two backgrounds and gives the echo field its first
    // geometry. It has to come after targetField is set, since setWidth uses that pointer.
    setWidth(100);
}

// Every inset stays 10 pixels a side: at a width of 840 the field runs from 10 to 830 and the echo
// field from 20 to 820.
void InputArea::setWidth(qreal w) {
    bg.setWidth(w);
    fieldBg.setWidth(w - 20);
    targetField->setGeometry(20, 60, int(std::lround(w - 40)), 120);
}

void InputArea::paint(QPainter& p) const {
    QLinearGradient g(bg.topLeft(), bg.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xCC, 0xCC, 0xCC));
    p.fillRect(bg, g);
    p.fillRect(QRectF(bg.left(), bg.top(), bg.width(), 1), QColor(0x33, 0x33, 0x33));

    p.setPen(Qt::black);
    p.setFont(Caption::font());
    p.drawText(fieldName.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               fieldName.text());

    p.fillRect(fieldBg, Qt::white);
    // A soft inner shadow along the edges that face away from the light.
    for (int i = 0; i < 4; ++i) {
        // The alpha falls from 60 through 45 and 30 to 15, one pixel line at a time, along the top
        // and left edges.
        const QColor shade(0, 0, 0, 60 - i * 15);
        p.fillRect(QRectF(fieldBg.left(), fieldBg.top() + i, fieldBg.width(), 1), shade);
        p.fillRect(QRectF(fieldBg.left() + i, fieldBg.top(), 1, fieldBg.height()), shade);
    }
}

KeyPopup::KeyPopup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keypopup"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The one-pixel outline is centred on a box from 0.5 to 90.5, so it covers 0 to 91 and needs
    // the extra pixel.
    resize(int(Size) + 1, int(Size) + 1);
    hide();
}

void KeyPopup::setText(const QString& text) {
    m_text = text;
    update();
}

void KeyPopup::setPosition(const QPointF& p) {
    m_position = p;
    move(int(std::lround(p.x())), int(std::lround(p.y())));
}

void KeyPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, Size, Size);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 5, 5);
    // A word such as "ALT" is shrunk until it fits the square.
    int size = 48;
    // The text may be 82 pixels wide, leaving 4 on each side. The size stops at 12 even if the
    // text is still wider, so the loop ends for any text.
    while (size > 12 && QFontMetricsF(popupFont(size)).horizontalAdvance(m_text) > Size - 8)
        size -= 2;
    p.setFont(popupFont(size));
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

QRectF KeyBoardUI::KeyRow::drawnRect() const {
    // Starts as a null rectangle, which united() ignores; the row's origin is therefore not drawn
    // into the union. A row without keys gives width 0.
    QRectF r;
    for (const auto& k : keys)
        r = r.united(k->drawnRect().translated(k->pos()));
    return r;
}

qreal KeyBoardUI::KeyHolder::drawnHeight() const {
    QRectF r;
    for (const KeyRow& row : rows)
        r = r.united(row.drawnRect().translated(row.pos));
    return r.height();
}

// The resources are registered in the initializer of m_closeIcon because it is the first icon
// member to be constructed, and each icon loads its picture as it is made. The header keys and the
// preview must exist before build(), which positions the former and raises the latter. No stage is
// set yet, so this first build uses the design width.
KeyBoardUI::KeyBoardUI(Timers& timers, DeviceLayer* vibrator, QWidget* parent)
    : QWidget(parent), inputArea(this), m_timers(timers), m_vibrator(vibrator),
      m_currentType(KeyBoardTypes::ALPHABETS_LOWER),
      m_closeIcon((initKeyboardResources(), icon("close"))), m_shiftIcon(icon("shift")),
      m_deleteIcon(icon("delete")), m_spaceIcon(icon("space")), m_tabIcon(icon("tab")),
      m_enterIcon(icon("enter")), m_logo(icon("logo")) {
    setObjectName(QStringLiteral("KeyBoardUI"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_close = std::make_unique<DarkKey>(kBack, 35, kHeaderKeyHeight, &m_closeIcon);
    m_paste = std::make_unique<DarkKey>(kPaste, 70, kHeaderKeyHeight);
    m_keypopup = new KeyPopup(this);
    build();
}

KeyBoardUI::~KeyBoardUI() {
    // The timer callbacks capture this, so none may fire once the view is gone. The timers object
    // has to outlive the view.
    if (m_popupTimer != 0)
        m_timers.stop(m_popupTimer);
    for (quint32 h : std::as_const(m_pending))
        m_timers.stop(h);
}

qreal KeyBoardUI::stageWidth() const {
    // The QPointer also turns null when the stage is destroyed, so the view falls back to the
    // design width then.
    if (_stage == nullptr)
        return ui::Stage::DesignWidth;
    return _stage->designScene()->sceneRect().width();
}

void KeyBoardUI::build(const QString& layout) {
    if (KeyBoardTypes::isLayout(layout))
        m_currentType = layout;
    // The pressed key may be one of those about to be destroyed by the next line; keeping the
    // pointer would leave it dangling.
    m_pressed = nullptr;
    m_keyholder.rows.clear();

    const qreal stage = stageWidth();
    // On a stage 1240 wide the factor is 1200 / 800 = 1.5, so an 80-unit key becomes 120 pixels
    // wide. Heights are used as they are, without the factor.
    const qreal f = (stage - 40) / kDesignUnits;
    qreal top = 0;
    for (const KeyRowSpec& spec : KeyBoardTypes::layout(m_currentType)) {
        KeyRow row;
        qreal x = 0;
        qreal lastHeight = 0;
        for (const KeySpec& k : spec) {
            const qreal width = std::trunc(k.w * f);
            const KeyIcon* picture = nullptr;
            if (k.c == kDel)
                picture = &m_deleteIcon;
            else if (k.c == kShift)
                picture = &m_shiftIcon;
            else if (k.c == kSpace)
                picture = &m_spaceIcon;
            else if (k.c == kTab)
                picture = &m_tabIcon;
            else if (k.c == kEnter)
                picture = &m_enterIcon;
            auto key = KeyFactory::getKey(k.c, width, k.h, k.t, picture, m_vibrator);
            // The layout keys stand one pixel in from the edge without moving the rest.
            const bool inset = k.c == kNumbers || k.c == kLetters;
            key->setPos(QPointF(inset ? 1 : x, 0));
            // Advances by the drawn width, not the face width, so a label or icon that overhangs
            // its key widens the step. A key drawn 120 wide at 0 puts the next one at 123.
            x = std::trunc(x + key->drawnWidth() + kKeyGap);
            lastHeight = k.h;
            row.keys.push_back(std::move(key));
        }
        // Needs the finished row, since centring depends on the union of its keys.
        row.pos = QPointF(stage / 2 - row.drawnRect().width() / 2, top);
        // The last key's height stands for the whole row, so keys in one row should share a
        // height. Rows of 80 start at 0, 90, 180 and 270.
        top += lastHeight + kRowGap;
        m_keyholder.rows.push_back(std::move(row));
    }
    m_keyholder.y = InputArea::Height + BlockGap;
    // Four rows of 80 with three gaps of 10 make 350 if nothing overhangs; with 20 above and
    // below, the black block is 390 high and ends at 590.
    m_bg = QRectF(0, InputArea::Height, stage, m_keyholder.drawnHeight() + 2 * BlockGap);

    inputArea.setWidth(stage);
    m_close->setPos(QPointF(stage - m_close->drawnWidth() - kHeaderKeyMargin, 0));
    // Placed from the close key's left edge, so the close key has to be positioned first.
    m_paste->setPos(QPointF(m_close->pos().x() - m_paste->drawnWidth() - kHeaderKeyMargin, 0));
    m_keypopup->raise();
    resize(int(std::ceil(stage)), int(std::ceil(m_bg.bottom())));
    update();
}

ui::StageItem* KeyBoardUI::placeOnStage() {
    if (_stage == nullptr)
        return nullptr;
    ui::StageItem* item = ui::itemOf(this);
    if (item == nullptr)
        item = _stage->add(this);
    else
        item->raiseToTop();
    // Rebuilt on every call, as the stage or its width may differ from what the last build used.
    build();
    return item;
}

void KeyBoardUI::changeLayout(const QString& kid) {
    if (kid == kNumbers) {
        build(KeyBoardTypes::NUMERIC);
    } else if (kid == kAlt) {
        build(KeyBoardTypes::NUMERIC_ALT);
    } else if (kid == kLetters) {
        build(KeyBoardTypes::ALPHABETS_LOWER);
    } else if (kid == kShift) {
        // Any layout other than lower case leads back to lower case, so shift works as a toggle
        // and not as a one-letter shift.
        build(m_currentType == KeyBoardTypes::ALPHABETS_LOWER ? KeyBoardTypes::ALPHABETS_UPPER
                                                              : KeyBoardTypes::ALPHABETS_LOWER);
    } else {
        // Every text not handled above ends here, including function keys such as "{del}" and
        // "enter" and the header's "paste".
        Q_EMIT keyBoardEvent(KeyBoardEvent(KeyBoardEvent::UPDATE, kid));
    }
}

// Searches the block alone, not the header keys. The pointer is good only until the next build.
const IKey* KeyBoardUI::findKey(const QString& kid) const {
    for (const KeyRow& row : m_keyholder.rows) {
        for (const auto& k : row.keys) {
            if (k->kid() == kid)
                return k.get();
        }
    }
    return nullptr;
}

QPointF KeyBoardUI::originOf(const KeyRow& row) const {
    return QPointF(row.pos.x(), m_keyholder.y + row.pos.y());
}

// Keys are told apart by address, not by text. A key that belongs to neither the header nor the
// current block gives a null rectangle.
QRectF KeyBoardUI::rectInView(const IKey& key) const {
    if (&key == m_close.get() || &key == m_paste.get())
        return key.drawnRect().translated(key.pos());
    for (const KeyRow& row : m_keyholder.rows) {
        for (const auto& k : row.keys) {
            if (k.get() == &key)
                return key.drawnRect().translated(originOf(row) + key.pos());
        }
    }
    return QRectF();
}

// Header keys are tried first, then the rows from the top; where drawn boxes overlap, the first
// match wins. The row is set only for block keys, and the result must not outlive a rebuild.
KeyBoardUI::Hit KeyBoardUI::hitAt(const QPointF& p) const {
    if (m_close->hitTest(p - m_close->pos()))
        return {Where::Close, m_close.get(), nullptr};
    if (m_paste->hitTest(p - m_paste->pos()))
        return {Where::Paste, m_paste.get(), nullptr};
    for (const KeyRow& row : m_keyholder.rows) {
        const QPointF origin = originOf(row);
        for (const auto& k : row.keys) {
            if (k->hitTest(p - origin - k->pos()))
                return {Where::Block, k.get(), &row};
        }
    }
    return {};
}

void KeyBoardUI::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Painted first, because the header, the logo and the keys go over it.
    p.fillRect(m_bg, Qt::black);
    inputArea.paint(p);
    if (m_logo.isValid())
        m_logo.paint(p, QRectF(kLogoPos, m_logo.size()));
    for (const IKey* k : {m_close.get(), m_paste.get()}) {
        p.save();
        p.translate(k->pos());
        k->paint(p);
        p.restore();
    }
    for (const KeyRow& row : m_keyholder.rows) {
        const QPointF origin = originOf(row);
        for (const auto& k : row.keys) {
            p.save();
            p.translate(origin + k->pos());
            k->paint(p);
            p.restore();
        }
    }
}

void KeyBoardUI::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(event->position());
    if (hit.key == nullptr)
        return;
    m_pressed = hit.key;
    hit.key->press();
    if (hit.where == Where::Block)
        handlDEvent(*hit.key, *hit.row);
    update();
}

void KeyBoardUI::mouseMoveEvent(QMouseEvent* event) {
    const Hit hit = hitAt(event->position());
    setCursor(hit.key != nullptr ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The pressed face goes once the pointer leaves its key.
    if (m_pressed != nullptr && hit.key != m_pressed) {
        m_pressed->unpress();
        m_pressed = nullptr;
        update();
    }
}

void KeyBoardUI::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pressed != nullptr) {
        m_pressed->unpress();
        m_pressed = nullptr;
        update();
    }
    // The key under the pointer acts, whichever key the press began on.
    const Hit hit = hitAt(event->position());
    // Block keys and paste go through the timer, while close emits its signal at once.
    switch (hit.where) {
    case Where::Block:
        handlEvent(hit.key->kid());
        break;
    case Where::Paste:
        paste();
        break;
    case Where::Close:
        deactivate();
        break;
    case Where::Nowhere:
        break;
    }
}

void KeyBoardUI::handlDEvent(const IKey& key, const KeyRow& row) {
    static const QStringList silent{kDel, kShift, kSpace, kTab, kEnter, kLetters, kNumbers};
    if (silent.contains(key.kid()))
        return;
    m_keypopup->setText(key.kid());
    // Its lower edge meets the key's upper edge, centred over the key but never left of the view.
    const QPointF origin = originOf(row);
    // For a key in the top row, whose upper edge is at 220, the preview starts at 130 and so
    // covers part of the header.
    const qreal y = origin.y() + key.pos().y() - KeyPopup::Size;
    const qreal x = origin.x() + key.pos().x() + key.drawnWidth() / 2 - KeyPopup::Size / 2;
    m_keypopup->setPosition(QPointF(std::max<qreal>(0, x), y));
    m_keypopup->show();
    m_keypopup->raise();
    // Without this, the timer of an earlier key would hide the new preview before its 200 ms are
    // up. Zero means that no timer is running.
    if (m_popupTimer != 0)
        m_timers.stop(m_popupTimer);
    m_popupTimer = m_timers.startOneShot(kPopupMs, [this] {
        m_popupTimer = 0;
        m_keypopup->hide();
    });
}

void KeyBoardUI::later(const QString& kid) {
    // After the release has run its course, so a layout switch never removes the key whose
    // event is being handled.
    auto handle = std::make_shared<quint32>(0);
    *handle = m_timers.startOneShot(kReleaseDelayMs, [this, kid, handle] {
        // The callback is made before its handle is known, so both sides share a cell that is
        // filled in once the timer has started. The handle leaves the set before the key acts, so
        // the set holds only timers still to fire; quick releases can leave several in it.
        m_pending.remove(*handle);
        changeLayout(kid);
    });
    m_pending.insert(*handle);
}

void KeyBoardUI::handlEvent(const QString& kid) {
    later(kid);
}

void KeyBoardUI::paste() {
    later(kPaste);
}

void KeyBoardUI::deactivate() {
    Q_EMIT closeRequested();
}

} // namespace ozlet
