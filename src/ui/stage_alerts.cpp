/*
 * Builds modal dialogs as full-stage overlay widgets and keeps them in a stack. alert and pickList
 * lay out a card and its buttons, then place puts the overlay on the stage, gives it an id and
 * records it in m_open and m_order, where the last id is the top dialog. Buttons, closeTop and
 * dismiss all close through take, which drops the record, hides the item and moves the focus; a
 * callback runs only after that, so it sees the stack without its dialog and can open another. An
 * event filter on the stage brings the focus back to the top dialog before a key is delivered.
 */
#include "ui/stage_alerts.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "ui/button.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_format.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

constexpr int BoxX = 30;
constexpr int BoxW = 420;
constexpr int Pad = 24;
constexpr int TitleH = 64;
constexpr int ButtonH = 64;
constexpr int RowH = 72;
constexpr int MaxBodyH = 460;

// The shade over the whole stage with a white card on it. Touches on the shade stop there. The
// keyboard stays inside: Tab and the arrow keys walk the dialog's buttons (or rows), the one
// with the focus shows its ring and takes Space and Enter, and Escape closes the dialog.
class Overlay : public QWidget {
public:
    Overlay() {
        setAttribute(Qt::WA_TranslucentBackground);
        // The overlay takes no focus itself; its buttons do, and keys they leave unhandled travel
        // up to keyPressEvent here.
        setFocusPolicy(Qt::NoFocus);
        resize(ui::Stage::DesignWidth, ui::Stage::DesignHeight);
    }
    // In overlay coordinates, which are also the stage's design coordinates, since the overlay has
    // the design size and is added at 0, 0.
    QRect card;
    // The buttons the keyboard walks, in order, and the one it starts on.
    QList<QPointer<ui::Button>> keys;
    int current = 0;
    // Set by pickList so that focusKey can scroll a row into view. An alert leaves it null because
    // its buttons stand outside the scroll area.
    QScrollArea* area = nullptr;
    std::function<void()> onEscape;

    // Clamps the index, so the arrow keys stop at the ends: with three keys, 3 becomes 2 and -1
    // becomes 0. A destroyed button reads as null through its QPointer; current has moved by then,
    // but the focus stays.
    void focusKey(int index) {
        if (keys.isEmpty())
            return;
        current = qBound(0, index, int(keys.size()) - 1);
        ui::Button* b = keys.at(current);
        if (b == nullptr)
            return;
        // The Cancel button is not inside the area, so reaching it leaves the rows where they are.
        if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(b))
            area->ensureWidgetVisible(b, 0, 8);
        b->setFocus(Qt::TabFocusReason);
    }
    void focusCurrent() { focusKey(current); }
    // focusWidget() names the child that last asked for focus even when the keyboard is elsewhere,
    // so hasFocus() must confirm it.
    bool holdsFocus() const {
        const QWidget* f = focusWidget();
        return f != nullptr && f->hasFocus() && isAncestorOf(f);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0, 0, 0, 140));
        QPainterPath path;
        path.addRoundedRect(QRectF(card), 14, 14);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 1));
        p.drawLine(card.left(), card.top() + TitleH, card.right(), card.top() + TitleH);
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Tab wraps round where the arrows stop: with three keys, going back from 0 gives (0 + 2) % 3
    // = 2. Returning true even without keys tells Qt the move is done, so the focus does not leave
    // the dialog.
    bool focusNextPrevChild(bool next) override {
        if (!keys.isEmpty()) {
            const int n = int(keys.size());
            focusKey((current + (next ? 1 : n - 1)) % n);
        }
        return true;
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            focusKey(current - 1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            focusKey(current + 1);
            break;
        case Qt::Key_Home:
            focusKey(0);
            break;
        case Qt::Key_End:
            focusKey(int(keys.size()) - 1);
            break;
        case Qt::Key_Escape:
            // The handler may close this dialog, but take only schedules the deletion, so the
            // event can still be accepted afterwards.
            if (onEscape)
                onEscape();
            break;
        default:
            // Nothing typed reaches the screens behind the dialog.
            break;
        }
        event->accept();
    }
};

// Null for a null item, an item without a widget or a widget of another type, so callers need one
// check.
Overlay* overlayOf(ui::StageItem* item) {
    return item == nullptr ? nullptr : dynamic_cast<Overlay*>(item->widget());
}

