/*
 * Runs QtTimers on the real event loop and then checks how DesktopPlatform fills its Platform
 * bundle. To prove that a timer did not fire, a test starts a longer one-shot timer as a sentinel,
 * waits for it and then compares the counts. The sentinel has to outlast the delays of the timers
 * it watches, or the check would prove nothing.
 */
#include <QTest>

#include "platform/desktop_platform.h"
#include "platform/qt_timers.h"

using namespace ozlet;

class QtTimersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneShotFiresOnceAndFreesItsHandle() {
        QtTimers timers;
        int fired = 0;
        // Starts as true, so the later check passes only if the callback ran and found its handle
        // already freed.
        bool activeInside = true;
        // Declared before the callback, which captures it by reference and so reads the value
        // assigned once startOneShot has returned.
        quint32 h = 0;
        h = timers.startOneShot(5, [&] {
            ++fired;
            activeInside = timers.isActive(h);
        });
        QVERIFY(h != 0);
        QVERIFY(timers.isActive(h));
        QTRY_COMPARE(fired, 1);
        QVERIFY(!activeInside);
        QVERIFY(!timers.isActive(h));
        // A later timer firing shows the first one did not fire again meanwhile.
        bool sentinel = false;
        timers.startOneShot(30, [&] { sentinel = true; });
        QTRY_VERIFY(sentinel);
        QCOMPARE(fired, 1);
        timers.stop(h); // already freed: harmless
    }

    void repeatingStopsItselfFromItsCallback() {
        QtTimers timers;
        int fired = 0;
        quint32 h = 0;
        h = timers.startRepeating(5, [&] {
            // Stops the timer while its own callback is running. A fourth tick would be due about
            // 5 ms later, well before the 40 ms sentinel.
            if (++fired == 3)
                timers.stop(h);
        });
        QTRY_COMPARE(fired, 3);
        QVERIFY(!timers.isActive(h));
        bool sentinel = false;
        timers.startOneShot(40, [&] { sentinel = true; });
        QTRY_VERIFY(sentinel);
        QCOMPARE(fired, 3);
    }

    void stoppedTimersNeverFire() {
        QtTimers timers;
        int fired = 0;
        const quint32 a = timers.startOneShot(10, [&] { ++fired; });
        const quint32 b = timers.startRepeating(10, [&] { ++fired; });
        QVERIFY(a != b);
        timers.stop(a);
        timers.stop(b);
        // Zero and a number that was never handed out must be ignored, without touching other
        // timers.
        timers.stop(0);
        timers.stop(987654);
        QVERIFY(!timers.isActive(a));
        QVERIFY(!timers.isActive(0));
        bool sentinel = false;
        timers.startOneShot(50, [&] { sentinel = true; });
        QTRY_VERIFY(sentinel);
        QCOMPARE(fired, 0);
    }

    void callbackStartsAndStopsOthers() {
        QtTimers timers;
        QStringList log;
        // Due after a minute, so it can't fire during the test; an "x" in the log would mean the
        // wrong timer ran.
        const quint32 victim = timers.startOneShot(60000, [&] { log.append(QStringLiteral("x")); });
        timers.startOneShot(5, [&] {
            log.append(QStringLiteral("first"));
            timers.stop(victim);
            timers.startOneShot(5, [&] { log.append(QStringLiteral("second")); });
        });
        QTRY_COMPARE(log, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(!timers.isActive(victim));
    }

    void destroyingStopsEverything() {
        int fired = 0;
        {
            // The inner scope destroys the object while both timers are pending and before any
            // event loop turn. The counter lives outside, so a late callback would still show.
            QtTimers timers;
            timers.startOneShot(5, [&] { ++fired; });
            timers.startRepeating(5, [&] { ++fired; });
        }
        QtTimers other;
        bool sentinel = false;
        other.startOneShot(40, [&] { sentinel = true; });
        QTRY_VERIFY(sentinel);
        QCOMPARE(fired, 0);
    }

    void desktopBundleIsFilled() {
        DesktopPlatform desktop;
        Platform& p = desktop.platform();
        // These compare addresses: each entry must point at the bundle's own member, not at a
        // copy. The casts give both sides the interface type.
        QCOMPARE(p.clock, static_cast<Clock*>(&desktop.clock));
        QCOMPARE(p.timers, static_cast<Timers*>(&desktop.timers));
        QCOMPARE(p.files, static_cast<FileStore*>(&desktop.files));
        QCOMPARE(p.settings, static_cast<Settings*>(&desktop.settings));
        QCOMPARE(p.network, &desktop.network);
        QCOMPARE(p.process, static_cast<AppProcess*>(&desktop.process));
        QCOMPARE(p.keystore, static_cast<KeyStore*>(&desktop.keystore));
        QCOMPARE(desktop.files.rootPath(FileStore::Root::AppStorage),
                 qEnvironmentVariable("OZLET_HOME"));
        const qint64 skew = p.clock->now().msecsTo(QDateTime::currentDateTime());
        QVERIFY(qAbs(skew) < 5000);
    }
};

QTEST_GUILESS_MAIN(QtTimersTest)
#include "qt_timers_test.moc"
