/*
 * Shows the drawing board with the live tip over it and turns left-button mouse input into press,
 * move and release callbacks. The tip stays apart from the board image until a caller paints it in
 * with paintTip().
 */
#include "screens/drawing_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace ozlet {

BoardHolder::BoardHolder(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the widget before painting, so the board image has to cover its whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardHolder::clearTip() {
    tipRound = QPainterPath();
    tipJoin = QPainterPath();
    update();
}

void BoardHolder::paintTip(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tipColor);
    painter.drawPath(tipRound);
    // The brush set above still applies, so the join is filled as well as outlined.
    painter.setPen(QPen(tipColor, 1));
    painter.drawPath(tipJoin);
}

void BoardHolder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, board);
    if (hasTip())
        paintTip(p);
}

void BoardHolder::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    if (onPress)
        onPress(event->position());
}

void BoardHolder::mouseMoveEvent(QMouseEvent* event) {
    // Moves count just between a left press and its release.
    if (m_down && onMove)
        onMove(event->position());
}

void BoardHolder::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    if (onRelease)
        onRelease(event->position());
}

} // namespace ozlet