ui::Button* dialogButton(QWidget* parent, const QString& name, const QString& caption,
                         QColor plate) {
    auto* b = new ui::Button(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setFormat(ui::arialFormat(22, true, Qt::white));
    b->setTint(plate);
    return b;
}

// The dialog walks its rows with the arrow keys and scrolls to the one it reaches, so the area
// leaves those keys to it.
class RowScroller : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

// Scrolls only when the content is taller than the room it gets.
QScrollArea* scroller(QWidget* parent, QWidget* content, int room) {
    // The content must already have its final size: the scroll bar policy is chosen from its
    // height, and the area will not resize it. The area becomes the owner of the content.
    auto* area = new RowScroller(parent);
    area->setVerticalScrollBarPolicy(content->height() > room ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->setWidgetResizable(false);
    area->setAttribute(Qt::WA_TranslucentBackground);
    area->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the content's background filling on.
    content->setAutoFillBackground(false);
    return area;
}

} // namespace

StageAlerts::StageAlerts(ui::Stage& stage, QObject* parent) : QObject(parent), m_stage(stage) {
    // Filtering the stage lets eventFilter fix the focus before the stage handles the key.
    m_stage.installEventFilter(this);
}

// Dialogs still open are removed without running their close callbacks. An item already destroyed
// reads as null here.
StageAlerts::~StageAlerts() {
    for (const Open& o : std::as_const(m_open)) {
        if (o.item != nullptr)
            o.item->deleteLater();
    }
}

// The body takes its text's height, from 30 up to MaxBodyH, and scrolls beyond that. The button
// handlers are connected after place because they capture the id it returns.
int StageAlerts::alert(Alert a) {
    auto* overlay = new Overlay;
    overlay->setObjectName(QStringLiteral("alertDialog"));
    const int innerW = BoxW - 2 * Pad;

    auto* title = new ui::Label(overlay);
    title->setObjectName(QStringLiteral("alertTitle"));
    title->setFormat(ui::arialFormat(24, true, ui::TitleNavy));
    title->setWordWrap(false);
    title->setText(a.title);

    auto* text = new ui::Label;
    text->setObjectName(QStringLiteral("alertText"));
    text->setFormat(ui::arialFormat(20, false, ui::BodyGrey, Qt::AlignLeft | Qt::AlignTop));
    text->setWordWrap(true);
    if (a.html) {
        text->setHtml(a.text);
        text->setOpenExternalLinks(false);
    } else {
        text->setText(a.text);
    }
    const int textH = qMax(30, text->heightForWidth(innerW));
    text->resize(innerW, textH);
    const int bodyH = qMin(textH, MaxBodyH);
    auto* area = scroller(overlay, text, bodyH);
    area->setObjectName(QStringLiteral("alertScroll"));

    // The fixed parts add up to 200, so a body of 100 gives a card of 300, and the tallest card is
    // 660.
    const int boxH = TitleH + Pad + bodyH + Pad + ButtonH + Pad;
    const int boxY = (ui::Stage::DesignHeight - boxH) / 2;
    overlay->card = QRect(BoxX, boxY, BoxW, boxH);
    title->setGeometry(BoxX + Pad, boxY, innerW, TitleH);
    area->setGeometry(BoxX + Pad, boxY + TitleH + Pad, innerW, bodyH);

    const bool two = !a.secondLabel.isEmpty();
    const int btnY = boxY + TitleH + Pad + bodyH + Pad;
    // With innerW at 372, two buttons get (372 - 16) / 2 = 178 each: the second one starts at x 54
    // and Ok at 54 + 178 + 16 = 248. A lone Ok takes the full 372.
    const int btnW = two ? (innerW - 16) / 2 : innerW;
    auto* ok = dialogButton(overlay, QStringLiteral("alertOk"), a.okLabel, ui::BrandBlue);
    ok->setGeometry(BoxX + Pad + (two ? btnW + 16 : 0), btnY, btnW, ButtonH);
    ui::Button* second = nullptr;
    if (two) {
        second = dialogButton(overlay, QStringLiteral("alertSecond"), a.secondLabel, ui::PlateGrey);
        second->setGeometry(BoxX + Pad, btnY, btnW, ButtonH);
    }

    // Left to right as they stand; the keyboard starts on Ok.
    if (second != nullptr)
        overlay->keys.append(second);
    overlay->keys.append(ok);
    overlay->current = int(overlay->keys.size()) - 1;
    const int id = place(overlay, std::move(a.onClosed));
    connect(ok, &ui::Button::clicked, this, [this, id, onOk = std::move(a.onOk)] {
        // The button outlives the close until its deferred deletion, so a further click must find
        // the id gone and do nothing.
        if (!m_open.contains(id))
            return;
        // The close callback that take returns is dropped on purpose of the flow: a button press
        // runs its own callback in place of onClosed.
        take(id);
        if (onOk)
            onOk();
    });
    if (second != nullptr) {
        connect(second, &ui::Button::clicked, this, [this, id, onSecond = std::move(a.onSecond)] {
            if (!m_open.contains(id))
                return;
            take(id);
            if (onSecond)
                onSecond();
        });
    }
    // Comes after place, which has to note the previous focus before this moves it.
    overlay->focusCurrent();
    return id;
}

// Reports one outcome through onChosen: the row's index, or nullopt for Cancel, Escape and
// closeTop. dismiss closes the list without reporting.
int StageAlerts::pickList(PickList list) {
    auto* overlay = new Overlay;
    overlay->setObjectName(QStringLiteral("pickListDialog"));
    const int innerW = BoxW - 2 * Pad;

    auto* title = new ui::Label(overlay);
    title->setObjectName(QStringLiteral("pickTitle"));
    title->setFormat(ui::arialFormat(24, true, ui::TitleNavy));
    title->setWordWrap(false);
    title->setText(list.title);

    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("pickRows"));
    // An empty list still reserves the height of one row, which keeps the content from having no
    // height.
    const int rowsH = qMax(1, int(list.rows.size())) * RowH;
    rows->resize(innerW, rowsH);
    QList<ui::Button*> rowButtons;
    for (int i = 0; i < list.rows.size(); ++i) {
        auto* row = new ui::Button(rows);
        row->setObjectName(QStringLiteral("pickRow%1").arg(i));
        row->setCaption(list.rows.at(i));
        row->setFormat(ui::arialFormat(22, false, QColor(0x22, 0x22, 0x22)));
        row->setTint(QColor(0xF0, 0xF4, 0xF8));
        // Rows are 64 high with a gap of 8 between them: row 1 covers 76 to 140 and row 2 starts
        // at 148.
        row->setGeometry(0, i * RowH + 4, innerW, RowH - 8);
        rowButtons.append(row);
    }
    // Six rows need 432 and fit under the 460 limit; seven need 504 and scroll.
    const int bodyH = qMin(rowsH, MaxBodyH);
    auto* area = scroller(overlay, rows, bodyH);
    area->setObjectName(QStringLiteral("pickScroll"));

    const int boxH = TitleH + Pad + bodyH + Pad + ButtonH + Pad;
    const int boxY = (ui::Stage::DesignHeight - boxH) / 2;
    overlay->card = QRect(BoxX, boxY, BoxW, boxH);
    title->setGeometry(BoxX + Pad, boxY, innerW, TitleH);
    area->setGeometry(BoxX + Pad, boxY + TitleH + Pad, innerW, bodyH);
    auto* cancel =
        dialogButton(overlay, QStringLiteral("pickCancel"), list.cancelLabel, ui::PlateGrey);
    cancel->setGeometry(BoxX + Pad, boxY + TitleH + Pad + bodyH + Pad, innerW, ButtonH);

    // Shared because the close callback, each row and Cancel need the same function, and
    // std::function requires its captures to be copyable.
    auto chosen =
        std::make_shared<std::function<void(std::optional<int>)>>(std::move(list.onChosen));
    const int id = place(overlay, [chosen] {
        if (*chosen)
            (*chosen)(std::nullopt);
    });
    for (ui::Button* row : std::as_const(rowButtons))
        overlay->keys.append(row);
    overlay->keys.append(cancel);
    // Must be set before focusKey runs, or the focused row would not be scrolled into view.
    overlay->area = area;
    for (int i = 0; i < rowButtons.size(); ++i) {
        connect(rowButtons.at(i), &ui::Button::clicked, this, [this, id, i, chosen] {
            if (!m_open.contains(id))
                return;
            take(id);
            if (*chosen)
                (*chosen)(i);
        });
    }
    connect(cancel, &ui::Button::clicked, this, [this, id, chosen] {
        if (!m_open.contains(id))
            return;
        take(id);
        if (*chosen)
            (*chosen)(std::nullopt);
    });
    // With an empty list, key 0 is Cancel.
    overlay->focusKey(0);
    return id;
}

