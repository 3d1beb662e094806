#pragma once

#include <QString>
#include <QWidget>

#include "ui/stage.h"

namespace ozlet::ui {

// Showing and hiding controls that may be missing: a control whose owner has not laid it out
// yet is null, and these leave it alone.

inline void setShown(QWidget* w, bool shown) {
    if (w != nullptr)
        w->setVisible(shown);
}

inline void show(QWidget* w) {
    setShown(w, true);
}

inline void hide(QWidget* w) {
    setShown(w, false);
}

// Shown unless hidden itself; a missing control is not shown.
inline bool isShown(const QWidget* w) {
    return w != nullptr && !w->isHidden();
}

// Shows a hidden control and hides a shown one (a blink).
inline void flip(QWidget* w) {
    if (w != nullptr)
        w->setVisible(w->isHidden());
}

// Puts a control placed on the stage above everything else there.
inline void raise(QWidget* w) {
    if (StageItem* item = itemOf(w))
        item->raiseToTop();
}

// A panel's control by name, or null while its owner has not laid it out.
inline QWidget* controlNamed(const QWidget* panel, const QString& name) {
    return panel != nullptr ? panel->findChild<QWidget*>(name) : nullptr;
}

} // namespace ozlet::ui
