/*
 * Holds the last picture handed to showFrame() and paints it stretched over the item's rectangle,
 * whose size setSize() sets.
 */
#include "calls/video_view.h"

#include <QPainter>

namespace ozlet {

VideoView::VideoView(QGraphicsItem* parent) : QGraphicsObject(parent) {}

void VideoView::setSize(qreal width, qreal height) {
    if (width == m_width && height == m_height)
        return;
    // Must come before the size changes, as the scene still looks the item up by its old
    // rectangle.
    prepareGeometryChange();
    m_width = width;
    m_height = height;
}

void VideoView::attachCamera(const QString& id) {
    m_camera = id;
    update();
}

void VideoView::showFrame(const QImage& frame) {
    m_frame = frame;
    // clearFrame() passes a null image, which isn't counted.
    if (!frame.isNull())
        ++m_framesShown;
    update();
}

QRectF VideoView::boundingRect() const {
    return QRectF(0, 0, m_width, m_height);
}

void VideoView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Black until pictures arrive.
    if (m_frame.isNull()) {
        painter->fillRect(boundingRect(), Qt::black);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_frame);
}

} // namespace ozlet
