#include "ui/stage.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWindow>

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
    setBackgroundBrush(Qt::white);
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
    setTransform(QTransform::fromScale(size.width() / double(DesignWidth),
                                       size.height() / double(DesignHeight)));
    // The scene fits exactly, so nothing may scroll; pin the view to the origin.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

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

StageItem* itemOf(const QWidget* widget) {
    if (widget == nullptr)
        return nullptr;
    return qobject_cast<StageItem*>(widget->graphicsProxyWidget());
}

} // namespace ozlet::ui
