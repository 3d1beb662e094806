/*
 * Scrolls a column of rows, making row objects just around the view, and turns mouse events into
 * drags, flings, clicks and holds. A press picks a row and opens a drag; moves shift m_contentY;
 * the end of the drag goes to the row first and then starts the fling. Painting brings the set of
 * row objects up to date before it draws them, with the bar on top. Row handlers may end the list
 * while it is calling them, so removed rows are parked instead of deleted at once.
 */
#include "widgets/scroll_list_base.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "ui/stage.h"

namespace ozlet {

namespace {

constexpr int BarFadeMs = 500;
constexpr int WheelRestMs = 500;
// Age the older velocity sample must pass before mouseMoveHandler shifts the samples.
constexpr int SampleMs = 50;
// How far a mouse may wander between press and release and still count as a click.
constexpr double ClickSlop = 5;
constexpr double BarWidth = 4;
constexpr double BarInset = 5;
constexpr double BarRadius = 3;
// Rows kept beyond either edge of the view, so a short move needs no new row.
constexpr int MarginRows = 4;
const QColor BarColor(0x33, 0x33, 0x33);

} // namespace

// A row height below 1 is raised to 1, because rowAt and paintEvent divide by it.
ScrollListBase::ScrollListBase(Clock& clock, Timers& timers, int w, int h, int itemh,
                               const RecordList& records, ListParams params)
    : bounds(0, 0, w, h), _w(w), _h(h), _itemh(std::max(1, itemh)), _scdp(records), m_clock(clock),
      m_timers(timers), m_params(params), m_fling(clock, timers), m_barFade(clock, timers) {
    resize(w, h);
}

ScrollListBase::~ScrollListBase() {
    // The rows hear leaveWindow here while the base's members still exist; the derived part of the
    // list is already gone.
    destroy();
}

void ScrollListBase::placeIn(QWidget* panel, int x, int y) {
    setParent(panel);
    move(x, y);
    show();
}

void ScrollListBase::takeOut() {
    hide();
    setParent(nullptr);
}

bool ScrollListBase::event(QEvent* event) {
    // Only a real parent builds the list; the null parent set by takeOut also raises this event.
    if (event->type() == QEvent::ParentChange && parentWidget() != nullptr)
        init();
    return QWidget::event(event);
}

void ScrollListBase::init() {
    // A list placed again keeps its rows and position, and a destroyed one is not rebuilt.
    if (m_built || m_destroyed)
        return;
    setupList();
}

void ScrollListBase::setupList() {
    // Set first: rowCount, and with it contentHeight below, is 0 until the list counts as built.
    m_built = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_rows.resize(size_t(_scdp.length()));
    // The content position at the very bottom: 10 rows of 50 in a height of 300 give -200. It is
    // positive when the rows do not fill the view.
    listEndY = _h - contentHeight();
    createScrollBar();
    update();
}

void ScrollListBase::createScrollBar() {
    m_barY = 0;
    m_barDrawnHeight = 0;
    if (contentHeight() > _h) {
        // The bar takes the share of the height that the view takes of the content: 300 of 500
        // gives 180, leaving 120 to travel.
        scrollBarHeight = double(_h) * _h / contentHeight();
        m_barDrawnHeight = scrollBarHeight;
        m_barAlpha = 0;
    }
    barMaxDistance = _h - m_barDrawnHeight;
}

// Fills the slot on demand, from a row kept by redraw if its record matches, else from createRow.
// It is const for callers, so the slots are mutable.
ScrollListRow* ScrollListBase::row(int index) const {
    if (index < 0 || index >= rowCount())
        return nullptr;
    std::unique_ptr<ScrollListRow>& slot = m_rows[size_t(index)];
    if (slot)
        return slot.get();
    const Record& record = _scdp.rows().at(index);
    const auto kept = m_reusable.find(record.identity());
    if (record.identity() != nullptr && kept != m_reusable.end()) {
        slot = std::move(kept->second);
        m_reusable.erase(kept);
        // The same record may stand at another index after a redraw.
        slot->setIndex(index);
    } else {
        slot = const_cast<ScrollListBase*>(this)->createRow(index, record);
        ++m_made;
    }
    const_cast<ScrollListBase*>(this)->rowPlaced(*slot, record);
    return slot.get();
}

ScrollListRow* ScrollListBase::madeRow(int index) const {
    if (index < 0 || index >= rowCount())
        return nullptr;
    return m_rows[size_t(index)].get();
}

int ScrollListBase::liveRows() const {
    // Counts placed rows and those waiting for reuse, but not the ones parked in m_dropped or
    // m_released.
    int n = int(m_reusable.size());
    for (const auto& r : m_rows)
        n += r ? 1 : 0;
    return n;
}

// These two are raw pointers to rows; dropping such a row while scrolling would leave them
// dangling.
bool ScrollListBase::inUse(const ScrollListRow* r) const {
    return r == m_pressedRow || r == selectedButton;
}

void ScrollListBase::retire(std::unique_ptr<ScrollListRow> r) {
    r->leaveWindow();
    m_dropped.push_back(std::move(r));
}

// With a height of 300, rows of 50 and the content at -500, the view spans rows 10 to 16 and rows
// 6 to 20 are kept. Leftover reusable rows go last, since row() draws on them.
void ScrollListBase::keepRows(int first, int last) {
    // Rows dropped last time are surely off the stack by now.
    m_dropped.clear();
    first = std::max(0, first - MarginRows);
    last = std::min(rowCount() - 1, last + MarginRows);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        std::unique_ptr<ScrollListRow>& slot = m_rows[size_t(i)];
        if ((i < first || i > last) && slot && !inUse(slot.get()))
            retire(std::move(slot));
    }
    for (int i = first; i <= last; ++i)
        row(i);
    // Rows of records no longer near the view.
    for (auto& kept : m_reusable)
        retire(std::move(kept.second));
    m_reusable.clear();
}

