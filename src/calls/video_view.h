#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QString>

namespace ozlet {

// A video picture on the stage (the own camera preview, a peer's video): a scene item of its
// own, so that it turns about its own top-left corner like every stage item. Its width and
// height are those of the upright picture; rotation and position come from QGraphicsItem.
class VideoView : public QGraphicsObject {
    Q_OBJECT
public:
    explicit VideoView(QGraphicsItem* parent = nullptr);

    void setSize(qreal width, qreal height);
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }

    // The camera the view shows, "" for none.
    void attachCamera(const QString& id);
    QString camera() const { return m_camera; }

    // The picture to show, stretched to the view's unturned size; a null image shows black.
    void showFrame(const QImage& frame);
    void clearFrame() { showFrame(QImage()); }
    QImage frame() const { return m_frame; }
    // Pictures shown since the view was made.
    quint64 framesShown() const { return m_framesShown; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    qreal m_width = 0;
    qreal m_height = 0;
    QString m_camera = QStringLiteral("");
    QImage m_frame;
    quint64 m_framesShown = 0;
};

} // namespace ozlet
