/*
 * Drives the incoming call alert from the activity text that raises it to the requests its buttons
 * send. Each test builds an AlertFixture, feeds an item to gotactivity, then checks the panel, the
 * ring sound and the app state, or presses answer or cancel. Requests are seen in two places: the
 * counting network notes them as they leave, which suits checks that something was not sent, while
 * the fake server shows their contents once they arrive and so has to be waited for. Time moves
 * only when a test advances the fake clock, which makes the shaking pictures repeatable.
 */
#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

#include "calls/call_alert.h"
#include "calls/call_flow.h"
#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "link/activity.h"
#include "link/login.h"
#include "model/contact_fields.h"
#include "screens/call_message_panel.h"
#include "screens/jjcon_panel.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "support/activity_fixture.h"
#include "support/counting_network.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// Shared by the fixture and seededOffsets; both must start from the same seed for the expected
// offsets to match the ones the alert draws.
constexpr quint32 kSeed = 4711;

// A logged-in app in front with the alert styled and wired, the call set-up slot on the fake
// server, and the shake offsets drawn from a known seed.
struct AlertFixture : ActivityFixture {
    AlertFixture() {
        // Has to come before the request slot below, which is handed this pointer when it is
        // built.
        s.platform.network = &network;
        setupCallMessage(s);
        s.jjcallRequest = std::make_unique<RequestSlot>(
            s.platform.network, [this](const QString& a) { jjcallSuccess(s, a); },
            [this](TransportError e) { handleLoginLoadError(s, e); });
        s.active = true;
        // Seeded before any alert opens, so the first alert of a test takes the first numbers of
        // the sequence.
        s.shakeRandom.seed(kSeed);
    }
    CountingNetwork network; // every request as it leaves
    CallMessagePanel* alert() const { return s.callMessageTab; }
    // Counts plays of the ringing sound alone, so other sounds do not disturb the checks.
    int rings() const { return int(fp.audio.played.count(s.ringing)); }
    int ringStops() const { return fp.audio.stopsOf(s.ringing); }
};

// The offsets the alert's two pictures take from the seed, in the order they are drawn.
QList<QPoint> seededOffsets() {
    // Replays the draws on a separate generator, leaving the app's own untouched. The upper bound
    // of bounded is exclusive, so each offset is 1 to 6 pixels and never zero.
    QRandomGenerator g(kSeed);
    QList<QPoint> out;
    for (int i = 0; i < 2; ++i) {
        // Two statements fix the order, x before y; as arguments of one QPoint constructor call
        // the draws could happen in either order.
        const int dx = g.bounded(1, 7);
        const int dy = g.bounded(1, 7);
        out << QPoint(dx, dy);
    }
    return out;
}

} // namespace

class CallAlertTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A call item holds just the caller; a conference item holds the conference id first, so
    // c9||bob01 is conference c9 from bob01. Both conference kinds share one prompt and differ
    // only in their pictures.
    void theKindChoosesThePictures_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("voice call")
            << "<jcall>bob01</jcall>" << false << "Incoming call from bob01, answer?";
        QTest::newRow("video call")
            << "<vcall>bob01</vcall>" << true << "Incoming video call from bob01, answer?";
        QTest::newRow("voice conference")
            << "<jconf>c9||bob01</jconf>" << false << "Group Call from bob01, answer?";
        QTest::newRow("video conference")
            << "<vconf>c9||bob01</vconf>" << true << "Group Call from bob01, answer?";
    }
    void theKindChoosesThePictures() {
        QFETCH(QString, item);
        QFETCH(bool, video);
        QFETCH(QString, prompt);
        AlertFixture f;
        gotactivity(f.s, QStringLiteral("x") + item);
        CallMessagePanel* p = f.alert();
        QVERIFY(ui::isShown(p));
        QCOMPARE(p->msg->text(), prompt);
        // For a video row both video pictures must show and neither voice picture may.
        QCOMPARE(ui::isShown(p->videocall1) && ui::isShown(p->videocall2), video);
        QCOMPARE(ui::isShown(p->voicecall1) || ui::isShown(p->voicecall2), !video);
        QCOMPARE(f.s.calluser, QStringLiteral("bob01"));
        QCOMPARE(f.rings(), 1);
    }

    // Each shown picture moves 50 times by its own offset and is back in place after 5.2 s.
    void theVideoPicturesShakeByTheirOffsetsAndComeBack() {
        AlertFixture f;
        CallMessagePanel* p = f.alert();
        const QList<QWidget*> pictures{p->videocall1, p->videocall2};
        // Read before the alert opens, while the pictures are still at rest.
        const QList<QPoint> homes{pictures[0]->pos(), pictures[1]->pos()};
        gotactivity(f.s, QStringLiteral("x<vcall>bob01</vcall>"));
        const QList<QPoint> offsets = seededOffsets();
        QList<QPoint> widest{QPoint(), QPoint()};
        QList<int> returnsHome{0, 0};
        QList<bool> away{false, false};
        // Takes 1275 steps of 4 ms, ending at 5.1 s. With 50 moves in 5.2 s, a move lasts 104 ms
        // on average, so about 26 samples fall in each.
        for (int t = 0; t < 5100; t += 4) {
            f.fp.clock.advance(4);
            for (int i = 0; i < 2; ++i) {
                const QPoint d = pictures[i]->pos() - homes[i];
                // Movement goes only right and down from home, and never past the picture's own
                // offset.
                QVERIFY(d.x() >= 0 && d.y() >= 0 && d.x() <= offsets[i].x() &&
                        d.y() <= offsets[i].y());
                widest[i].setX(qMax(widest[i].x(), d.x()));
                widest[i].setY(qMax(widest[i].y(), d.y()));
                // Counts the change from away to home, not each sample spent at home; away starts
                // false, so the rest before the first move is not counted.
                if (d.isNull() && away[i])
                    ++returnsHome[i];
                away[i] = !d.isNull();
            }
        }
        for (int i = 0; i < 2; ++i) {
            // The largest shift seen must equal the drawn offset exactly, which also ties each
            // picture to its own pair of draws.
            QCOMPARE(widest[i], offsets[i]);
            QVERIFY(returnsHome[i] >= 45);           // once per repetition, give or take a frame
            QVERIFY(pictures[i]->pos() != homes[i]); // still out at 5.1 s
        }
        // Brings the clock to 5.22 s, just past the end of the shaking.
        f.fp.clock.advance(120);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(pictures[i]->pos(), homes[i]);
        // Two more seconds show that no further move was left scheduled.
        f.fp.clock.advance(2000);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(pictures[i]->pos(), homes[i]);
        QVERIFY(p->voicecall1->isHidden() && p->voicecall2->isHidden());
    }

    // A new alert while the pictures still shake starts from their place, not from the offset.
    void aSecondAlertDoesNotDrift() {
        AlertFixture f;
        CallMessagePanel* p = f.alert();
        const QPoint home = p->voicecall1->pos();
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        // Stops partway through the first shaking, so the second alert arrives while it is still
        // running.
        f.fp.clock.advance(1550);
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        // Longer than a whole 5.2 s run, so the second shaking has ended too. Had it taken a
        // shifted position as its start, the picture would now rest away from home.
        f.fp.clock.advance(6000);
        QCOMPARE(p->voicecall1->pos(), home);
    }

    // Declining a call names the caller in wu, while declining a conference names the conference
    // in cid and goes to another script.
    void declineSendsTheEventsSilentRequestOnce_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("voice call")
            << "<jcall>bob01</jcall>"
            << "jovjovend.php"
            << QStringList{"u=alice", "p=0123456789abcdef", "lang=en", "wu=bob01"};
        QTest::newRow("video call")
            << "<vcall>bob01</vcall>"
            << "jovjovend.php"
            << QStringList{"u=alice", "p=0123456789abcdef", "lang=en", "wu=bob01"};
        QTest::newRow("voice conference")
            << "<jconf>c9||bob01</jconf>"
            << "delconf.php" << QStringList{"u=alice", "p=0123456789abcdef", "cid=c9"};
    }
    void declineSendsTheEventsSilentRequestOnce() {
        QFETCH(QString, item);
        QFETCH(QString, script);
        QFETCH(QStringList, query);
        AlertFixture f;
        gotactivity(f.s, QStringLiteral("x") + item);
        QCOMPARE(f.rings(), 1);
        f.alert()->cancel->click();
        QVERIFY(f.alert()->isHidden());
        QCOMPARE(f.ringStops(), 1);
        QTRY_COMPARE(f.server.requestsTo(script).size(), 1);
        const FakeRequest r = f.server.requestsTo(script).first();
        QCOMPARE(r.method, QByteArray("GET"));
        // Compared as an ordered list, so a missing, extra or reordered parameter fails the test.
        QStringList seen;
        for (const auto& [name, value] : r.query)
            seen << name + u'=' + value;
        QCOMPARE(seen, query);
        // Nothing is accepted: no call set-up, no conference.
        QCOMPARE(f.network.count(QStringLiteral("jovjovinit.php")), 0);
        QCOMPARE(f.network.count(QStringLiteral("keepaliveconf.php")), 0);
        QVERIFY(!f.s.injjconf);
        // Checked after the request has reached the server, at the point of departure, to show
        // that one press sent one request.
        QCOMPARE(f.network.count(script), 1);
    }

    // Answer runs the alert's own accept action, whatever a message box opened meanwhile armed.
    void answerRoutesToTheCallAndSendsNoDecline() {
        AlertFixture f;
        gotactivity(f.s, QStringLiteral("x<vcall>bob01</vcall>"));
        // This box carries an action of its own, deleteimfiles. If the two shared their armed
        // action, the answer button would run that instead of taking the call.
        showmsg(f.s, QStringLiteral("Delete?::<icall>deleteimfiles</icall><link>openlocation</link>"
                                    "<button>No</button>"));
        QVERIFY(ui::isShown(f.alert()));
        f.alert()->answer->click();
        QVERIFY(f.alert()->isHidden());
        QCOMPARE(f.s.rwuser, QStringLiteral("bob01"));
        QVERIFY(f.ringStops() >= 1);
        // The request reaches the server through the event loop, so this waits instead of checking
        // at once.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("jovjovinit.php")).size(), 1);
        QVERIFY(f.s.invcall); // the video call's set-up runs
        QCOMPARE(f.network.count(QStringLiteral("jovjovend.php")), 0);
    }

    // Answering a conference invitation joins it: the joining screen and its first keepalive.
    void answerJoinsTheConference() {
        AlertFixture f;
        gotactivity(f.s, QStringLiteral("x<vconf>c9||bob01</vconf>"));
        f.alert()->answer->click();
        QVERIFY(f.alert()->isHidden());
        QVERIFY(ui::isShown(f.s.jjconTab));
        QCOMPARE(f.s.jjconTab->groupName->text(), QStringLiteral("Joining group call"));
        QCOMPARE(f.s.contype, QStringLiteral("VIDEO"));
        // The user takes part in the conference but does not own it.
        QVERIFY(f.s.injjconf && !f.s.myconference);
        // Already counted before the event loop runs again: the keepalive leaves within the click
        // itself.
        QCOMPARE(f.network.count(QStringLiteral("keepaliveconf.php")), 1);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("keepaliveconf.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("keepaliveconf.php")).first();
        QCOMPARE(r.queryValue(QStringLiteral("cid")), QStringLiteral("c9"));
        QCOMPARE(r.queryValue(QStringLiteral("fr")), QStringLiteral("T"));
        QCOMPARE(f.network.count(QStringLiteral("delconf.php")), 0);
        QVERIFY(f.ringStops() >= 1);
    }

    void declineAfterAnotherBoxStillDeclinesTheCall() {
        AlertFixture f;
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        showmsg(f.s, QStringLiteral("Other::<link></link><button>No</button>"));
        // Presses the second button of the other box, which must close nothing of the alert and
        // leave its decline link in place.
        QVERIFY(f.alerts.pressSecond(f.alerts.last()->id));
        QVERIFY(ui::isShown(f.alert()));
        f.alert()->cancel->click();
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("jovjovend.php")).size(), 1);
    }

    void theBackKeyLeavesTheAlertUp() {
        AlertFixture f;
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        onKeyPress(f.s, DeviceKey::Back);
        QVERIFY(ui::isShown(f.alert()));
        // The ring goes on as well; the key neither hides the alert nor silences it.
        QCOMPARE(f.ringStops(), 0);
        f.alert()->cancel->click();
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("jovjovend.php")).size(), 1);
    }

    // A prompt without its markup keeps the earlier answer and decline.
    void aPromptWithoutMarkupKeepsTheEarlierActions() {
        AlertFixture f;
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        const QString link = f.s.callmsglink;
        // Makes sure there is a real decline link to keep; otherwise the comparison below could
        // pass on two empty strings.
        QVERIFY(link.contains(QStringLiteral("jovjovend.php")));
        f.s.butactmsg = QStringLiteral("Call again");
        // Opens the panel directly, so that the text set above is what it reads.
        opencallmessagetab(f.s, QStringLiteral("jcall"));
        QCOMPARE(f.alert()->msg->text(), QStringLiteral("Incoming call from bob01, answer?"));
        QCOMPARE(f.s.callmsglink, link);
        QCOMPARE(f.s.callmsgok, QStringLiteral("butactjcall"));
    }

    // The caller's picture comes from the avatar cache when it holds it.
    void theCallersPictureComesFromTheCache() {
        AlertFixture f;
        f.s.dpclistControl.setField(0, contactfield::Pic,
                                    f.s.avatarurl + QStringLiteral("bob01_5.png"));
        // The cache path is derived from the URL the app itself builds for this user, so the file
        // lies where the alert will look.
        const QString url = getuserpic(f.s, QStringLiteral("bob01"), QStringLiteral("A"));
        const QString path = avatarCachePath(url);
        QVERIFY(!path.isNull());
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QByteArray png;
        {
            // The inner scope closes the buffer before the bytes are used.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            red.save(&buffer, "PNG");
        }
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, path, png));
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        QVERIFY(!f.alert()->avatar->image().isNull());
        QCOMPARE(f.alert()->avatar->image().pixelColor(4, 4), QColor(Qt::red));
        QVERIFY(!f.alert()->avatar->isLoading());
        // With a cached copy at hand, the picture must not be requested from the network.
        QCOMPARE(f.network.count(QStringLiteral("bob01_5.png")), 0);
    }
};

// The panels are widgets, so this needs a full application object, not the GUI-less main.
QTEST_MAIN(CallAlertTest)
#include "call_alert_test.moc"
