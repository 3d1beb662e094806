/*
 * Checks the planning of a fling and the running of a motion apart from each other, with no
 * widget. planFling turns a position, a velocity and bounds into one leg, or two when the content
 * overshoots and comes back. EasedMotion then plays such legs on a hand-advanced clock, passing
 * each value to a step callback and calling done at the end unless it was stopped or replaced.
 */
#include <QTest>
#include <cmath>

#include "support/manual_clock.h"
#include "widgets/list_motion.h"

using namespace ozlet;

class ListMotionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Wherever and however fast it is released, a fling ends inside its bounds, within 1 s
    // plus at most 1 s of overshoot, and goes past a bound by no more than it may.
    void flingEndsInsideTheBounds_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<double>("end"); // where the content must rest; NaN: on in its direction
        QTest::addColumn<bool>("overshoots");
        // Bounds: -2000 to 0; overshoot at most 150.
        QTest::newRow("slow, in range") << -500.0 << 200.0 << qQNaN() << false;
        // Even with no distance to cover there is one leg, and it lasts at least 300 ms like any
        // first leg.
        QTest::newRow("still") << -500.0 << 0.0 << -500.0 << false;
        QTest::newRow("fast past the top") << -100.0 << 5000.0 << 0.0 << true;
        QTest::newRow("fast past the end") << -1900.0 << -5000.0 << -2000.0 << true;
        // The cap holds at any speed: the first leg may reach -2150 at the furthest.
        QTest::newRow("far too fast") << -1000.0 << -1e9 << -2000.0 << true;
        // Content already outside its bounds goes straight back in one leg, even when thrown
        // further out.
        QTest::newRow("stretched above, pulled further") << 50.0 << 3000.0 << 0.0 << false;
        QTest::newRow("stretched below, let go") << -2050.0 << 0.0 << -2000.0 << false;
        QTest::newRow("stretched above, thrown back in") << 40.0 << -1500.0 << qQNaN() << false;
    }
    void flingEndsInsideTheBounds() {
        QFETCH(double, from);
        QFETCH(double, velocity);
        QFETCH(double, end);
        QFETCH(bool, overshoots);
        FlingSettings settings;
        settings.maxOvershoot = 150;
        const QList<MotionLeg> legs = planFling(from, velocity, -2000, 0, settings);
        QCOMPARE(legs.size(), overshoots ? 2 : 1);
        if (std::isnan(end)) {
            QVERIFY(legs.last().to >= -2000 && legs.last().to <= 0);
            // The start is first brought inside the upper bound. Thrown back from 40, the content
            // must rest below 0, not merely below 40.
            QVERIFY((legs.last().to - std::min(from, 0.0)) * velocity > 0);
        } else {
            QCOMPARE(legs.last().to, end);
        }
        QVERIFY(legs.first().durationMs >= 300 && legs.first().durationMs <= 1000);
        if (overshoots) {
            const double past = std::abs(legs.first().to - end);
            QVERIFY2(past > 0 && past <= 150, qPrintable(QString::number(past)));
            // The first leg must end outside the bounds, the second brings it back.
            QVERIFY(legs.first().to > 0 || legs.first().to < -2000);
            QVERIFY(legs.last().durationMs > 0 && legs.last().durationMs <= 1000);
        }
    }

    void motionRunsOnTheClockAndEndsExactly() {
        ManualClock clock;
        QList<double> steps;
        int done = 0;
        EasedMotion motion(clock, clock);
        motion.start(
            100, {{0, 200, QEasingCurve(QEasingCurve::Linear)}}, [&](double v) { steps.append(v); },
            [&] { ++done; });
        clock.advance(96);
        // A step comes every 16 ms, so 96 ms give six. The value falls by 100 in 200 ms, or 0.5
        // per ms, and stands at 100 - 48 = 52.
        QCOMPARE(steps.size(), 6);
        QCOMPARE(steps.last(), 100 - 96 * 0.5);
        // This runs past the end at 200 ms; the last step must still be the target itself.
        clock.advance(200);
        QCOMPARE(steps.last(), 0.0);
        QCOMPARE(done, 1);
        QVERIFY(!motion.isRunning());
        // A finished motion must leave nothing waiting on the clock.
        QCOMPARE(clock.activeCount(), 0);
    }

    void stoppedOrReplacedMotionSkipsItsDone() {
        ManualClock clock;
        int done = 0;
        double last = 0;
        EasedMotion motion(clock, clock);
        const auto leg = MotionLeg{10, 100, QEasingCurve(QEasingCurve::Linear)};
        motion.start(
            0, {leg}, [&](double v) { last = v; }, [&] { ++done; });
        clock.advance(48);
        motion.stop();
        clock.advance(500);
        // 48 of 100 ms on the way from 0 to 10; the 500 ms after the stop add no step.
        QCOMPARE(last, 4.8);
        QCOMPARE(done, 0);

        // A step that starts a new motion on its last frame replaces the old one, done and all.
        motion.start(
            0, {leg},
            [&](double v) {
                last = v;
                // The exact comparison works because the last step is the target itself. The new
                // start is made from inside the old motion's callback, so the old one must not go
                // on to its done afterwards.
                if (v == 10)
                    motion.start(10, {{20, 100, leg.easing}}, [&](double w) { last = w; });
            },
            [&] { ++done; });
        clock.advance(1000);
        QCOMPARE(last, 20.0);
        QCOMPARE(done, 0);
        QCOMPARE(clock.activeCount(), 0);
    }
};

// No window is needed, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(ListMotionTest)
#include "list_motion_test.moc"
