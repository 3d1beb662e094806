#pragma once

#include <QtGlobal>
#include <functional>

namespace ozlet::rtmp {

// What the connection needs of the platform's timers. This layer sits below the platform
// services, so it takes any object with startOneShot(ms, callback) and stop(handle), and its
// time in milliseconds from nowMs() where the object has one (a manual clock does).
struct TimerHooks {
    std::function<quint32(int ms, std::function<void()> fire)> startOneShot;
    std::function<void(quint32 handle)> stop;
    std::function<qint64()> now; // may be empty: the connection then keeps its own time

    template <class T> static TimerHooks of(T& timers) {
        TimerHooks hooks{[&timers](int ms, std::function<void()> fire) {
                             return timers.startOneShot(ms, std::move(fire));
                         },
                         [&timers](quint32 handle) { timers.stop(handle); },
                         {}};
        if constexpr (requires { qint64(timers.nowMs()); })
            hooks.now = [&timers] { return qint64(timers.nowMs()); };
        return hooks;
    }
};

} // namespace ozlet::rtmp
