/*
 * Pins down how the hand-driven clock behaves: time moves only when a test calls advance or
 * setNow, and timers that fall due run inside advance, with no real waiting. Callbacks read the
 * clock to record the moment they ran, and those records are compared with exact times.
 */
#include <QTest>

#include "support/manual_clock.h"

using namespace ozlet;

class ManualClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The timer is due at exactly 10000 ms: 9999 is too early and one more fires it. Its handle is
    // inactive from then on, so the next 60000 ms add nothing and the clock stands 70 seconds
    // after the start.
    void oneShotFiresOnceWhenDue() {
        ManualClock clock;
        const QDateTime start = clock.now();
        QList<qint64> firedAt;
        const quint32 h = clock.startOneShot(10000, [&] { firedAt.append(clock.nowMs()); });
        QVERIFY(h != 0);
        QVERIFY(clock.isActive(h));
        clock.advance(9999);
        QVERIFY(firedAt.isEmpty());
        clock.advance(1);
        QCOMPARE(firedAt, QList<qint64>{start.toMSecsSinceEpoch() + 10000});
        QVERIFY(!clock.isActive(h));
        clock.advance(60000);
        QCOMPARE(firedAt.size(), 1);
        QCOMPARE(clock.now(), start.addSecs(70));
    }

    void oneShotInOneLongStep() {
        ManualClock clock;
        int fired = 0;
        clock.startOneShot(10000, [&] { ++fired; });
        clock.advance(25000);
        QCOMPARE(fired, 1);
    }

    // During one advance the clock stops at each due time, so callbacks read 1000, 2000, 2500 and
    // 3000, not the final 3000 four times. A timer due at the very end of the step still fires.
    void repeatingFiresEveryPeriodInOrder() {
        ManualClock clock;
        const qint64 t0 = clock.nowMs();
        QStringList log;
        const quint32 r = clock.startRepeating(
            1000, [&] { log.append(QStringLiteral("r%1").arg(clock.nowMs() - t0)); });
        clock.startOneShot(2500,
                           [&] { log.append(QStringLiteral("o%1").arg(clock.nowMs() - t0)); });
        clock.advance(3000);
        QCOMPARE(log, (QStringList{QStringLiteral("r1000"), QStringLiteral("r2000"),
                                   QStringLiteral("o2500"), QStringLiteral("r3000")}));
        QVERIFY(clock.isActive(r));
        clock.advance(999);
        QCOMPARE(log.size(), 4);
        clock.advance(1);
        QCOMPARE(log.last(), QStringLiteral("r4000"));
    }

    void stoppedHandleNeverFires() {
        ManualClock clock;
        int oneShot = 0;
        int repeating = 0;
        const quint32 a = clock.startOneShot(500, [&] { ++oneShot; });
        const quint32 b = clock.startRepeating(200, [&] { ++repeating; });
        // By 450 ms the repeating timer has fired at 200 and 400, and the one-shot still has 50 ms
        // to go.
        clock.advance(450);
        QCOMPARE(repeating, 2);
        clock.stop(a);
        clock.stop(b);
        clock.stop(b);     // twice is harmless
        clock.stop(0);     // so is "no timer"
        clock.stop(12345); // and a handle never given
        clock.advance(10000);
        QCOMPARE(oneShot, 0);
        QCOMPARE(repeating, 2);
        QVERIFY(!clock.isActive(a));
        QVERIFY(!clock.isActive(b));
        QCOMPARE(clock.activeCount(), 0);
    }

    void callbacksStartAndStopTimers() {
        ManualClock clock;
        const qint64 t0 = clock.nowMs();
        QList<qint64> chain;
        int victim = 0;
        quint32 self = 0;
        const quint32 doomed = clock.startOneShot(3000, [&] { ++victim; });
        // The callback captures self by reference because the handle is assigned only after
        // startRepeating returns; a copy would still hold 0. At 2000 it stops itself and the timer
        // due at 3000, then starts one that fires at 2500 within the same advance.
        self = clock.startRepeating(1000, [&] {
            chain.append(clock.nowMs() - t0);
            if (chain.size() == 2) {
                clock.stop(doomed);
                clock.stop(self);
                clock.startOneShot(500, [&] { chain.append(clock.nowMs() - t0); });
            }
        });
        clock.advance(10000);
        QCOMPARE(chain, (QList<qint64>{1000, 2000, 2500}));
        QCOMPARE(victim, 0);
        QCOMPARE(clock.activeCount(), 0);
    }

    void settableStartTime() {
        const QDateTime when(QDate(2025, 12, 31), QTime(23, 59, 59), Qt::LocalTime);
        ManualClock clock(when);
        QCOMPARE(clock.now(), when);
        int fired = 0;
        clock.startOneShot(1000, [&] { ++fired; });
        clock.advance(1000);
        QCOMPARE(clock.now(), when.addSecs(1));
        QCOMPARE(fired, 1);
        // Unlike advance, this can also move the clock backwards.
        clock.setNow(when.addDays(-1));
        QCOMPARE(clock.now(), when.addDays(-1));
    }
};

QTEST_GUILESS_MAIN(ManualClockTest)
#include "manual_clock_test.moc"
