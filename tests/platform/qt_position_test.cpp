/*
 * Drives QtPosition with sources handed in by a factory (a replayed NMEA log, one that refuses on
 * demand, or none) and once with its default source. An outcome can arrive in two ways, and the
 * tests check both: as the value start returns, or, after Pending, through the callback once the
 * event loop runs. To show that a request stayed silent or answered just once, a second request is
 * made on the same object and the first one's state is checked after the second has answered. The
 * replays need OZLET_TEST_DATA to name the folder that holds the logs.
 */
#include <QDBusConnection>
#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "platform/qt_position.h"

using namespace ozlet;

namespace {

using Outcome = Position::Outcome;

QString dataFile(const char* name) {
    // With the variable unset its value is empty, so nmea_fix.log is looked for as /nmea_fix.log
    // and replay ends the run there unless such a file exists.
    return qEnvironmentVariable("OZLET_TEST_DATA") + QLatin1Char('/') + QLatin1String(name);
}

// An NMEA log replayed in simulation mode, the source owning its file.
QGeoPositionInfoSource* replay(const QString& path) {
    auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    auto* file = new QFile(path, source);
    // qFatal ends the whole run, because an unreadable log could otherwise pass for a log without
    // a fix.
    if (!file->open(QIODevice::ReadOnly))
        qFatal("missing NMEA log");
    source->setDevice(file);
    return source;
}

// A source that refuses each request with one error, while it is made or later.
class RefusingSource : public QGeoPositionInfoSource {
public:
    RefusingSource(Error error, bool atOnce)
        : QGeoPositionInfoSource(nullptr), m_error(error), m_atOnce(atOnce) {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 0; }
    // NoError until raise has run, so a caller that asks before a queued refusal sees no error
    // yet.
    Error error() const override { return m_raised ? m_error : NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {
        // At once means the signal goes out while requestUpdate is still on the stack. The queued
        // call waits for the next turn of the event loop, and Qt drops it if this source is
        // destroyed first, since the source is its context object.
        if (m_atOnce)
            raise();
        else
            QMetaObject::invokeMethod(
                this, [this] { raise(); }, Qt::QueuedConnection);
    }

private:
    void raise() {
        // Set before the signal, so that a slot calling error() gets m_error and not NoError.
        m_raised = true;
        Q_EMIT errorOccurred(m_error);
    }
    Error m_error;
    bool m_atOnce;
    bool m_raised = false;
};

} // namespace

class QtPositionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Qt Positioning lists no plugins inside a test binary while this is set.
        qunsetenv("QT_QTESTLIB_RUNNING");
    }

    void aLogWithAFixGivesItsPosition() {
        QtPosition position([] { return replay(dataFile("nmea_fix.log")); });
        std::optional<Position::Answer> got;
        int answers = 0;
        QCOMPARE(position.start(5000,
                                [&](const Position::Answer& a) {
                                    got = a;
                                    ++answers;
                                }),
                 Outcome::Pending);
        QVERIFY(!got); // never from inside start
        QTRY_VERIFY(got.has_value());
        QCOMPARE(got->outcome, Outcome::Fix);
        // These are degrees and decimal minutes turned into degrees: 52 + 31.2005/60 = 52.5200083
        // and 13 + 24.2972/60 = 13.4049533.
        QCOMPARE(got->latitude, 52.520008333333336);
        QCOMPARE(got->longitude, 13.404953333333333);
        // One fix per request, even while the log goes on: a second request's fix comes
        // after the first answered only once.
        std::optional<Position::Answer> second;
        position.start(5000, [&](const Position::Answer& a) { second = a; });
        QTRY_VERIFY(second.has_value());
        QCOMPARE(answers, 1);
    }

    void aLogWithoutAFixFailsAtTheTimeLimit() {
        QtPosition position([] { return replay(dataFile("nmea_nofix.log")); });
        std::optional<Position::Answer> got;
        QCOMPARE(position.start(300, [&](const Position::Answer& a) { got = a; }),
                 Outcome::Pending);
        // The wait is ten times the request's 300 ms limit, which leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 3000);
        QCOMPARE(got->outcome, Outcome::Failed);
    }

    void aStoppedRequestNeverAnswers() {
        QtPosition position([] { return replay(dataFile("nmea_fix.log")); });
        bool answered = false;
        position.start(5000, [&](const Position::Answer&) { answered = true; });
        // The test runs no event loop between start and stop, so the request is still pending when
        // it is stopped.
        position.stop();
        // A second request's answer shows the first one stayed silent meanwhile.
        std::optional<Position::Answer> second;
        position.start(5000, [&](const Position::Answer& a) { second = a; });
        QTRY_VERIFY(second.has_value());
        QCOMPARE(second->outcome, Outcome::Fix);
        QVERIFY(!answered);
    }

    void noSourceIsNoService() {
        QtPosition position([]() -> QGeoPositionInfoSource* { return nullptr; });
        bool answered = false;
        // A missing source is reported by the return value alone; the callback is not used for it.
        QCOMPARE(position.start(1000, [&](const Position::Answer&) { answered = true; }),
                 Outcome::NoService);
        QVERIFY(!answered);
    }

    // Access errors, closed sources and other errors must stay distinct outcomes. The enums travel
    // through the table as int and are cast back in the test.
    void refusalsAreToldApart_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<int>("outcome");
        QTest::newRow("denied at once")
            << int(QGeoPositionInfoSource::AccessError) << true << int(Outcome::AccessDenied);
        QTest::newRow("denied later")
            << int(QGeoPositionInfoSource::AccessError) << false << int(Outcome::AccessDenied);
        QTest::newRow("closed later")
            << int(QGeoPositionInfoSource::ClosedError) << false << int(Outcome::NoService);
        QTest::newRow("unknown later")
            << int(QGeoPositionInfoSource::UnknownSourceError) << false << int(Outcome::Failed);
    }
    void refusalsAreToldApart() {
        QFETCH(int, error);
        QFETCH(bool, atOnce);
        QFETCH(int, outcome);
        QtPosition position(
            [=] { return new RefusingSource(QGeoPositionInfoSource::Error(error), atOnce); });
        std::optional<Position::Answer> got;
        // The 6 s limit is longer than the 5 s QTRY_VERIFY waits by default. Running out of time
        // also gives Failed, so with a shorter limit the "unknown later" row could pass without
        // the refusal being noticed.
        const Outcome started = position.start(6000, [&](const Position::Answer& a) { got = a; });
        // A refusal made during start comes back as its return value, and the callback must not
        // repeat it.
        if (atOnce) {
            QCOMPARE(int(started), outcome);
            QVERIFY(!got);
            return;
        }
        QCOMPARE(started, Outcome::Pending);
        QTRY_VERIFY(got.has_value());
        QCOMPARE(int(got->outcome), outcome);
    }

    void theDefaultSourceNeverInventsAFix() {
        // No position service runs for the tests: the default source (geoclue2 when its plugin
        // is installed) ends without a fix, either at once or within its time limit.
        QtPosition position;
        std::optional<Position::Answer> got;
        const Outcome started = position.start(1500, [&](const Position::Answer& a) { got = a; });
        // With no system bus there is no way to reach geoclue2, so the exact outcome is known
        // here. With a bus it depends on the machine, and the checks below only rule out a fix.
        if (!QDBusConnection::systemBus().isConnected()) {
            QCOMPARE(started, Outcome::NoService);
            return;
        }
        if (started == Outcome::Pending) {
            QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 5000);
            QVERIFY(got->outcome != Outcome::Fix);
        } else {
            QVERIFY(started != Outcome::Fix);
        }
    }
};

QTEST_GUILESS_MAIN(QtPositionTest)
#include "qt_position_test.moc"
