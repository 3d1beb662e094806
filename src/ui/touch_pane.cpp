/*
 * Scrolls a tall child column by moving it inside the pane, and passes mouse events to the owner's
 * handlers. Changes of height, inset, size or wheel all go through setScrollPosition, which clamps
 * the position and places the column again.
 */
#include "ui/touch_pane.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace ozlet::ui {

TouchPane::TouchPane(QWidget* parent) : QWidget(parent) {
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("immc"));
    m_column->setAttribute(Qt::WA_TranslucentBackground);
    placeColumn();
}

void TouchPane::setColumnHeight(int height) {
    m_columnHeight = qMax(0, height);
    // Setting the same position again clamps it to the new range, as a shorter column may leave it
    // too large.
    setScrollPosition(m_scroll);
}

void TouchPane::setTopInset(int inset) {
    m_inset = inset;
    setScrollPosition(m_scroll);
}

void TouchPane::setScrollPosition(double position) {
    m_scroll = qBound(0.0, position, maxScrollPosition());
    placeColumn();
}

double TouchPane::maxScrollPosition() const {
    // A column of 1000 with an inset of 50 in a pane of 600 gives 450; a column that fits gives 0.
    return qMax(0, m_columnHeight + m_inset - height());
}

QPointF TouchPane::toColumn(QPointF inPane) const {
    return inPane - QPointF(m_column->pos());
}

void TouchPane::placeColumn() {
    // At that position the column sits at 50 - 450 = -400, so its bottom meets the pane's at 600.
    m_column->setGeometry(0, m_inset - int(std::lround(m_scroll)), width(),
                          qMax(m_columnHeight, 1));
}

void TouchPane::mousePressEvent(QMouseEvent* event) {
    if (m_handlers.press)
        m_handlers.press(event->position());
    event->accept();
}

void TouchPane::mouseMoveEvent(QMouseEvent* event) {
    if (m_handlers.move)
        m_handlers.move(event->position());
    event->accept();
}

void TouchPane::mouseReleaseEvent(QMouseEvent* event) {
    if (m_handlers.release)
        m_handlers.release(event->position());
    event->accept();
}

// Qt sends this in place of the second press, so press is not called for it, though release still
// follows.
void TouchPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_handlers.doubleTap)
        m_handlers.doubleTap(event->position());
    event->accept();
}

void TouchPane::wheelEvent(QWheelEvent* event) {
    // One notch (120) moves three text lines' worth.
    setScrollPosition(m_scroll - event->angleDelta().y() * 0.75);
    event->accept();
}

void TouchPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setScrollPosition(m_scroll);
}

} // namespace ozlet::ui
