/*
 * Moves a number along eased legs and plans the legs of a fling. start() keeps the legs and
 * callbacks and begins a repeating timer; tick() computes the value afresh from the clock, so a
 * late tick loses no time, and ends the motion once the last leg has run out. planFling() turns a
 * release velocity into one leg, or two when a bound is overshot.
 */
#include "widgets/list_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace ozlet {

EasedMotion::EasedMotion(Clock& clock, Timers& timers) : m_clock(clock), m_timers(timers) {}

EasedMotion::~EasedMotion() {
    stop();
}

void EasedMotion::start(double from, QList<MotionLeg> legs, Step step, Done done) {
    stop();
    ++m_generation;
    m_from = from;
    m_legs = std::move(legs);
    m_step = std::move(step);
    m_done = std::move(done);
    m_begin = m_clock.nowMs();
    m_timer = m_timers.startRepeating(FrameMs, [this] { tick(); });
}

void EasedMotion::stop() {
    if (m_timer != 0)
        m_timers.stop(m_timer);
    m_timer = 0;
    ++m_generation;
}

void EasedMotion::tick() {
    qint64 at = m_clock.nowMs() - m_begin;
    double from = m_from;
    double value = from;
    bool finished = true;
    // Uses up the elapsed time leg by leg: with legs of 300 and 500 ms, 400 ms is 100 ms into the
    // second, which starts from the first's end. A leg of zero length is passed over before it
    // could divide.
    for (const MotionLeg& leg : std::as_const(m_legs)) {
        if (at < leg.durationMs) {
            value =
                from + (leg.to - from) * leg.easing.valueForProgress(double(at) / leg.durationMs);
            finished = false;
            break;
        }
        at -= leg.durationMs;
        from = leg.to;
        value = leg.to;
    }
    Done done;
    // Cleared before the step runs, so that a start() inside the step keeps its own timer and
    // done.
    if (finished) {
        stop();
        done = std::move(m_done);
        m_done = {};
    }
    // The step may start or stop a motion; a new start replaces this one, done and all.
    const quint64 generation = m_generation;
    // A copy, since a start() inside the step overwrites m_step while it is being called.
    const Step step = m_step;
    if (step)
        step(value);
    if (done && generation == m_generation)
        done();
}

QList<MotionLeg> planFling(double from, double velocity, double lower, double upper,
                           const FlingSettings& settings) {
    const QEasingCurve ease(QEasingCurve::OutQuint);
    // At resistance 300, a velocity of 150 lasts 0.5 s and travels 150 * 0.5 / 5 = 15 px.
    const double seconds = std::clamp(std::abs(velocity) / settings.resistance,
                                      settings.minMs / 1000.0, settings.maxMs / 1000.0);
    const int ms = int(std::lround(seconds * 1000));
    // A quintic ease-out leaves its start at five times its mean speed.
    const double natural = from + velocity * seconds / 5;
    const double end = std::clamp(natural, lower, upper);
    const bool startsInside = from >= lower && from <= upper;
    if (!startsInside || natural == end || settings.maxOvershoot <= 0)
        return {{end, ms, ease}};
    // Past a bound the content gives at half rate, as under the finger, up to the limit.
    const double beyond = std::min(std::abs(natural - end) / 2, settings.maxOvershoot);
    if (beyond < 0.5)
        return {{end, ms, ease}};
    const double peak = natural > end ? end + beyond : end - beyond;
    // With 300 and 1000 ms, a limit of 50 and 20 px beyond, the way back takes 300 + 700 * 20 / 50
    // = 580 ms.
    const int backMs = int(std::lround(settings.minMs + (settings.maxReturnMs - settings.minMs) *
                                                            beyond / settings.maxOvershoot));
    return {{peak, ms, ease}, {end, std::min(backMs, settings.maxReturnMs), ease}};
}

} // namespace ozlet
