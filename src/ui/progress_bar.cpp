/*
 * Paints a clamped value as a rounded bar over a rounded track, and asks for a repaint after each
 * setter call.
 */
#include "ui/progress_bar.h"

#include <QPainter>
#include <QPainterPath>

namespace ozlet::ui {

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ProgressBar::setProgress(double value, double maximum) {
    // A maximum of 0 also forces the value to 0, so painting never divides by it.
    m_max = maximum > 0 ? maximum : 0;
    m_value = qBound(0.0, value, m_max);
    update();
}

void ProgressBar::setColors(const QColor& bar, const QColor& track) {
    m_bar = bar;
    m_track = track;
    update();
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(track, m_track);
    if (m_max <= 0 || m_value <= 0)
        return;
    QRectF bar(rect());
    bar.setWidth(bar.width() * (m_value / m_max));
    QPainterPath fill;
    fill.addRoundedRect(bar, radius, radius);
    // A short fill, say 4 wide on a bar 20 high, gets narrower corners than the track and would
    // stick out of its round end.
    p.fillPath(fill.intersected(track), m_bar);
}

} // namespace ozlet::ui
