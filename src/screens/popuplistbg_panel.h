#pragma once

#include <QMouseEvent>

#include "ui/screen_panel.h"

namespace ozlet {

// The shade behind the pop-up menu; a release on it closes the menu.
struct PopuplistbgPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PopuplistbgPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("popuplistbg"), parent) {
        setBackground(QColor(0, 0, 0, 110));
    }

Q_SIGNALS:
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        Q_EMIT released();
    }
};

} // namespace ozlet