ScrollListRow* ScrollListBase::rowAt(const QPointF& pos) const {
    if (!m_built || pos.x() < 0 || pos.x() >= _w || pos.y() < 0 || pos.y() >= _h)
        return nullptr;
    // Floor, not truncation: with the content stretched to 30, a point at 10 gives -1 and no row,
    // where truncation would give row 0.
    const double slot = std::floor((pos.y() - m_contentY) / _itemh);
    if (slot < 0 || slot >= rowCount())
        return nullptr;
    return row(int(slot));
}

void ScrollListBase::repaintRow(int index) {
    if (!m_built)
        return;
    const double top = m_contentY + double(index) * _itemh;
    // The two extra pixels cover a fractional position: a row of 50 starting at 10.5 ends at 60.5.
    const QRect slot(0, int(std::floor(top)), _w, _itemh + 2);
    update(slot.intersected(rect()));
}

quint32 ScrollListBase::appMs() const {
    // Only differences of these times count, so wrapping at 32 bits is harmless.
    return quint32(m_clock.nowMs());
}

QPointF ScrollListBase::toWindow(const QPointF& pos) const {
    const QWidget* top = window();
    QPointF p = pos + QPointF(mapTo(top, QPoint(0, 0)));
    if (const ui::StageItem* item = ui::itemOf(top))
        p += item->pos();
    return p;
}

RowPointer ScrollListBase::pointerOn(ScrollListRow* row, const QPointF& pos) const {
    RowPointer pointer;
    pointer.row = row;
    pointer.inRow = pos - QPointF(0, m_contentY + double(row->index()) * _itemh);
    pointer.inWindow = toWindow(pos);
    return pointer;
}

void ScrollListBase::setContentY(double y) {
    if (y == m_contentY)
        return;
    m_contentY = y;
    update();
}

void ScrollListBase::paintEvent(QPaintEvent* event) {
    if (!m_built)
        return;
    // Rows are kept for the whole view, not the dirty area, so repainting one row does not drop
    // the others.
    keepRows(int(std::floor(-m_contentY / _itemh)), int(std::floor((_h - m_contentY) / _itemh)));
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, Qt::white);
    p.setClipRect(dirty);
    const int first = std::max(0, int(std::floor((dirty.top() - m_contentY) / _itemh)));
    // QRect::bottom is the last pixel inside, hence the added 1 for the edge.
    const int last =
        std::min(rowCount() - 1, int(std::floor((dirty.bottom() + 1 - m_contentY) / _itemh)));
    for (int i = first; i <= last; ++i) {
        p.save();
        p.translate(0, m_contentY + double(i) * _itemh);
        row(i)->paint(p);
        p.restore();
    }
    if (m_barDrawnHeight > 0 && m_barAlpha > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(0.8 * m_barAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(BarColor);
        p.drawRoundedRect(QRectF(_w - BarInset, m_barY, BarWidth, m_barDrawnHeight), BarRadius,
                          BarRadius);
    }
}

