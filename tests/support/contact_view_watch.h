/*
 * Counts list redraws from two sources into one counter: a ScrollList added to the watched panel,
 * and the redrawn signal of each followed list. Lists present at construction are followed without
 * being counted.
 */
#pragma once

#include <QChildEvent>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "screens/contact_panel.h"
#include "widgets/contact_row.h"

namespace ozlet::test {

// Counts the redraws of the contacts screen's list: a new list view put on the screen, or the
// one there given new rows.
class ContactViewWatch : public QObject {
public:
    explicit ContactViewWatch(QWidget* panel) : m_panel(panel) {
        if (panel == nullptr)
            return;
        panel->installEventFilter(this);
        for (ScrollList* list : panel->findChildren<ScrollList*>(Qt::FindDirectChildrenOnly))
            follow(list);
    }
    ~ContactViewWatch() override {
        // The guarded pointer is null when the panel was destroyed first.
        if (m_panel)
            m_panel->removeEventFilter(this);
    }

    int builds() const { return m_builds; }
    void reset() { m_builds = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_panel && event->type() == QEvent::ChildAdded) {
            // Qt sends ChildAdded as the parent is set, so the cast recognises only a list that
            // was fully constructed before it joined the panel.
            if (auto* list = qobject_cast<ScrollList*>(static_cast<QChildEvent*>(event)->child())) {
                ++m_builds;
                follow(list);
            }
        }
        // Returning false lets the panel still receive the event.
        return false;
    }

private:
    void follow(ScrollList* list) {
        // A second connection to the same list would count one redraw twice.
        if (m_followed.contains(list))
            return;
        m_followed.insert(list);
        connect(list, &ScrollListBase::redrawn, this, [this] { ++m_builds; });
    }

    QSet<const QObject*> m_followed;
    QPointer<QWidget> m_panel;
    int m_builds = 0;
};

} // namespace ozlet::test
