#include "ui/stage.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include "ui/skin.h"
#include "ui/theme.h"

// The kit's artwork lives in a static library, so its resources are registered by hand.
static void initStageResources() {
    Q_INIT_RESOURCE(ui);
}

namespace ozlet::ui {

StageItem::StageItem(Stage& stage, QWidget* widget) : m_stage(stage) {
    setWidget(widget);
    setTransformOriginPoint(0, 0);
    setZValue(stage.nextTopZ());
}

void StageItem::raiseToTop() {
    if (zValue() < Stage::OverlayZ)
        setZValue(m_stage.nextTopZ());
    else
        setZValue(m_stage.nextOverlayZ());
}

void StageItem::keepLowest() {
    setZValue(m_stage.nextLowZ());
}

Stage::Stage(QWidget* parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this)) {
    initStageResources();
    m_scene->setSceneRect(0, 0, DesignWidth, DesignHeight);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(m_scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                   QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setWindowTitle(QStringLiteral("Ozlet"));
    resize(DesignWidth, DesignHeight);
    rescale();
}

Stage::~Stage() {
    // Items (and the widgets they own) go before the view, so nothing paints into a half-gone
    // window.
    m_scene->clear();
}

StageItem* Stage::add(QWidget* widget, qreal x, qreal y) {
    auto* item = new StageItem(*this, widget);
    m_scene->addItem(item);
    item->setPos(x, y);
    return item;
}

QPointF Stage::toDesign(const QPoint& windowPoint) const {
    return mapToScene(windowPoint);
}

QRectF Stage::designRectInWindow() const {
    return viewportTransform().mapRect(QRectF(0, 0, DesignWidth, DesignHeight));
}

bool Stage::onDesign(const QPointF& windowPoint) const {
    const QPointF p = viewportTransform().inverted().map(windowPoint);
    return p.x() >= 0 && p.y() >= 0 && p.x() < DesignWidth && p.y() < DesignHeight;
}

QWidget* Stage::findByName(const QString& name) const {
    const auto items = m_scene->items();
    for (QGraphicsItem* gi : items) {
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(gi);
        if (proxy == nullptr || proxy->widget() == nullptr)
            continue;
        QWidget* w = proxy->widget();
        if (w->objectName() == name)
            return w;
    }
    for (QGraphicsItem* gi : items) {
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(gi);
        if (proxy == nullptr || proxy->widget() == nullptr)
            continue;
        if (auto* child = proxy->widget()->findChild<QWidget*>(name))
            return child;
    }
    return nullptr;
}

void Stage::rescale() {
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return;
    // One factor for both axes keeps round things round; the smaller one keeps all of the
    // design in the window.
    const qreal k = qMin(size.width() / qreal(DesignWidth), size.height() / qreal(DesignHeight));
    setTransform(QTransform::fromScale(k, k));
    // The view shows exactly the window's area, in design pixels, with the design in its
    // middle; so nothing may scroll, and the view is pinned to that area's corner.
    const qreal w = size.width() / k;
    const qreal h = size.height() / k;
    setSceneRect(QRectF((DesignWidth - w) / 2, (DesignHeight - h) / 2, w, h));
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

namespace {

// The background's own gradient, carried on past the design's edges.
QBrush backdrop() {
    QLinearGradient g(0, 0, 0, Stage::DesignHeight);
    g.setColorAt(0, BackdropTop);
    g.setColorAt(1, BackdropBottom);
    g.setSpread(QGradient::PadSpread);
    return g;
}

} // namespace

void Stage::drawBackground(QPainter* painter, const QRectF& rect) {
    painter->fillRect(rect, backdrop());
}

void Stage::drawForeground(QPainter* painter, const QRectF& rect) {
    // Items beyond the design's edges (a menu about to slide in, a screen parked aside) stay
    // out of sight, as they would past a phone's edges.
    const QRectF design(0, 0, DesignWidth, DesignHeight);
    if (design.contains(rect))
        return;
    const QBrush brush = backdrop();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRectF bands[] = {
        QRectF(QPointF(rect.left(), rect.top()), QPointF(rect.right(), design.top())),
        QRectF(QPointF(rect.left(), design.bottom()), QPointF(rect.right(), rect.bottom())),
        QRectF(QPointF(rect.left(), design.top()), QPointF(design.left(), design.bottom())),
        QRectF(QPointF(design.right(), design.top()), QPointF(rect.right(), design.bottom())),
    };
    for (const QRectF& band : bands) {
        const QRectF r = band.intersected(rect);
        if (r.width() > 0 && r.height() > 0)
            painter->fillRect(r, brush);
    }
    painter->restore();
}

// A touch beside the design reaches nothing; releases and moves still go to whoever holds the
// mouse.
void Stage::mousePressEvent(QMouseEvent* event) {
    if (!onDesign(event->position())) {
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void Stage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!onDesign(event->position())) {
        event->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

#if QT_CONFIG(wheelevent)
void Stage::wheelEvent(QWheelEvent* event) {
    if (!onDesign(event->position())) {
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}
#endif

void Stage::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    rescale();
}

void Stage::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    rescale();
    Q_EMIT frontChanged(true);
    if (!m_shownOnce) {
        m_shownOnce = true;
        Q_EMIT firstShown();
    }
}

void Stage::hideEvent(QHideEvent* event) {
    QGraphicsView::hideEvent(event);
    Q_EMIT frontChanged(false);
}

void Stage::changeEvent(QEvent* event) {
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible())
        Q_EMIT frontChanged(!isMinimized());
}

QIcon appIcon() {
    initStageResources();
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(
            renderSkin(QStringLiteral(":/ozlet/app_icon.svg"), QSize(side, side))));
    return icon;
}

StageItem* itemOf(const QWidget* widget) {
    if (widget == nullptr)
        return nullptr;
    return qobject_cast<StageItem*>(widget->graphicsProxyWidget());
}

DoubleTapFilter::DoubleTapFilter(Handler onDoubleTap, QObject* parent)
    : QObject(parent), m_onDoubleTap(std::move(onDoubleTap)) {}

bool DoubleTapFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    StageItem* item = itemOf(qobject_cast<QWidget*>(watched));
    if (item == nullptr)
        return false;
    m_onDoubleTap(item->mapToScene(static_cast<QMouseEvent*>(event)->position()));
    return true;
}

void keepInsideDesign(QGraphicsItem* item) {
    if (item == nullptr)
        return;
    const QRectF r = item->sceneBoundingRect();
    // One longer than the design keeps its start edge inside.
    auto overflow = [](qreal low, qreal high, qreal size) {
        const qreal back = high > size ? size - high : 0.0;
        return low + back < 0 ? -low : back;
    };
    item->moveBy(overflow(r.left(), r.right(), Stage::DesignWidth),
                 overflow(r.top(), r.bottom(), Stage::DesignHeight));
}

} // namespace ozlet::ui
