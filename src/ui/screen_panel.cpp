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

void ScreenPanel::paintEvent(QPaintEvent*) {
    if (!m_background.isValid())
        return;
    QPainter p(this);
    p.fillRect(rect(), m_background);
}

} // namespace ozlet::ui
