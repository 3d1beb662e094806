/*
 * Turns QTextEdit into a display that is scrolled by dragging. A press starts the drag, each move
 * scrolls by the distance covered and updates a smoothed step, and the release adds one last jump
 * from that step. All drag scrolling passes through scrollBy, which reports when an end stops it.
 */
#include "ui/text_area.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace ozlet::ui {

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Turns off selection and link handling, leaving left-button drags to the handlers below.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    // A thin bar shows where the text stands; dragging the text is the way to move it.
    setStyleSheet(QStringLiteral(
        "QTextEdit { background: transparent; }"
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: #9DB3C8; border-radius: 3px; min-height: 32px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

int TextArea::scrollPosition() const {
    return verticalScrollBar()->value();
}

int TextArea::maxScrollPosition() const {
    return verticalScrollBar()->maximum();
}

// At value 95 with a maximum of 100, a step of 10 lands on 100 and returns false.
bool TextArea::scrollBy(int step) {
    QScrollBar* bar = verticalScrollBar();
    const int wanted = bar->value() + step;
    const int clamped = std::clamp(wanted, bar->minimum(), bar->maximum());
    bar->setValue(clamped);
    return clamped == wanted;
}

void TextArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QTextEdit::mousePressEvent(event);
    m_dragging = true;
    m_velocity = 0;
    m_previous = event->position().y();
    event->accept();
}

void TextArea::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return QTextEdit::mouseMoveEvent(event);
    const double current = event->position().y();
    // Positive when the finger moves up, which raises the scroll value and shows later text.
    const int step = int(std::lround(m_previous - current));
    // Averages the new step with the running value, so recent moves weigh most: two steps of 10
    // give 5, then 7.5, and a release then jumps 45.
    m_velocity = (step + m_velocity) / 2;
    // Reaching an end drops the stored step, so the release adds no jump.
    if (!scrollBy(step))
        m_velocity = 0;
    m_previous = current;
    event->accept();
}

void TextArea::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton)
        return QTextEdit::mouseReleaseEvent(event);
    m_dragging = false;
    scrollBy(int(std::lround(m_velocity * 6)));
    event->accept();
}

void TextArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second touch is a press like any other: no word selection.
    mousePressEvent(event);
}

void TextArea::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    // Emitted on every paint, so a slot that always requests a repaint would keep the widget
    // painting.
    Q_EMIT rendered();
}

} // namespace ozlet::ui