// The overlay must be an Overlay, as the static_cast below relies on it. Ids start at 1, which
// leaves 0 free for topId to mean that nothing is open.
int StageAlerts::place(QWidget* overlay, std::function<void()> onClosed) {
    // Noted for the first dialog only; a later one would record a button of the dialog beneath it,
    // which may be gone when the focus is to be restored.
    if (m_open.isEmpty())
        m_focusBefore = focusedOnStage();
    ui::StageItem* item = m_stage.add(overlay, 0, 0);
    item->setZValue(m_stage.nextOverlayZ());
    const int id = ++m_lastId;
    m_open.insert(id, Open{item, std::move(onClosed)});
    m_order.append(id);
    static_cast<Overlay*>(overlay)->onEscape = [this, id] {
        // A dialog covered by another one ignores its Escape, since closeTop would close the wrong
        // one.
        if (topId() == id)
            closeTop();
    };
    return id;
}

// Does not run the callback but returns it: closeTop calls it, while dismiss and the button
// handlers drop it. An unknown or already closed id gives an empty function and changes nothing.
std::function<void()> StageAlerts::take(int id) {
    auto it = m_open.find(id);
    if (it == m_open.end())
        return {};
    // Moved out first, since erase destroys the stored entry.
    Open o = std::move(it.value());
    m_open.erase(it);
    m_order.removeAll(id);
    if (o.item != nullptr) {
        o.item->hide();
        // The click that closes it is still being delivered to one of its buttons.
        o.item->deleteLater();
    }
    // The keyboard goes back to the dialog below, or to where it was before the first one.
    if (Overlay* below = overlayOf(m_open.value(topId()).item)) {
        below->focusCurrent();
    } else if (m_open.isEmpty()) {
        // The member is cleared before setFocus because focus handlers may open a dialog, which
        // records a new m_focusBefore that must survive.
        QPointer<QWidget> before = m_focusBefore;
        m_focusBefore.clear();
        if (before != nullptr && before->isVisible())
            before->setFocus(Qt::OtherFocusReason);
    }
    return std::move(o.onClosed);
}