void ScrollListBase::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_built || m_destroyed || event->button() != Qt::LeftButton)
        return;
    // A press while the last one is still down means its release was lost (the list was
    // hidden under the finger): that press ends here.
    if (m_pointerDown)
        pointerUp(m_lastPointer);
    const QPointF pos = event->position();
    ScrollListRow* target = rowAt(pos);
    // Only a row takes presses; the white below the last row starts nothing.
    if (target == nullptr)
        return;
    m_pointerDown = true;
    m_lastPointer = pos;
    m_pressPos = pos;
    // A desktop click is shorter than any hold; a finger (or a mouse event made from one) is not.
    m_mouseClick = event->source() == Qt::MouseEventNotSynthesized && event->device() != nullptr &&
                   event->device()->type() == QInputDevice::DeviceType::Mouse;
    m_pressedRow = target;
    if (target->listensForPresses())
        target->press(pointerOn(target, pos));
    // The drag begins with the press, so a release without any move still passes through endDrag.
    mouseDownHandler(pos);
}

void ScrollListBase::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_pointerDown)
        return;
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        pointerUp(event->position()); // the release went elsewhere
        return;
    }
    m_lastPointer = event->position();
    const QPointF travel = m_lastPointer - m_pressPos;
    // Once lost, the click stays lost, even if the mouse returns to where it was pressed.
    if (std::abs(travel.x()) >= ClickSlop || std::abs(travel.y()) >= ClickSlop)
        m_mouseClick = false;
    if (m_pressedRow != nullptr && m_lastPointer != m_pressPos)
        m_pressedRow->pointerMoved();
    if (m_dragging)
        mouseMoveHandler(event->position());
}

void ScrollListBase::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (m_pointerDown && event->button() == Qt::LeftButton)
        pointerUp(event->position());
}

void ScrollListBase::pointerUp(const QPointF& pos) {
    m_pointerDown = false;
    m_lastPointer = pos;
    // The drag may be over already, because leaving the list ends it while the button is still
    // down.
    if (m_dragging)
        endDrag(pos);
}

void ScrollListBase::mouseDownHandler(const QPointF& pos) {
    m_fling.stop();
    t1 = t2 = appMs();
    y1 = y2 = m_contentY;
    // The pointer's distance from the content's top. Pressed at 150 with the content at -100 it is
    // 250, so a move to 130 puts the content at -120.
    yOffset = pos.y() - m_contentY;
    yOverlap = std::max(0.0, contentHeight() - _h);
    stopWheelFade();
    m_dragging = true;
    if (m_params.contactList)
        _StartY = qint32(pos.y());
}

void ScrollListBase::mouseMoveHandler(const QPointF& pos) {
    if (m_params.contactList && pos.y() == _StartY)
        return;
    // A fade-out that has only just begun counts as not opaque, so it never runs under the finger.
    if (m_barAlpha < 1 || m_barFadingOut) {
        m_barFade.stop();
        m_barFadingOut = false;
        if (contentHeight() > _h)
            fadeBar(1);
        else
            m_barAlpha = 0;
    }
    const double newY = pos.y() - yOffset;
    if (newY > 0)
        setContentY(newY / 2);
    else if (newY < -yOverlap)
        setContentY((newY - yOverlap) / 2);
    else
        setContentY(newY);
    const quint32 now = appMs();
    // Two samples are held so that the release measures its speed from the older one, not from the
    // last tiny move.
    if (now - t2 > quint32(SampleMs)) {
        y2 = y1;
        t2 = t1;
        y1 = m_contentY;
        t1 = now;
    }
    // Leaving the list counts as a release; later moves then find no drag.
    if (pos.x() < 0 || pos.x() > _w || pos.y() < 0 || pos.y() > _h)
        endDrag(pos);
    updateBar();
}

