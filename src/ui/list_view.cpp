/*
 * Draws the rows of a RecordList itself and handles scrolling, hovering, tapping and keys without
 * child widgets. Rows are all equally high, so rowAt() and rowRect() convert between points and
 * indexes by arithmetic on m_scroll, in pixels. Three indexes, each -1 for none, mark the pressed,
 * selected and highlighted row; listChanged() brings them and the scroll position back into range
 * after each change of the list. Touch handlers, where set, receive the drag or wheel movement in
 * place of the list's own scrolling.
 */
#include "ui/list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "ui/skin.h"

namespace ozlet::ui {

namespace {

constexpr int kTextInset = 16;
constexpr int kIconInset = 10;
constexpr int kIconGap = 14;
constexpr int kWheelNotch = 120;

} // namespace

ListView::ListView(QWidget* parent) : QWidget(parent) {
    // Neither Tab nor a click gives the list the focus; keys reach it only when the focus is set
    // from code or the events are passed on.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is held, and hovering could not light a
    // row.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 24;
}

ListView::~ListView() {
    unbind();
}

void ListView::bind(RecordList* list, const QString& labelField) {
    unbind();
    m_list = list;
    m_labelField = labelField;
    if (m_list != nullptr)
        m_handle = m_list->bind([this] { listChanged(); });
    listChanged();
}

void ListView::unbind() {
    if (m_list != nullptr && m_handle != 0)
        m_list->unbind(m_handle);
    // Indexes and scroll position mean nothing for another list, so they go together with the
    // binding.
    m_list = nullptr;
    m_handle = 0;
    m_selected = -1;
    m_pressed = -1;
    m_highlight = -1;
    m_scroll = 0;
    update();
}

void ListView::setRowHeight(int height) {
    // At least 1, because rowAt() divides by it. The scroll range depends on the height too, so
    // the position is clamped again.
    m_rowHeight = qMax(1, height);
    setScrollPosition(m_scroll);
    update();
}

void ListView::setSelectedIndex(int index) {
    m_selected = (index >= 0 && index < length()) ? index : -1;
    update();
}

void ListView::setHighlightedIndex(int index) {
    const int next = (index >= 0 && index < length()) ? index : -1;
    // Hovering calls this on every pointer move, so a repaint is asked for only when the row
    // changes.
    if (next == m_highlight)
        return;
    m_highlight = next;
    update();
}

void ListView::setSeparatorColor(const QColor& color) {
    m_separator = color;
    update();
}

Record ListView::selectedItem() const {
    if (m_list == nullptr || m_selected < 0)
        return {};
    return m_list->at(m_selected);
}

void ListView::setFormat(const TextFormat& format) {
    m_format = format;
    update();
}

void ListView::setSkins(const QString& listSkin, const QString& cellSkin) {
    m_listSkin = listSkin;
    m_cellSkin = cellSkin;
    update();
}

void ListView::setCellTint(const QColor& tint) {
    m_cellTint = tint;
    update();
}

void ListView::setRowSkin(const QString& rowSkin) {
    m_rowSkin = rowSkin;
    update();
}

void ListView::setIconField(const QString& field, const QString& pathPattern) {
    m_iconField = field;
    m_iconPattern = pathPattern;
    update();
}

double ListView::maxScrollPosition() const {
    // Ten rows of 60 in a view 400 high can scroll by 200; a list shorter than the view stays at
    // 0.
    return qMax(0.0, double(m_rowHeight) * length() - height());
}

void ListView::setScrollPosition(double position) {
    // NaN would slip through the bounds and spoil every later position, so a value that is not
    // finite becomes 0.
    const double clamped =
        std::isfinite(position) ? qBound(0.0, position, maxScrollPosition()) : 0.0;
    if (clamped == m_scroll)
        return;
    m_scroll = clamped;
    update();
}

void ListView::setTouchHandlers(TouchHandlers handlers) {
    m_handlers = std::move(handlers);
}

int ListView::rowAt(const QPoint& pos) const {
    if (pos.x() < 0 || pos.x() >= width() || pos.y() < 0 || pos.y() >= height())
        return -1;
    // With rows of 60 scrolled by 90, a point at y 40 gives 130 / 60, row 2. The empty space below
    // the last row gives -1.
    const int row = int(std::floor((pos.y() + m_scroll) / m_rowHeight));
    return row >= 0 && row < length() ? row : -1;
}

QRect ListView::rowRect(int index) const {
    return {0, index * m_rowHeight - int(std::lround(m_scroll)), width(), m_rowHeight};
}

void ListView::listChanged() {
    // A changed list keeps the selection only while the row still exists.
    if (m_selected >= length())
        m_selected = -1;
    if (m_highlight >= length())
        m_highlight = -1;
    // The row under the finger may be a different one now, so its press mark is dropped.
    m_pressed = -1;
    setScrollPosition(m_scroll);
    update();
}

void ListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setScrollPosition(m_scroll);
}

