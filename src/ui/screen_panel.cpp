#include "ui/screen_panel.h"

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

bool ScreenPanel::focusNextPrevChild(bool next) {
    if (QWidget::focusNextPrevChild(next))
        return true;
    // Past the last stop on the stage, Tab comes round to the panel's first one (Shift+Tab to
    // its last).
    QWidget* wrap = nullptr;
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