void ScrollListBase::endDrag(const QPointF& pos) {
    // The pointer is cleared before the handlers run, so a nested call cannot release the row
    // twice.
    if (ScrollListRow* pressed = std::exchange(m_pressedRow, nullptr)) {
        const bool overRow = rowAt(pos) == pressed;
        // A mouse click on a row that holds to select selects it as the hold would have.
        if (std::exchange(m_mouseClick, false) && overRow && touchTimer != 0 &&
            selectedButton == pressed) {
            stopTouchTimer();
            const QPointer<ScrollListBase> alive(this);
            pressed->selectItem();
            if (alive.isNull() || m_destroyed)
                return; // the handler ended the list
        }
        pressed->release(pointerOn(pressed, pos), overRow);
    }
    // The row's handler may have ended the list.
    if (m_dragging)
        mouseUpHandler();
}

void ScrollListBase::mouseUpHandler() {
    m_dragging = false;
    const quint32 elapsed = appMs() - t2;
    // Design pixels per second since the older sample: from -100 to -160 in 60 ms is -1000, then
    // scaled by flingFactor. No elapsed time counts as no speed, which avoids dividing by zero.
    const double velocity =
        elapsed == 0 ? 0 : (m_contentY - y2) / (elapsed / 1000.0) * m_params.flingFactor;
    FlingSettings settings;
    settings.maxOvershoot = _h / 4.0;
    m_fling.start(
        m_contentY, planFling(m_contentY, velocity, -yOverlap, 0, settings),
        [this](double y) {
            setContentY(y);
            updateBar();
        },
        [this] { stoppedMoving(); });
}

void ScrollListBase::stoppedMoving() {
    m_barFade.stop();
    fadeBar(0);
}

void ScrollListBase::fadeBar(double to) {
    // Lets mouseMoveHandler recognise a fade-out whose opacity is still 1.
    m_barFadingOut = to < m_barAlpha;
    m_barFade.start(
        m_barAlpha, {{to, BarFadeMs, QEasingCurve(QEasingCurve::Linear)}},
        [this](double alpha) {
            m_barAlpha = alpha;
            update(QRect(_w - 6, 0, 6, _h));
        },
        [this] { m_barFadingOut = false; });
}

void ScrollListBase::updateBar() {
    if (m_params.contactList)
        yPos = m_contentY;
    // Also keeps listEndY from being 0 in the division below.
    if (contentHeight() <= _h)
        return;
    // With a height of 300 and content of 500, -100 puts the bar at 60 of 120. At -220 it stands
    // at 132 and shrinks to 168, still touching the bottom; stretched to 20 at the top it shrinks
    // from 180 to 170.
    const double y = m_contentY / listEndY * barMaxDistance;
    if (y > barMaxDistance) {
        m_barY = y;
        refreshScrollBar(_h - y);
    } else if (y < 1) {
        m_barY = 0;
        refreshScrollBar(scrollBarHeight - m_contentY / 2);
    } else {
        m_barY = y;
        // Out of a stretch in one move, the bar would otherwise keep its shortened height.
        if (m_barDrawnHeight != scrollBarHeight)
            refreshScrollBar(scrollBarHeight);
    }
    update(QRect(_w - 6, 0, 6, _h));
}

void ScrollListBase::refreshScrollBar(double height) {
    // Too short a bar is refused, and the last drawn height stays.
    if (height <= 4)
        return;
    m_barDrawnHeight = height;
}

void ScrollListBase::startTouchTimer(const RowPointer& press) {
    if (!m_built || m_destroyed)
        return;
    mouseDownY = press.inWindow.y();
    selectedButton = press.row;
    // A timer already running is kept; only the row and the starting height change.
    if (touchTimer == 0)
        touchTimer = m_timers.startRepeating(m_params.holdDelayMs, [this] { onListTimer(); });
}

void ScrollListBase::stopTouchTimer() {
    if (touchTimer != 0)
        m_timers.stop(touchTimer);
    touchTimer = 0;
}