void ListView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn at the widget's origin, so the background stays in place while the rows scroll over
    // it.
    if (!m_listSkin.isEmpty())
        p.drawImage(0, 0, renderSkin(m_listSkin, size()));
    if (m_list == nullptr)
        return;
    p.setFont(m_format.qfont());
    p.setPen(m_format.hasColor ? m_format.color : QColor(Qt::black));
    const Qt::Alignment h = m_format.align & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < m_list->length(); ++i) {
        const QRect r = rowRect(i);
        if (r.bottom() < 0)
            continue;
        if (r.top() >= height())
            break;
        // Without a cell skin no row counts as lit, and marked rows keep the ordinary row skin.
        const bool lit =
            (i == m_pressed || i == m_selected || i == m_highlight) && !m_cellSkin.isEmpty();
        const QString& skin = lit ? m_cellSkin : m_rowSkin;
        if (!skin.isEmpty())
            drawSkin(p, r, skin, lit ? m_cellTint : QColor());
        // The line lies on a row's top edge, so the first row has none and lines appear only
        // between rows.
        if (m_separator.isValid() && i > 0)
            p.fillRect(QRect(r.left() + 12, r.top(), r.width() - 24, 1), m_separator);
        const Record row = m_list->at(i);
        int textLeft = kTextInset;
        if (!m_iconField.isEmpty()) {
            // A row of 60 gets an icon of 40 that covers x 10 to 49, and its text starts at 64. A
            // row with an empty icon name keeps the same indent, so the captions line up.
            const int side = qMax(0, m_rowHeight - 2 * kIconInset);
            const QRect icon(r.left() + kIconInset, r.top() + (m_rowHeight - side) / 2, side, side);
            const QString name = row.str(m_iconField);
            if (!name.isEmpty())
                drawSkin(p, icon, m_iconPattern.arg(name));
            textLeft = icon.right() + 1 + kIconGap;
        }
        // Outside text is drawn as it is: no markup, no mnemonics.
        p.drawText(r.adjusted(textLeft, 0, -kTextInset, 0),
                   (h ? h : Qt::AlignLeft) | Qt::AlignVCenter, row.str(m_labelField));
    }
}

double ListView::panelY(const QPointF& local) const {
    // Measured in the window rather than in the list: if a handler moves the list during a drag,
    // local positions would shift along with it, while these follow the pointer alone.
    return local.y() + mapTo(window(), QPoint(0, 0)).y();
}

void ListView::mousePressEvent(QMouseEvent* event) {
    m_touching = true;
    m_dragging = false;
    m_pressAt = event->position();
    m_pressed = rowAt(event->position().toPoint());
    m_lastY = panelY(event->position());
    if (m_handlers.begin)
        m_handlers.begin(m_lastY);
    update();
    event->accept();
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_touching) {
        // The pointer passing over lights the row under it.
        setHighlightedIndex(rowAt(event->position().toPoint()));
        return;
    }
    const QPointF moved = event->position() - m_pressAt;
    // Going past the tolerance in either direction turns the touch into a drag until release, even
    // if the pointer comes back, so it can no longer select a row.
    if (!m_dragging && (std::abs(moved.x()) > TapTolerance || std::abs(moved.y()) > TapTolerance)) {
        m_dragging = true;
        m_pressed = -1;
        update();
    }
    const double y = panelY(event->position());
    // A move handler gets every move, including those within the tap tolerance; the list's own
    // scrolling waits for a real drag. Moving up from y 300 to 280 scrolls 20 further down.
    if (m_handlers.move)
        m_handlers.move(y);
    else if (m_dragging)
        setScrollPosition(m_scroll + (m_lastY - y));
    m_lastY = y;
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Noted before the flags are reset just below.
    const bool wasTap = m_touching && !m_dragging;
    m_touching = false;
    m_dragging = false;
    m_pressed = -1;
    if (m_handlers.end)
        m_handlers.end(panelY(event->position()));
    update();
    if (!wasTap)
        return;
    // Looked up after the end handler has run, so a scroll made there counts. A tap below the last
    // row clears the selection and still emits clicked(), so a listener has to expect no selected
    // item.
    setSelectedIndex(rowAt(event->position().toPoint()));
    Q_EMIT clicked();
}

void ListView::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Fine wheels and touchpads send small steps, which add up here: three of 40 make one notch.
    // The division cuts towards zero, so the rest works alike in both directions.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / kWheelNotch;
    if (notches == 0)
        return;
    m_wheelRest -= notches * kWheelNotch;
    if (m_handlers.wheel)
        m_handlers.wheel(notches);
    else
        setScrollPosition(m_scroll - double(notches) * m_rowHeight);
}

void ListView::leaveEvent(QEvent* event) {
    setHighlightedIndex(-1);
    QWidget::leaveEvent(event);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    const int n = length();
    switch (event->key()) {
    case Qt::Key_Down:
        // With nothing highlighted, Down starts at the first row and Up at the last; at the ends
        // the highlight stops rather than wrapping round.
        if (n > 0)
            setHighlightedIndex(m_highlight < 0 ? 0 : qMin(m_highlight + 1, n - 1));
        break;
    case Qt::Key_Up:
        if (n > 0)
            setHighlightedIndex(m_highlight < 0 ? n - 1 : qMax(m_highlight - 1, 0));
        break;
    case Qt::Key_Home:
        // On an empty list both 0 and n - 1 are out of range, and setHighlightedIndex() turns them
        // into -1.
        setHighlightedIndex(0);
        break;
    case Qt::Key_End:
        setHighlightedIndex(n - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_highlight >= 0) {
            setSelectedIndex(m_highlight);
            Q_EMIT clicked();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // The row the keys reached stays in sight.
    if (m_highlight >= 0) {
        // Scrolls only as far as needed: in a view 200 high at scroll 0, row 3 of height 60 ends
        // at 240, so the list moves to 40.
        const double top = double(m_highlight) * m_rowHeight;
        if (top < m_scroll)
            setScrollPosition(top);
        else if (top + m_rowHeight > m_scroll + height())
            setScrollPosition(top + m_rowHeight - height());
    }
}

} // namespace ozlet::ui
