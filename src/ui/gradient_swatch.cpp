/*
 * Paints a two-colour gradient and reports a click when a left press is released inside the
 * widget. The setters only split the colours into channels; drawSwatch() then turns the channels
 * into the two colours that paintEvent() uses, so a change needs both steps.
 */
#include "ui/gradient_swatch.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace ozlet::ui {

GradientSwatch::GradientSwatch(quint32 colorA, quint32 colorB, int swatchWidth, int swatchHeight,
                               QWidget* parent)
    : QWidget(parent), m_width(swatchWidth), m_height(swatchHeight) {
    setCursor(Qt::PointingHandCursor);
    resize(swatchWidth, swatchHeight);
    color1(colorA);
    color2(colorB);
    drawSwatch();
}

void GradientSwatch::color1(quint32 rgb) {
    m_red1 = int((rgb >> 16) & 0xFF);
    m_green1 = int((rgb >> 8) & 0xFF);
    m_blue1 = int(rgb & 0xFF);
}

void GradientSwatch::color2(quint32 rgb) {
    m_red2 = int((rgb >> 16) & 0xFF);
    m_green2 = int((rgb >> 8) & 0xFF);
    m_blue2 = int(rgb & 0xFF);
    // The second colour alone is the displayed one, with its top byte cut off: 0xFF336699 is kept
    // as 0x336699.
    m_displayed = rgb & 0xFFFFFF;
}

void GradientSwatch::drawSwatch() {
    m_bottom = QColor(m_red1, m_green1, m_blue1);
    m_top = QColor(m_red2, m_green2, m_blue2);
    update();
}

void GradientSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Colour 1 sits at the bottom edge, colour 2 fills towards the top.
    QLinearGradient gradient(0, m_height, 0, 0);
    gradient.setColorAt(1.0 / 255.0, m_bottom);
    gradient.setColorAt(0, m_bottom);
    gradient.setColorAt(1.0, m_top);
    p.fillRect(QRect(0, 0, m_width, m_height), gradient);
}

void GradientSwatch::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void GradientSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the swatch and released outside gives no click.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}

} // namespace ozlet::ui
