#pragma once

#include <QHash>
#include <QObject>

#include "platform/platform.h"

class QTimer;

namespace ozlet {

// Timers over QTimer. A one-shot's handle is freed before its callback runs; callbacks may start
// and stop timers, their own included. Stopping 0 or an unknown handle does nothing.
class QtTimers : public Timers {
public:
    QtTimers();
    ~QtTimers() override;
    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;

    quint32 startOneShot(int ms, Callback fire) override;
    quint32 startRepeating(int ms, Callback fire) override;
    void stop(quint32 handle) override;
    bool isActive(quint32 handle) const override;

private:
    quint32 start(int ms, bool repeating, Callback fire);
    quint32 nextHandle();
    void fired(quint32 handle);

    struct Entry {
        QTimer* timer = nullptr;
        bool repeating = false;
        Callback fire;
    };
    QObject m_owner; // parent of every QTimer, so none outlives this object
    QHash<quint32, Entry> m_entries;
    quint32 m_last = 0;
};

} // namespace ozlet
