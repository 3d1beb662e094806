#pragma once

#include <QMap>

#include "platform/platform.h"

namespace ozlet {

// Time that moves only when a test says so. advance(ms) fires every timer that falls due on the
// way, in time order (equal times in the order they were scheduled), each once per due time;
// timers that callbacks start or stop on the way are honoured.
class ManualClock : public Clock, public Timers {
public:
    // Starts at 2024-03-15 10:00:00 local time.
    ManualClock();
    explicit ManualClock(const QDateTime& start);

    QDateTime now() const override;
    void setNow(const QDateTime& when); // moves the wall time only; due timers keep their delays
    void advance(qint64 ms);

    quint32 startOneShot(int ms, Callback fire) override;
    quint32 startRepeating(int ms, Callback fire) override;
    void stop(quint32 handle) override;
    bool isActive(quint32 handle) const override;

    int activeCount() const { return int(m_timers.size()); }
    // Milliseconds until the next timer falls due, -1 when none is active.
    qint64 nextDueIn() const;

private:
    struct Timer {
        qint64 due = 0;
        qint64 period = 0; // 0 for a one-shot
        quint64 order = 0;
        Callback fire;
    };
    quint32 start(int ms, qint64 period, Callback fire);

    QDateTime m_origin;
    qint64 m_elapsed = 0; // ms since m_origin
    QMap<quint32, Timer> m_timers;
    quint32 m_last = 0;
    quint64 m_order = 0;
};

} // namespace ozlet
