#pragma once

#include <QtGlobal>
#include <functional>

namespace ozlet::rtmp {

// What the connection needs of the platform's timers. This layer sits below the platform
// services, so it takes any object with startOneShot(ms, callback) and stop(handle).
struct TimerHooks {
    std::function<quint32(int ms, std::function<void()> fire)> startOneShot;
    std::function<void(quint32 handle)> stop;

    template <class T> static TimerHooks of(T& timers) {
        return {[&timers](int ms, std::function<void()> fire) {
                    return timers.startOneShot(ms, std::move(fire));
                },
                [&timers](quint32 handle) { timers.stop(handle); }};
    }
};

} // namespace ozlet::rtmp
