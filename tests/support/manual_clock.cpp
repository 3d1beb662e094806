/*
 * Keeps simulated time as an origin plus a count of elapsed milliseconds. Timers fall due on the
 * count alone, while the wall time is derived from both. Callbacks run inside advance(), on its
 * caller's stack.
 */
#include "manual_clock.h"

namespace ozlet {

ManualClock::ManualClock()
    : ManualClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0), Qt::LocalTime)) {}

ManualClock::ManualClock(const QDateTime& start) : m_origin(start) {}

QDateTime ManualClock::now() const {
    return m_origin.addMSecs(m_elapsed);
}

void ManualClock::setNow(const QDateTime& when) {
    // Taking the elapsed time off makes now() return exactly `when`: with 5,000 ms elapsed, the
    // origin lies 5 s before it.
    m_origin = when.addMSecs(-m_elapsed);
}

void ManualClock::advance(qint64 ms) {
    const qint64 target = m_elapsed + qMax<qint64>(ms, 0);
    for (;;) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->due > target)
                continue;
            if (next == m_timers.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == m_timers.end())
            break;
        // Time stands at the due moment while the callback runs. In advance(250), a timer due at
        // 100 may start a 50 ms one-shot, which fires at 150 in the same call.
        m_elapsed = next->due;
        Callback fire = next->fire; // the callback may stop its own timer
        if (next->period > 0) {
            // Rescheduled before the callback runs, so a stop() in it removes the timer for good.
            next->due += next->period;
            next->order = ++m_order;
        } else {
            m_timers.erase(next);
        }
        if (fire)
            fire();
    }
    m_elapsed = target;
}

quint32 ManualClock::start(int ms, qint64 period, Callback fire) {
    do {
        // After the counter wraps, 0 and handles still in use are skipped.
        ++m_last;
    } while (m_last == 0 || m_timers.contains(m_last));
    m_timers.insert(m_last, Timer{m_elapsed + qMax(ms, 0), period, ++m_order, std::move(fire)});
    return m_last;
}

quint32 ManualClock::startOneShot(int ms, Callback fire) {
    return start(ms, 0, std::move(fire));
}

quint32 ManualClock::startRepeating(int ms, Callback fire) {
    // A zero period would fire forever within one advance; 1 ms is the smallest step.
    return start(qMax(ms, 1), qMax(ms, 1), std::move(fire));
}

void ManualClock::stop(quint32 handle) {
    m_timers.remove(handle);
}

bool ManualClock::isActive(quint32 handle) const {
    return m_timers.contains(handle);
}

qint64 ManualClock::nextDueIn() const {
    qint64 best = -1;
    for (const Timer& t : m_timers) {
        if (best < 0 || t.due - m_elapsed < best)
            best = t.due - m_elapsed;
    }
    return best;
}

} // namespace ozlet