// The scene knows only the proxy item with the focus; the widget inside it is asked for the child
// that holds it, with the embedded widget itself as the fallback.
QWidget* StageAlerts::focusedOnStage() const {
    auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(m_stage.designScene()->focusItem());
    if (proxy == nullptr || proxy->widget() == nullptr)
        return nullptr;
    QWidget* w = proxy->widget()->focusWidget();
    return w != nullptr ? w : proxy->widget();
}

bool StageAlerts::eventFilter(QObject* watched, QEvent* event) {
    // While a dialog is open, keys go to it whatever had the focus before (a click on the
    // window, another dialog closing).
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        // With nothing open, topId() is 0, the lookup yields a default Open with a null item, and
        // top is null.
        Overlay* top = overlayOf(m_open.value(topId()).item);
        if (top != nullptr && !top->holdsFocus())
            top->focusCurrent();
    }
    // The event is not consumed, so the same key goes on to the button that has just received the
    // focus.
    return QObject::eventFilter(watched, event);
}

// Returns false when no dialog is open, so the caller can tell whether the request was used up.
bool StageAlerts::closeTop() {
    const int id = topId();
    if (id == 0)
        return false;
    if (auto onClosed = take(id))
        onClosed();
    return true;
}

void StageAlerts::dismiss(int id) {
    take(id);
}

QWidget* StageAlerts::dialog(int id) const {
    auto it = m_open.find(id);
    if (it == m_open.end() || it->item == nullptr)
        return nullptr;
    return it->item->widget();
}

int StageAlerts::topId() const {
    return m_order.isEmpty() ? 0 : m_order.last();
}

} // namespace ozlet
