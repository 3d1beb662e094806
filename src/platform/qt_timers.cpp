#include "platform/qt_timers.h"

#include <QTimer>

namespace ozlet {

QtTimers::QtTimers() = default;

QtTimers::~QtTimers() = default; // m_owner deletes the timers

quint32 QtTimers::startOneShot(int ms, Callback fire) {
    return start(ms, false, std::move(fire));
}

quint32 QtTimers::startRepeating(int ms, Callback fire) {
    return start(ms, true, std::move(fire));
}

quint32 QtTimers::start(int ms, bool repeating, Callback fire) {
    const quint32 handle = nextHandle();
    auto* timer = new QTimer(&m_owner);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    timer->setInterval(qMax(ms, 0));
    QObject::connect(timer, &QTimer::timeout, &m_owner, [this, handle] { fired(handle); });
    m_entries.insert(handle, Entry{timer, repeating, std::move(fire)});
    timer->start();
    return handle;
}

quint32 QtTimers::nextHandle() {
    do {
        ++m_last;
    } while (m_last == 0 || m_entries.contains(m_last));
    return m_last;
}

void QtTimers::fired(quint32 handle) {
    auto it = m_entries.find(handle);
    if (it == m_entries.end())
        return;
    // Copy the callback: it may stop its own timer, which drops the entry.
    Callback fire = it->fire;
    if (!it->repeating)
        stop(handle);
    if (fire)
        fire();
}

void QtTimers::stop(quint32 handle) {
    auto it = m_entries.find(handle);
    if (it == m_entries.end())
        return;
    QTimer* timer = it->timer;
    m_entries.erase(it);
    timer->stop();
    QObject::disconnect(timer, nullptr, &m_owner, nullptr);
    // The timer may be emitting right now (stopped from its own callback).
    timer->deleteLater();
}

bool QtTimers::isActive(quint32 handle) const {
    return handle != 0 && m_entries.contains(handle);
}

} // namespace ozlet
