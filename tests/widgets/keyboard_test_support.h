#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "widgets/keyboard_ui.h"

namespace ozlet::test {

// A pointer event at a point of the view, in its own coordinates.
inline void pointer(QWidget* view, QEvent::Type type, const QPointF& at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &e);
}

inline QPointF centreOf(const KeyBoardUI& view, const IKey& key) {
    return view.rectInView(key).center();
}

// Presses and releases the block's key with that text; false when the layout has none.
inline bool tapKey(KeyBoardUI& view, const QString& kid) {
    const IKey* key = view.findKey(kid);
    if (key == nullptr)
        return false;
    const QPointF at = centreOf(view, *key);
    pointer(&view, QEvent::MouseButtonPress, at);
    pointer(&view, QEvent::MouseButtonRelease, at);
    return true;
}

inline void tapHeaderKey(KeyBoardUI& view, const IKey& key) {
    const QPointF at = centreOf(view, key);
    pointer(&view, QEvent::MouseButtonPress, at);
    pointer(&view, QEvent::MouseButtonRelease, at);
}

} // namespace ozlet::test
