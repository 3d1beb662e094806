#pragma once

#include <QEasingCurve>
#include <QList>
#include <functional>

namespace ozlet {

class Clock;
class Timers;

// One leg of a motion: to a value over a time with an easing.
struct MotionLeg {
    double to = 0;
    int durationMs = 0;
    QEasingCurve easing;
};

// A number moved along eased legs on the platform clock, one step per frame of a repeating
// platform timer, so a test moves it with the manual clock. The last step sets the last leg's
// end value exactly.
class EasedMotion {
public:
    using Step = std::function<void(double)>;
    using Done = std::function<void()>;

    static constexpr int FrameMs = 16;

    EasedMotion(Clock& clock, Timers& timers);
    ~EasedMotion();
    EasedMotion(const EasedMotion&) = delete;
    EasedMotion& operator=(const EasedMotion&) = delete;

    // Replaces a running motion without its done.
    void start(double from, QList<MotionLeg> legs, Step step, Done done = {});
    // Stops where it is; done does not run.
    void stop();
    bool isRunning() const { return m_timer != 0; }

private:
    void tick();

    Clock& m_clock;
    Timers& m_timers;
    quint32 m_timer = 0;
    quint64 m_generation = 0; // moves on every start and stop
    qint64 m_begin = 0;
    double m_from = 0;
    QList<MotionLeg> m_legs;
    Step m_step;
    Done m_done;
};

// The kinetic scroller's settings: the content decelerates against this resistance (pixels per
// second squared), on a quintic ease-out that leaves at the release velocity, over 0.3 to 1 s;
// a motion that would pass a bound goes past it by at most maxOvershoot and comes back within
// 1 s more.
struct FlingSettings {
    double resistance = 300;
    int minMs = 300;
    int maxMs = 1000;
    int maxReturnMs = 1000;
    double maxOvershoot = 0;
};

// The legs of a fling of a position between lower and upper (lower <= upper) released with
// velocity (pixels per second). The last leg always ends inside the bounds, also when the
// release happened outside them.
QList<MotionLeg> planFling(double from, double velocity, double lower, double upper,
                           const FlingSettings& settings);

} // namespace ozlet
