/*
 * Moves the keyboard focus between panels as they show and hide, and paints an optional plain
 * background. Showing a panel focuses its first field; hiding one that held the focus searches the
 * stage's items for another panel that can take it. Both paths end in focusFirstField(), whose
 * result tells the search whether to go on.
 */
#include "ui/screen_panel.h"

#include <QGraphicsScene>
#include <QPainter>

#include "ui/stage.h"

namespace ozlet::ui {

ScreenPanel::ScreenPanel(const QString& name, QWidget* parent)
    : ScreenPanel(name, Stage::DesignWidth, Stage::DesignHeight, parent) {}

ScreenPanel::ScreenPanel(const QString& name, int width, int height, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(width, height);
}

void ScreenPanel::setBackground(const QColor& color) {
    m_background = color;
    update();
}

StageItem* ScreenPanel::item() const {
    return itemOf(this);
}

bool ScreenPanel::focusFirstField() {
    QWidget* field = m_firstField;
    if (field == nullptr || !field->isEnabled() || !field->isVisibleTo(this))
        return false;
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void ScreenPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    focusFirstField();
}

void ScreenPanel::setVisible(bool visible) {
    // Who holds the focus must be read before the base call, since hiding takes the focus away
    // from the panel's controls.
    StageItem* own = item();
    QGraphicsScene* scene = own != nullptr ? own->scene() : nullptr;
    // The scene knows its focus item also while the window is not active.
    const bool heldFocus = !visible && scene != nullptr && isVisible() &&
                           scene->focusItem() != nullptr &&
                           (scene->focusItem() == own || own->isAncestorOf(scene->focusItem()));
    QWidget::setVisible(visible);
    if (heldFocus)
        passFocusOn();
}

void ScreenPanel::passFocusOn() {
    StageItem* own = item();
    if (own == nullptr || own->scene() == nullptr)
        return;
    // items() lists the topmost first.
    for (QGraphicsItem* i : own->scene()->items()) {
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(i);
        if (proxy == nullptr || proxy == own || !proxy->isVisible())
            continue;
        auto* panel = qobject_cast<ScreenPanel*>(proxy->widget());
        // A panel without a usable first field returns false here, and the search goes on to the
        // next one below.
        if (panel != nullptr && !panel->isHidden() && panel->focusFirstField())
            return;
    }
}

bool ScreenPanel::focusNextPrevChild(bool next) {
    if (QWidget::focusNextPrevChild(next))
        return true;
    // Past the last stop on the stage, Tab comes round to the panel's first one (Shift+Tab to
    // its last).
    QWidget* wrap = nullptr;
    // The focus chain is a ring, so the walk ends back at the panel. With stops A, B, C, Tab
    // breaks at A, while Shift+Tab runs on and is left with C, the last match.
    for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisibleTo(this))
            continue;
        wrap = w;
        if (next)
            break;
    }
    if (wrap == nullptr)
        return false;
    wrap->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ScreenPanel::paintEvent(QPaintEvent*) {
    if (!m_background.isValid())
        return;
    QPainter p(this);
    p.fillRect(rect(), m_background);
}

} // namespace ozlet::ui
