#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

namespace ozlet::test {

// Presses and releases as Qt makes them from a finger on a touch screen: mouse events of a touch
// device. QTest's own mouse events come from the desktop mouse, where a short click selects a
// row at once; a finger holds. Moves after a finger press go through QTest::mouseMove as usual.
inline const QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

inline void fingerEvent(QWidget* widget, QEvent::Type type, QPoint pos) {
    using QTestPrivate::qtestMouseButtons;
    qtestMouseButtons.setFlag(Qt::LeftButton, type == QEvent::MouseButtonPress);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, qtestMouseButtons,
                      Qt::NoModifier, touchScreen());
    QApplication::sendEvent(widget, &event);
}

inline void fingerPress(QWidget* widget, QPoint pos) {
    fingerEvent(widget, QEvent::MouseButtonPress, pos);
}
inline void fingerRelease(QWidget* widget, QPoint pos) {
    fingerEvent(widget, QEvent::MouseButtonRelease, pos);
}

} // namespace ozlet::test