void ScrollListBase::onListTimer() {
    // Stopped first, so it fires once per press and endDrag sees that the hold is spent.
    stopTouchTimer();
    if (!m_built || m_destroyed || parentWidget() == nullptr || selectedButton == nullptr)
        return;
    mouseUpY = toWindow(m_lastPointer).y();
    // Only vertical travel in window coordinates counts: 19 pixels still select, 20 do not.
    if (std::abs(mouseUpY - mouseDownY) < tolerance)
        selectedButton->selectItem(); // may end the list: nothing follows
}

void ScrollListBase::scrollTo(int pos) {
    if (!m_params.contactList || !m_built)
        return;
    if (pos < 0 && pos > _h - contentHeight()) {
        setContentY(pos);
        updateBar();
    }
}

void ScrollListBase::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!m_built || m_destroyed || m_dragging)
        return;
    // Touchpads give pixels; a wheel gives angles, where one notch of 120 moves one row.
    const double step = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                      : event->angleDelta().y() / 120.0 * _itemh;
    if (step == 0)
        return;
    m_fling.stop();
    // The lower bound is capped at 0 because listEndY is positive for a short list, and std::clamp
    // needs its bounds in order.
    setContentY(std::clamp(m_contentY + step, std::min(0.0, listEndY), 0.0));
    showBarForWheel();
    updateBar();
}

void ScrollListBase::showBarForWheel() {
    if (contentHeight() <= _h)
        return;
    m_barFade.stop();
    m_barFadingOut = false;
    m_barAlpha = 1;
    stopWheelFade();
    m_wheelFade = m_timers.startOneShot(WheelRestMs, [this] {
        // The one-shot has run out, so its id is forgotten before anything could try to stop it.
        m_wheelFade = 0;
        stoppedMoving();
    });
}

void ScrollListBase::stopWheelFade() {
    if (m_wheelFade != 0)
        m_timers.stop(m_wheelFade);
    m_wheelFade = 0;
}

// Must run before rows are moved or retired, since it clears the raw pointers to them and stops
// the timers whose callbacks use them.
void ScrollListBase::resetMotion() {
    m_dragging = false;
    m_pointerDown = false;
    m_mouseClick = false;
    m_pressedRow = nullptr;
    m_fling.stop();
    m_barFade.stop();
    m_barFadingOut = false;
    stopWheelFade();
    stopTouchTimer();
    selectedButton = nullptr;
}

void ScrollListBase::redraw(const RecordList& records) {
    if (!m_built) {
        _scdp = records;
        return;
    }
    resetMotion();
    for (auto& r : m_rows) {
        if (!r)
            continue;
        // The identity comes from the old records, which the row's index still refers to; _scdp
        // may be replaced only after this loop.
        const void* id = _scdp.rows().at(r->index()).identity();
        // A row shown pressed, or of a record shown twice, is built again.
        if (id == nullptr || r->tinted() || !r->listensForPresses() || m_reusable.count(id) != 0)
            retire(std::move(r));
        else
            m_reusable.emplace(id, std::move(r));
    }
    _scdp = records;
    m_rows.clear();
    // What a new list starts from.
    mouseDownY = mouseUpY = 0;
    t1 = t2 = 0;
    y1 = y2 = yOverlap = yOffset = 0;
    _StartY = 0;
    m_contentY = 0;
    yPos = std::numeric_limits<double>::quiet_NaN();
    scrollBarHeight = 0;
    m_barAlpha = 0;
    bounds = QRect(0, 0, _w, _h);
    // All slots are empty again; the next paint takes the kept rows back and retires those whose
    // records are not near the view.
    setupList();
    Q_EMIT redrawn();
}

void ScrollListBase::destroy() {
    if (!m_built) {
        // A list destroyed before its first placement must not be built by a later one.
        m_destroyed = true;
        return;
    }
    resetMotion();
    for (auto& r : m_rows) {
        if (!r)
            continue;
        r->leaveWindow();
        m_released.push_back(std::move(r));
    }
    for (auto& kept : m_reusable) {
        kept.second->leaveWindow();
        m_released.push_back(std::move(kept.second));
    }
    m_reusable.clear();
    m_rows.clear();
    bounds = QRect();
    m_barDrawnHeight = 0;
    m_barAlpha = 0;
    m_built = false;
    m_destroyed = true;
    // From here paintEvent draws nothing, so the widget can no longer claim to cover its whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

} // namespace ozlet
