#pragma once

#include <QChildEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "screens/contact_panel.h"
#include "widgets/contact_row.h"

namespace ozlet::test {

// Counts the contact list views put on the contacts screen: every redraw puts a new one there.
class ContactViewWatch : public QObject {
public:
    explicit ContactViewWatch(QWidget* panel) : m_panel(panel) {
        if (panel != nullptr)
            panel->installEventFilter(this);
    }
    ~ContactViewWatch() override {
        if (m_panel)
            m_panel->removeEventFilter(this);
    }

    int builds() const { return m_builds; }
    void reset() { m_builds = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_panel && event->type() == QEvent::ChildAdded &&
            qobject_cast<ScrollList*>(static_cast<QChildEvent*>(event)->child()) != nullptr)
            ++m_builds;
        return false;
    }

private:
    QPointer<QWidget> m_panel;
    int m_builds = 0;
};

} // namespace ozlet::test
