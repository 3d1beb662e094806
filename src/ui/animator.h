#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace ozlet {
class Clock;
class Timers;
} // namespace ozlet

namespace ozlet::ui {

// What an animation moves. On a widget placed on the stage, X, Y, Alpha, Scale and Rotation act
// on its stage item; on a widget inside a panel, X, Y, Width and Height act on its geometry.
// Tint acts on a Button, ScrollY on a ListView's scroll position (or any object with the property
// "scrollPosition"), Alpha and Rotation on a widget inside a panel with the property "paintOpacity"
// or "paintRotation".
enum class Prop { X, Y, Alpha, Width, Height, Scale, Rotation, Tint, ScrollY };

// 1 - 2^(-10 t), reaching exactly 1 at the end: the animator's default ease-out.
QEasingCurve easeOutExpo();

struct AnimOptions {
    int delayMs = 0;
    QEasingCurve easing = easeOutExpo();
    std::function<void()> onDone; // runs once the end value is set
};

// Eased animations driven by the platform clock and timers, so tests move them with the manual
// clock. A new animation of the same property of the same target replaces the running one
// (without its completion callback). The speed factor divides every duration and delay; 0
// makes everything instant (the end value is set at once, the callback follows on the next
// timer turn).
class Animator : public QObject {
    Q_OBJECT
public:
    using Options = AnimOptions;

    Animator(Clock& clock, Timers& timers, QObject* parent = nullptr);
    ~Animator() override;

    void animate(QObject* target, Prop prop, double to, int durationMs, Options options = {});
    void animateTint(QObject* target, const QColor& to, int durationMs, Options options = {});

    // Stops where it is, without the callback.
    void stop(QObject* target, Prop prop);
    void stopAll(QObject* target);
    bool isRunning(QObject* target, Prop prop) const;
    int runningCount() const { return int(m_anims.size()); }

    void setSpeed(double factor);
    double speed() const { return m_speed; }

    // The current value of a property, and setting it directly.
    static double read(QObject* target, Prop prop);
    static void write(QObject* target, Prop prop, double value);

private:
    struct Anim {
        QPointer<QObject> target;
        Prop prop = Prop::X;
        qint64 begin = 0; // clock ms when it starts moving (after the delay)
        qint64 duration = 0;
        bool started = false;
        double from = 0, to = 0;
        QColor fromColor, toColor;
        QEasingCurve easing;
        std::function<void()> onDone;
    };

    void add(Anim anim, int durationMs, int delayMs);
    void tick();
    void apply(Anim& a, double progress);
    void ensureTicking(bool soon);
    qint64 scaled(int ms) const;

    Clock& m_clock;
    Timers& m_timers;
    QList<Anim> m_anims;
    double m_speed = 1.0;
    quint32 m_frameTimer = 0;
    quint32 m_soonTimer = 0;
};

// The object an animation of prop really moves: the stage item of a widget placed on the
// stage, else the object itself.
QObject* animationTarget(QObject* target, Prop prop);

} // namespace ozlet::ui
