/*
 * Checks how a position is fetched, then shared with a contact, uploaded or opened as a map page.
 * getlocation starts a fetch on the fake position source and a 6000 ms guard on the fake clock; a
 * test then delivers a fix, fails the source or lets the guard run out. A fix for a share goes to
 * the contact as a peer message or to the server as a form, depending on the contact's transport
 * and status. Flags in the app state say what a fetch is for and have to be cleared when it fails.
 */
#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QTest>

#include "link/peer_channel.h"
#include "media/location.h"
#include "platform/qt_position.h"
#include "screens/toast_panel.h"
#include "shell/startup.h"
#include "support/activity_fixture.h"
#include "support/fake_peer.h"
#include "ui/label.h"

using namespace ozlet;
using test::FakePeer;

namespace {

// Compared as a whole with the alert text, so any change of wording in the app has to be made here
// too.
const QString kError = QStringLiteral(
    "Error loading location information. Make sure Ozlet has access to your location services.");

// A logged-in app with its location slots, one contact "dana" that a fake peer plays.
struct Fixture : test::ActivityFixture {
    // Port 0 lets the system pick a free port, so tests running side by side don't collide. It has
    // to be set before startudpsocket binds the socket.
    Fixture() {
        makeLocationShareSlot(s);
        makeNearbySlot(s);
        s.dbappversion = QStringLiteral("5341");
        s.localPort = 0;
        startudpsocket(s);
    }
    // Transport "P" together with status "1" is the pair that makes a share go direct. The
    // external address is the fake peer's own, so a direct message really arrives there.
    void addDana(const QString& transport, const QString& status) {
        s.dpclistControl.append(test::ContactRow(QStringLiteral("dana"))
                                    .jovId(QStringLiteral("88"))
                                    .status(status)
                                    .version(QStringLiteral("5341"))
                                    .transport(transport)
                                    .external(peer.address(), peer.portText())
                                    .record());
    }
    // The receiver is named before the fetch starts, because the fix comes later and carries no
    // receiver of its own. The app clears the name once the fix has been used.
    void share() {
        s.sharelocationwuser = QStringLiteral("dana");
        getlocation(s, true);
    }
    QStringList texts() const {
        QStringList out;
        for (const FakeAlerts::Shown& d : alerts.shown)
            out.append(d.alert.text);
        return out;
    }
    QString toast() const { return s.toastTab->toastTitle->text(); }

    FakePeer peer;
};

} // namespace

class LocationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so the variable that Qt Test sets for its process is gone
    // for the tests that follow.
    void initTestCase() { qunsetenv("QT_QTESTLIB_RUNNING"); }

    void shareGoesDirectOrThroughTheServer_data() {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("direct");
        // Direct needs both conditions: the last row keeps the direct transport but is offline,
        // and so falls back to the server.
        QTest::newRow("direct and online") << "P"
                                           << "1" << true;
        QTest::newRow("through the server") << "S"
                                            << "1" << false;
        QTest::newRow("direct but offline") << "P"
                                            << "0" << false;
    }
    void shareGoesDirectOrThroughTheServer() {
        QFETCH(QString, transport);
        QFETCH(QString, status);
        QFETCH(bool, direct);
        Fixture f;
        f.addDana(transport, status);
        // The server's answer is held back, so the "sent" toast checked below can't depend on it.
        f.server.hold(QStringLiteral("sendloc.php"));
        f.share();
        QCOMPARE(f.toast(), QStringLiteral("Loading location info..."));
        // One fetch was started, with the same 6000 ms limit that noFixWithinTheGuard measures.
        QCOMPARE(f.fp.position.starts, QList<int>{6000});
        QVERIFY(f.fp.position.deliver(52.520008, -0.1));
        QCOMPARE(f.toast(), QStringLiteral("Location info sent"));
        QCOMPARE(f.s.my_lat, QStringLiteral("52.520008"));
        QCOMPARE(f.s.my_long, QStringLiteral("-0.1"));
        // The receiver is cleared with the fix, while locationforsharing stays set.
        QCOMPARE(f.s.sharelocationwuser, QStringLiteral(""));
        QVERIFY(f.s.locationforsharing);
        if (direct) {
            QTRY_VERIFY(f.peer.hasPending());
            QCOMPARE(f.peer.collect(), 1);
            QCOMPARE(f.peer.received().at(0).type, peertype::Location);
            // A peer message names its sender in the text itself. The form sent to the server has
            // the sender in "u", so its "msg" holds just the two numbers.
            QCOMPARE(f.peer.received().at(0).text, QStringLiteral("alice|52.520008|-0.1"));
            QCOMPARE(f.server.requestCount(), 0);
            return;
        }
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendloc.php")).size(), 1);
        const auto sent = f.server.requestsTo(QStringLiteral("sendloc.php")).first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.formValue(QStringLiteral("u")), QStringLiteral("alice"));
        QCOMPARE(sent.formValue(QStringLiteral("p")), f.s.epwd);
        QCOMPARE(sent.formValue(QStringLiteral("v")), QStringLiteral("5341"));
        QCOMPARE(sent.formValue(QStringLiteral("wu")), QStringLiteral("dana"));
        QCOMPARE(sent.formValue(QStringLiteral("msg")), QStringLiteral("52.520008|-0.1"));
        // The other half of the either-or: a share through the server must not reach the peer as
        // well.
        QCOMPARE(f.peer.collect(), 0);
    }

    void shareTransportErrorTells() {
        Fixture f;
        f.addDana(QStringLiteral("S"), QStringLiteral("1"));
        // Dana is on transport "S", so the share takes the server's way and meets the 500. The fix
        // itself is good; only the sending fails.
        f.server.fail(QStringLiteral("sendloc.php"), 500);
        f.share();
        f.fp.position.deliver(1, 2);
        QTRY_COMPARE(f.alerts.shown.size(), 1);
        QCOMPARE(f.texts().first(), messageOr(f.s, &TextTable::errorloginnetwork));
    }

    void noFixWithinTheGuard_data() {
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("upload");
        // Only the share tells the user when no fix comes; the upload and the nearby query give up
        // in silence.
        QTest::newRow("share") << true << false;
        QTest::newRow("upload") << false << true;
        QTest::newRow("nearby query") << false << false;
    }
    void noFixWithinTheGuard() {
        QFETCH(bool, share);
        QFETCH(bool, upload);
        Fixture f;
        f.s.nearlocation = true;
        f.s.locationupdate = upload;
        getlocation(f.s, share);
        // Stops one millisecond short of the guard: 5999 leaves the fetch pending, and the next 1
        // ms makes 6000 and ends it.
        f.fp.clock.advance(5999);
        QVERIFY(f.alerts.shown.isEmpty());
        QVERIFY(f.fp.position.pending());
        f.fp.clock.advance(1);
        QCOMPARE(f.texts(), share ? QStringList{kError} : QStringList{});
        QVERIFY(!f.fp.position.pending()); // stopped listening
        QVERIFY(!f.s.nearlocation);
        QVERIFY(!f.s.locationupdate);
        // A fix that comes after the guard is not used.
        QVERIFY(f.fp.position.deliverLate(0, 1, 2));
        QCOMPARE(f.s.my_lat, QStringLiteral(""));
        // The toast of a share stays at "Loading", which shows that the late fix did not go on to
        // the sending step.
        QCOMPARE(f.toast(), share ? QStringLiteral("Loading location info...") : QString());
    }

    void aFixForAnEarlierFetchIsNotUsed() {
        Fixture f;
        f.s.nearlocation = true;
        f.s.locationupdate = true;
        getlocation(f.s, false);
        // Starts a second fetch while the first is still open. The late fix 10, 20 belongs to the
        // first and must leave my_lat empty; 11, 21 answers the second and is uploaded once.
        updatemylocation(f.s);
        QVERIFY(f.fp.position.deliverLate(0, 10, 20));
        QCOMPARE(f.s.my_lat, QStringLiteral(""));
        QVERIFY(f.fp.position.deliver(11, 21));
        QCOMPARE(f.s.my_lat, QStringLiteral("11"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updloc.php")).size(), 1);
        // The upload's guard then passes in silence.
        f.fp.clock.advance(6000);
        QVERIFY(f.alerts.shown.isEmpty());
    }

    void refusedAtOnce_data() {
        QTest::addColumn<bool>("noService");
        QTest::addColumn<int>("outcome");
        // Here the source itself is taken out of the platform bundle, so the outcome column plays
        // no part in this row.
        QTest::newRow("no position service") << true << 0;
        QTest::newRow("no source") << false << int(Position::Outcome::NoService);
        QTest::newRow("access denied") << false << int(Position::Outcome::AccessDenied);
    }
    void refusedAtOnce() {
        QFETCH(bool, noService);
        QFETCH(int, outcome);
        // Unlike a guard that runs out, a refusal is told for a share and for other fetches alike.
        // The fixture is built inside the loop so that the second round starts with no alerts and
        // a fresh clock.
        for (bool share : {true, false}) {
            Fixture f;
            if (noService)
                f.fp.bundle.position = nullptr;
            f.fp.position.startOutcome = Position::Outcome(outcome);
            f.s.nearlocation = true;
            f.s.locationupdate = true;
            getlocation(f.s, share);
            QCOMPARE(f.texts(), QStringList{kError});
            QVERIFY(!f.s.nearlocation);
            QVERIFY(!f.s.locationupdate);
            // The guard does not tell it twice.
            f.fp.clock.advance(6000);
            QCOMPARE(f.alerts.shown.size(), 1);
        }
    }

    void deniedLaterTellsForAnyFetch() {
        Fixture f;
        f.s.nearlocation = true;
        getlocation(f.s, false);
        // The source starts normally here and is refused only afterwards. The alert must come
        // although this is no share, and the guard at 6000 ms must not add a second one.
        QVERIFY(f.fp.position.fail(Position::Outcome::AccessDenied));
        QCOMPARE(f.texts(), QStringList{kError});
        QVERIFY(!f.s.nearlocation);
        f.fp.clock.advance(6000);
        QCOMPARE(f.alerts.shown.size(), 1);
    }

    void shareOverAnNmeaLog() {
        Fixture f;
        f.addDana(QStringLiteral("P"), QStringLiteral("1"));
        // The lambda makes the source that QtPosition reads from. The file is the source's child
        // and so lives exactly as long as the source that reads it.
        QtPosition nmea([] {
            auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
            auto* file = new QFile(
                qEnvironmentVariable("OZLET_TEST_DATA") + QStringLiteral("/nmea_fix.log"), source);
            file->open(QIODevice::ReadOnly);
            source->setDevice(file);
            return source;
        });
        f.fp.bundle.position = &nmea;
        f.share();
        QTRY_VERIFY(f.peer.hasPending());
        QCOMPARE(f.peer.collect(), 1);
        // NMEA gives degrees and minutes, so the division by 60 leaves long fractions. They are
        // sent with their full digits, not rounded to a fixed number of places.
        QCOMPARE(f.peer.received().at(0).text,
                 QStringLiteral("alice|52.52000833333333|13.404953333333333"));
    }

    void showlocationOffersOnlyPositions_data() {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("opens");
        // "0" and "0" together stand for no position, while a single zero is a real place, as the
        // equator row shows. A null "opens" means that nothing may be offered; addresses have the
        // comma encoded as %2C.
        QTest::newRow("none") << "0"
                              << "0" << QString();
        QTest::newRow("a place") << "50.08"
                                 << "14.42"
                                 << "https://www.openstreetmap.org/search?query=50.08%2C14.42";
        QTest::newRow("south west") << "-33.9"
                                    << "-70.5"
                                    << "https://www.openstreetmap.org/search?query=-33.9%2C-70.5";
        QTest::newRow("on the equator") << "0"
                                        << "12"
                                        << "https://www.openstreetmap.org/search?query=0%2C12";
        QTest::newRow("query in the text") << "1&x=2"
                                           << "3" << QString();
        QTest::newRow("latitude off the earth") << "95"
                                                << "10" << QString();
        QTest::newRow("longitude off the earth") << "10"
                                                 << "-180.5" << QString();
        QTest::newRow("not a number") << "nan"
                                      << "1" << QString();
        QTest::newRow("empty longitude") << "5"
                                         << "" << QString();
    }
    void showlocationOffersOnlyPositions() {
        QFETCH(QString, lat);
        QFETCH(QString, lng);
        QFETCH(QString, opens);
        Fixture f;
        showlocation(f.s, QStringLiteral("dana"), lat, lng);
        if (opens.isNull()) {
            QVERIFY(f.alerts.shown.isEmpty());
            return;
        }
        QCOMPARE(f.alerts.shown.size(), 1);
        const Alerts::Alert& a = f.alerts.shown.first().alert;
        QCOMPARE(a.text, QStringLiteral("Open shared location of dana?"));
        QCOMPARE(a.title, QStringLiteral("Shared Location"));
        QCOMPARE(a.secondLabel, QStringLiteral("Cancel"));
        QCOMPARE(f.s.sharelocationwuser, QStringLiteral("dana"));
        // Cancel must leave the launcher untouched. The alert is then raised a second time, so
        // that OK is tried on a fresh one and exactly one page opens.
        QVERIFY(f.alerts.pressSecond(f.alerts.shown.first().id));
        QVERIFY(f.fp.launcher.opened.isEmpty());
        showlocation(f.s, QStringLiteral("dana"), lat, lng);
        QVERIFY(f.alerts.pressOk(f.alerts.shown.last().id));
        QCOMPARE(f.fp.launcher.opened, QList<QUrl>{QUrl(opens)});
    }

    void placePageFromTheSetting() {
        Fixture f;
        // The single %1 takes latitude and longitude together, joined by an encoded comma: 1.5 and
        // 2 become 1.5%2C2. What follows in the template is kept.
        f.fp.settings.setValue(QStringLiteral("map/placeurl"),
                               QStringLiteral("https://maps.example/?q=%1&z=12"));
        f.s.sharelocationlat = QStringLiteral("1.5");
        f.s.sharelocationlong = QStringLiteral("2");
        openlocation(f.s);
        QCOMPARE(f.fp.launcher.opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://maps.example/?q=1.5%2C2&z=12"))});
    }

    // The text must be the shortest that reads back as the same double: 12.0 needs no decimals,
    // while 52.52000833333334 needs its 16 digits.
    void degreesAreShortestRoundTrip_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("negative") << -0.25 << "-0.25";
        QTest::newRow("long fraction") << 52.52000833333334 << "52.52000833333334";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void degreesAreShortestRoundTrip() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(degreesText(value), text);
    }
};

QTEST_MAIN(LocationTest)
#include "location_test.moc"
