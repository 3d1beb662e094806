#pragma once

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QIcon>
#include <QPointF>
#include <functional>

class QGraphicsScene;

namespace ozlet::ui {

class Stage;

// A widget placed on the stage as its own item. Position, opacity, rotation (degrees,
// clockwise, about the item's own top-left corner), scale and z-order act on the item, so
// they work for any widget, including panels full of children.
class StageItem : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    StageItem(Stage& stage, QWidget* widget);

    QWidget* content() const { return widget(); }
    Stage& stage() const { return m_stage; }

    qreal alpha() const { return opacity(); }
    void setAlpha(qreal a) { setOpacity(a); }
    // setX, setY, setPos, setRotation, setScale, setVisible come from QGraphicsItem.

    // Above every other item but the alert overlays.
    void raiseToTop();
    // Below every other item.
    void keepLowest();

private:
    Stage& m_stage;
};

// The one window: a view over a 480 by 800 design scene, scaled by one factor (the smaller of
// the two axes' factors) and centred, so the design keeps its proportions in a window of any
// shape. The rest of the window shows the background; nothing placed beyond the design's edges
// is drawn there or takes a touch there. No scroll bars, no frame.
class Stage : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 480;
    static constexpr int DesignHeight = 800;
    // Alert overlays live in their own z band above everything else.
    static constexpr qreal OverlayZ = 1e9;

    explicit Stage(QWidget* parent = nullptr);
    ~Stage() override;

    QGraphicsScene* designScene() const { return m_scene; }

    // Puts a widget on the stage at (x, y) in design pixels, above what is there; the stage
    // owns it from then on.
    StageItem* add(QWidget* widget, qreal x = 0, qreal y = 0);

    // A window point (device-independent pixels of the viewport) in design pixels.
    QPointF toDesign(const QPoint& windowPoint) const;
    // Where the design lies in the window (viewport pixels), and its scale factor.
    QRectF designRectInWindow() const;
    qreal designScale() const { return transform().m11(); }

    // The widget with this objectName among the stage's widgets and their children, or null.
    QWidget* findByName(const QString& name) const;
    template <class T> T* find(const QString& name) const {
        return qobject_cast<T*>(findByName(name));
    }

    // z-order counters for StageItem.
    qreal nextTopZ() { return ++m_topZ; }
    qreal nextLowZ() { return --m_lowZ; }
    qreal nextOverlayZ() { return OverlayZ + (++m_overlayZ); }

Q_SIGNALS:
    // Once, when the window first shows.
    void firstShown();
    // Every time the window is shown or hidden (hidden or minimised counts as background).
    void frontChanged(bool inFront);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* event) override;
#endif
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rescale();
    bool onDesign(const QPointF& windowPoint) const;

    QGraphicsScene* m_scene = nullptr;
    qreal m_topZ = 0;
    qreal m_lowZ = 0;
    qreal m_overlayZ = 0;
    bool m_shownOnce = false;
};

// The app's icon for the window and the desktop, drawn from its own artwork.
QIcon appIcon();

// The stage item that carries a widget placed on the stage, or null for a widget that is not.
StageItem* itemOf(const QWidget* widget);

// Double taps on the stage widgets it is installed on, each at its stage position.
class DoubleTapFilter : public QObject {
public:
    using Handler = std::function<void(const QPointF& onStage)>;
    DoubleTapFilter(Handler onDoubleTap, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_onDoubleTap;
};

// Moves the item back by as far as it reaches past an edge of the design, so that all of it
// shows.
void keepInsideDesign(QGraphicsItem* item);

} // namespace ozlet::ui
