/*
 * Drives the app's one-second tick and its interval checks from a manual clock, so that hours pass
 * without waiting, and reads the outcome from counters in the fake network, device layer and
 * notifier. Most tests build a Running, which does the whole start-up, then call logIn to write
 * the fields of a logged-in state and advance to let timers fire. Those fields, above all
 * blinkercounter and the lastFrameDate values, are the state that the tick and frame code share
 * with the tests. Real waiting with QTRY_COMPARE appears just where a request travels to the
 * loopback server or an invocation comes through the event loop.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include "link/notification_file.h"
#include "link/peer_channel.h"
#include "messaging/chat_send.h"
#include "model/contact_fields.h"
#include "platform/device_layer.h"
#include "platform/single_instance.h"
#include "screens/login_panel.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "support/app_fixture.h"
#include "support/contact_rows.h"
#include "support/counting_network.h"
#include "support/fake_alerts.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"

using namespace ozlet;

namespace {

// The app after its start-up, on the manual clock, with its server on loopback.
struct Running {
    // The order of these members matters: s is built from fp.platform() and alerts refers into fp,
    // so fp has to come first. Destruction runs the other way round, so the stage and the state go
    // while the fake platform, network and server still exist.
    test::FakeOperatorServer server;
    FakePlatform fp;
    test::CountingNetwork net;
    FakeAlerts& alerts = fp.alerts;
    AppState s{fp.platform()};
    ui::Stage stage;

    // The fake network, the invocation source and the server addresses are put in place before
    // createPanels and startup, because the start-up already works with them. Without an argument
    // the invocation source is null and no launch arguments arrive.
    explicit Running(Invocations* invocations = nullptr) {
        fp.bundle.network = &net;
        fp.bundle.invocations = invocations;
        test::pointOperatorBasesAt(fp.settings, server, true);
        createPanels(s, stage);
        startup(s);
    }

    // What a successful login leaves for the clocks.
    void logIn(bool online = true) {
        // Writes the fields directly and sends no login request, so the request counters stay as
        // they were. Setting blinkercounter to 0 makes the tick jobs count from here: a job
        // expected at tick 5 runs 5 seconds after this call.
        s.user = QStringLiteral("alice");
        s.epwd = QStringLiteral("0123456789abcdef0123456789abcdef");
        s.loggedin = true;
        s.netconnected = online;
        s.blinkercounter = 0;
    }

    // A failed check in here marks the test as failed but returns from this helper alone.
    void bindSocket() {
        s.localPort = 0; // any free port, so parallel tests never collide
        startudpsocket(s);
        QVERIFY(datagramSocketBound(s));
    }

    // Timers that fall due run inside this call, so counters can be compared directly after it.
    void advance(qint64 ms) { fp.clock.advance(ms); }

    // Activity polls sent.
    int polls() const { return net.count(QStringLiteral("activity.php")); }
    // Counts the questions put to the device layer, not the answers, so it also works while the
    // fake layer stays silent.
    int connectionTypeAsks() const { return fp.device.count(DeviceCommand::ConnectionType); }
};

} // namespace

class MainLoopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two hours are far longer than the activity interval, so a check that ignored the login would
    // have polled many times. The unchanged lastFrameDateActivity shows that the interval is not
    // even restarted while nobody is logged in.
    void noRequestWithoutLogin() {
        Running app;
        const QDateTime activity = app.s.lastFrameDateActivity;
        app.advance(2 * 3600 * 1000);
        QVERIFY(app.net.scripts.isEmpty());
        QCOMPARE(app.polls(), 0);
        QCOMPARE(app.connectionTypeAsks(), 0);
        QCOMPARE(app.s.lastFrameDateActivity, activity);
        QCOMPARE(app.s.blinkercounter, 2 * 3600); // the tick counts all the same
    }

    void loginLateAfterStartPollsOnTheFirstFrame() {
        Running app;
        // The activity date still stands at the start-up, so after 100 s the 30 s interval is long
        // over, and the first frame after the login finds the poll due.
        app.advance(100 * 1000);
        app.logIn();
        QCOMPARE(app.polls(), 0);
        app.advance(kFramePeriodMs);
        QCOMPARE(app.polls(), 1);
        // The poll sets the date to its own time, and the next interval is measured from there:
        // nothing after 29 s, the second poll at 30 s.
        QCOMPARE(app.s.lastFrameDateActivity, app.fp.clock.now());
        // Then one poll every activityint seconds.
        app.advance(29 * 1000);
        QCOMPARE(app.polls(), 1);
        app.advance(1000);
        QCOMPARE(app.polls(), 2);
    }

    // The interval is read anew at each comparison and not fixed when the last poll went out.
    // Raised from 30 to 45 after the first poll, it holds the second one back until 45 s after the
    // first.
    void longerIntervalTakesEffectAtTheNextComparison() {
        Running app;
        app.logIn();
        app.advance(30 * 1000);
        QCOMPARE(app.polls(), 1);
        app.s.activityint = 45; // as an activity answer would set it
        app.advance(44 * 1000);
        QCOMPARE(app.polls(), 1);
        app.advance(1000);
        QCOMPARE(app.polls(), 2);
    }

    void tickJobsCountFromTheLogin_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    void tickJobsCountFromTheLogin() {
        QFETCH(bool, online);
        Running app;
        // The chats list is built from the logs: the ticks at which it changes.
        QList<int> chatsAt;
        // One rebuild of the list can notify several times within a tick, so a tick is entered
        // only if it differs from the last one entered.
        const int chats = app.s.dpchlist.bind([&] {
            if (chatsAt.isEmpty() || chatsAt.last() != app.s.blinkercounter)
                chatsAt.append(app.s.blinkercounter);
        });
        // The user's stored notifications list, and the ticks at which it is read back.
        QVERIFY(app.fp.files.write(
            FileStore::Root::AppStorage, QStringLiteral("Quomar/logs/alice/alicenotification.log"),
            notificationItem({QStringLiteral("1700000000000"), QStringLiteral("REQ"),
                              QStringLiteral("zed"), QStringLiteral("Request"), QStringLiteral(""),
                              QStringLiteral(""), QStringLiteral("")},
                             QString())));
        QList<int> readAt;
        const int listening = app.s.dpnotification.bind([&] {
            // Clearing the list notifies too. Skipping the empty list leaves just the ticks at
            // which stored entries were read back.
            if (!app.s.dpnotification.isEmpty() &&
                (readAt.isEmpty() || readAt.last() != app.s.blinkercounter))
                readAt.append(app.s.blinkercounter);
        });
        // These 12 ticks pass the counts 5 and 7, at which the jobs would run after a login, so
        // the login itself is a condition and not just the count.
        app.advance(12 * 1000); // before the login nothing of this runs
        QVERIFY(chatsAt.isEmpty());

        app.logIn(online);
        // The user's delayed-send queue from an earlier login, and the tick it is read at.
        QVERIFY(app.fp.files.write(
            FileStore::Root::AppStorage, QStringLiteral("Quomar/logs/alice/alicedelay.log"),
            writeQueuedChatMessages({{QStringLiteral("zed"), QStringLiteral("hi ")}}, app.s.mkey)));
        // Here and in urlsAt, 0 means "not yet seen"; the loop starts at 1, so no real tick can be
        // mistaken for it.
        int queueReadAt = 0;
        // One contact with a picture: the avatar pass shows itself by its download.
        app.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("ann"))
                .with(contactfield::Pic, app.s.avatarurlR + QStringLiteral("ann.png")));
        QList<int> avatarsAt;
        int urlsAt = 0;
        QList<int> presence; // ticks at which a presence poll went out
        // Each pass is exactly one tick, so t is the number of ticks since the login and each job
        // can be pinned to its own second.
        for (int t = 1; t <= 3600; ++t) {
            // Taken before the step, so that a rise during the step can be credited to tick t.
            const int polled = app.net.count(QStringLiteral("contactstatusxml.php"));
            app.advance(1000);
            if (queueReadAt == 0 && app.s.delaymsgcount > 0)
                queueReadAt = t;
            if (urlsAt == 0 && app.net.count(QStringLiteral("urls.php")) > 0)
                urlsAt = t;
            if (app.net.count(QStringLiteral("contactstatusxml.php")) > polled)
                presence.append(t);
            // A second download of the picture would add another tick, so the single entry
            // expected below also shows that the avatar pass fetches it once in the hour.
            if (app.net.count(QStringLiteral("ann.png")) > avatarsAt.size())
                avatarsAt.append(t);
        }
        // The notifications, the chats list and the delayed queue come from local files and are
        // therefore expected in both rows. The avatars, the presence polls and the URL table need
        // the network and are expected in the online row alone.
        QCOMPARE(readAt, QList<int>{5});
        QCOMPARE(chatsAt, QList<int>{7});
        QCOMPARE(queueReadAt, 25);
        QCOMPARE(avatarsAt, online ? QList<int>{45} : QList<int>{});
        // Every 60 ticks, and only while the link counts as connected.
        QCOMPARE(presence.size(), online ? 60 : 0);
        if (online)
            QCOMPARE(presence.mid(0, 2), (QList<int>{60, 120}));
        // The URL table refreshes only while online; it never did before the hour.
        QCOMPARE(urlsAt, online ? 3600 : 0);

        // A second login starts the count again.
        chatsAt.clear();
        readAt.clear();
        app.s.dpnotification.clear(); // as the logout leaves it
        // This puts the tick count back to 0, so the jobs of ticks 5 and 7 come round again.
        app.logIn(online);
        app.advance(10 * 1000);
        QCOMPARE(readAt, QList<int>{5});
        QCOMPARE(chatsAt, QList<int>{7});
        // The callbacks refer to chatsAt and readAt, which are destroyed before app because app
        // was declared first. Unbinding keeps a late notification from reaching lists that are
        // gone.
        app.s.dpnotification.unbind(listening);
        app.s.dpchlist.unbind(chats);
    }

    // The flag survives three ticks with an empty contact list and is taken down on the first tick
    // that finds a row, so a slow list delays the notice but does not lose it.
    void loginNoticeWaitsForTheContactList() {
        Running app;
        app.logIn();
        app.s.sendloginupdate = true;
        app.advance(3000);
        QVERIFY(app.s.sendloginupdate);
        app.s.dpclistControl.append(test::ContactRow(QStringLiteral("bob")));
        app.advance(1000);
        QVERIFY(!app.s.sendloginupdate);
    }

    void noNetworkThreeTimes() {
        Running app;
        app.fp.device.answers.insert(DeviceCommand::ConnectionType, QStringLiteral("unknown"));
        app.logIn();
        // Each round finds the network gone and sets netconnected to false, so the test sets it
        // again. The activity date moves on although no poll was sent, which puts the next check
        // another 30 s away instead of on the next frame.
        for (int i = 1; i <= 3; ++i) {
            app.s.netconnected = true;
            app.advance(30 * 1000);
            QVERIFY(!app.s.netconnected);
            QCOMPARE(app.s.lastFrameDateActivity, app.fp.clock.now());
        }
        QCOMPARE(app.polls(), 0);
        // Only the presence poll of tick 60, which the tick sends before the frame finds no
        // network, while the test has the link counting as connected.
        QCOMPARE(app.net.scripts, QStringList{QStringLiteral("contactstatusxml.php")});
    }

    // An empty answer differs from "unknown": with no information the app goes on as connected and
    // polls, while "unknown" stops it.
    void silentDeviceLayerCountsAsConnected() {
        Running app; // the fake layer answers nothing
        app.logIn();
        app.advance(30 * 1000);
        QCOMPARE(app.polls(), 1);
        QVERIFY(app.s.netconnected);
        QCOMPARE(app.s.nettype, QStringLiteral(""));
    }

    // Zero and negative intervals mean two different things. For the activity poll and the
    // keepalive they are held to one run a second, so that they do not run on each frame; for the
    // presence poll and the URL table they switch the request off.
    void shortIntervalsRunAtMostOncePerSecond() {
        Running app;
        app.logIn();
        app.s.activityint = 0;
        app.s.keepaliveint = -3;
        app.s.statusint = 0;
        app.s.urlint = -1;
        app.advance(10 * 1000);
        QCOMPARE(app.polls(), 10);
        // One connection-type question per poll and per keepalive.
        QCOMPARE(app.connectionTypeAsks(), 20);
        // At the usual rate of one in 60 ticks this stretch would have brought presence polls.
        app.advance(300 * 1000);
        QCOMPARE(app.net.count(QStringLiteral("contactstatusxml.php")), 0);
        QCOMPARE(app.net.count(QStringLiteral("urls.php")), 0);
    }

    void positionUploadOnlyWhileOn() {
        Running app;
        app.logIn();
        // While the upload is off its date stays at the start-up value. That is why switching it
        // on after an hour makes it due on the next frame, without waiting another 1800 s.
        const QDateTime loc = app.s.lastFrameDateLoc;
        app.advance(3600 * 1000);
        QVERIFY(app.fp.position.starts.isEmpty());
        QCOMPARE(app.s.lastFrameDateLoc, loc);
        app.s.autolocationupdate = true;
        app.advance(kFramePeriodMs); // 3600 s since the start: due at once
        QCOMPARE(app.fp.position.starts.size(), 1);
        // Starting the position source uploads nothing yet; the coordinates go out once a fix is
        // delivered.
        QVERIFY(app.fp.position.deliver(50.0875, -14.5));
        QTRY_COMPARE(app.server.requestsTo(QStringLiteral("updloc.php")).size(), 1);
        const auto upload = app.server.requestsTo(QStringLiteral("updloc.php")).first();
        QCOMPARE(upload.formValue(QStringLiteral("u")), QStringLiteral("alice"));
        QCOMPARE(upload.formValue(QStringLiteral("p")), app.s.epwd);
        QCOMPARE(upload.formValue(QStringLiteral("plat")), QStringLiteral("ANDROID"));
        QCOMPARE(upload.formValue(QStringLiteral("lat")), QStringLiteral("50.0875"));
        QCOMPARE(upload.formValue(QStringLiteral("long")), QStringLiteral("-14.5"));
        // The interval is 1800 s from the last start: 1799 s bring nothing and one more second
        // starts the source again.
        app.advance(1799 * 1000);
        QCOMPARE(app.fp.position.starts.size(), 1);
        app.advance(1000);
        QCOMPARE(app.fp.position.starts.size(), 2);
        // Without a known connection the next turn passes without a fix.
        app.fp.device.answers.insert(DeviceCommand::ConnectionType, QStringLiteral("unknown"));
        app.advance(1800 * 1000);
        QCOMPARE(app.fp.position.starts.size(), 2);
    }

    // After the step back the stored date lies an hour in the future, and waiting for it would
    // stop the polls for that hour. The next frame takes the new time as the start without
    // polling, and the poll follows 30 s later, which makes two in all.
    void clockSetBackStartsTheIntervalOver() {
        Running app;
        app.logIn();
        app.advance(30 * 1000);
        QCOMPARE(app.polls(), 1);
        app.fp.clock.setNow(app.fp.clock.now().addSecs(-3600));
        app.advance(kFramePeriodMs);
        app.advance(30 * 1000);
        QCOMPARE(app.polls(), 2);
    }

    void backInFrontWithinTenSeconds() {
        Running app;
        app.logIn();
        app.bindSocket();
        app.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("bob")).transport(QStringLiteral("P")));
        // The system chose this port, so finding the same one at the end shows that the socket was
        // kept and not closed and bound again.
        const quint16 port = app.s.datagramSocket->localPort();
        const int before = app.polls();

        handleDeactivate(app.s);
        QVERIFY(!app.s.active);
        QVERIFY(app.s.sockettimer != 0);
        app.advance(5 * 1000);
        handleActivate(app.s);

        QVERIFY(app.s.active);
        QCOMPARE(app.s.sockettimer, 0u);
        // Coming back polls at once and restarts the interval, so the 20 s that follow stay below
        // 30 s and bring no further poll.
        QCOMPARE(app.polls(), before + 1);
        QCOMPARE(app.s.lastFrameDateActivity, app.fp.clock.now());
        app.advance(20 * 1000); // long past the close that was pending
        QVERIFY(datagramSocketBound(app.s));
        QCOMPARE(app.s.datagramSocket->localPort(), port);
        QCOMPARE(app.polls(), before + 1);
        // Never closed, so the contact is still reached directly.
        QCOMPARE(app.s.dpclistControl.at(0).str(contactfield::KAType), QStringLiteral("P"));
    }

    void backInFrontAfterTheSocketClosed_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("online: the poll binds it") << true;
        QTest::newRow("offline: reactivated") << false;
    }

    void backInFrontAfterTheSocketClosed() {
        QFETCH(bool, online);
        Running app;
        app.logIn(online);
        app.bindSocket();
        app.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("bob")).transport(QStringLiteral("P")));
        app.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("cy")).transport(QStringLiteral("P")));

        // Closing takes two timers in a row: 10 s until the peers are told, then one more second
        // until the socket closes. The changed sockettimer marks the step from the first to the
        // second, and the contacts keep "P" until the close itself.
        handleDeactivate(app.s);
        const quint32 first = app.s.sockettimer;
        app.advance(9999);
        QCOMPARE(app.s.sockettimer, first);
        app.advance(1); // 10 s: the peers are told, the close is armed for one more second
        QVERIFY(app.s.sockettimer != 0 && app.s.sockettimer != first);
        QVERIFY(datagramSocketBound(app.s));
        app.advance(999);
        QVERIFY(datagramSocketBound(app.s));
        QCOMPARE(app.s.dpclistControl.at(0).str(contactfield::KAType), QStringLiteral("P"));
        app.advance(1); // 11 s: closed, every contact through the server
        QVERIFY(!datagramSocketBound(app.s));
        QCOMPARE(app.s.sockettimer, 0u);
        for (const Record& r : app.s.dpclistControl.rows())
            QCOMPARE(r.str(contactfield::KAType), QStringLiteral("S"));

        app.advance(4000);
        // One poll on activation and a bound socket are expected in both rows, whatever
        // netconnected was at the login.
        const int before = app.polls();
        handleActivate(app.s);
        QCOMPARE(app.polls(), before + 1);
        QVERIFY(datagramSocketBound(app.s));
    }

    // With no bound socket there is nothing to close, so the number of active timers stays the
    // same. Activation binds a socket even though none was open before.
    void leavingWithoutSocketArmsNothing() {
        Running app;
        app.logIn();
        const int timers = app.fp.clock.activeCount();
        handleDeactivate(app.s);
        QCOMPARE(app.s.sockettimer, 0u);
        QCOMPARE(app.fp.clock.activeCount(), timers);
        handleActivate(app.s);
        QVERIFY(datagramSocketBound(app.s));
    }

    // The pending close is cancelled and its wait begins again. The second deactivation comes at 8
    // s, so 3 s later the first would have closed the socket at 11 s; it closes 11 s after the
    // second instead.
    void secondDeactivationReplacesThePendingClose() {
        Running app;
        app.logIn();
        app.bindSocket();
        handleDeactivate(app.s);
        const quint32 first = app.s.sockettimer;
        app.advance(8000);
        handleDeactivate(app.s);
        QVERIFY(!app.fp.clock.isActive(first));
        app.advance(3000); // 11 s after the first: nothing closed
        QVERIFY(datagramSocketBound(app.s));
        app.advance(8000); // 11 s after the second
        QVERIFY(!datagramSocketBound(app.s));
    }

    // The stage may report the same state repeatedly. Just a real change may act, since a repeated
    // "false" would otherwise start the close over and a repeated "true" would send another poll.
    void windowStateChangesOnlyCount() {
        Running app;
        app.logIn();
        app.bindSocket();
        Q_EMIT app.stage.frontChanged(true); // already in front: nothing
        QCOMPARE(app.polls(), 0);
        Q_EMIT app.stage.frontChanged(false);
        const quint32 armed = app.s.sockettimer;
        QVERIFY(armed != 0);
        Q_EMIT app.stage.frontChanged(false);
        QCOMPARE(app.s.sockettimer, armed);
        Q_EMIT app.stage.frontChanged(true);
        Q_EMIT app.stage.frontChanged(true);
        QCOMPARE(app.polls(), 1);
        QCOMPARE(app.s.sockettimer, 0u);
    }

    void invocation_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("toBack");
        // The whole argument has to match; the "prefix only" row begins with the same characters
        // and must not count.
        QTest::newRow("background start") << QStringList{QStringLiteral("ozlet://999")} << true;
        QTest::newRow("another URL") << QStringList{QStringLiteral("ozlet://998")} << false;
        QTest::newRow("prefix only") << QStringList{QStringLiteral("ozlet://9999")} << false;
        QTest::newRow("none") << QStringList{} << false;
    }

    void invocation() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toBack);
        Running app;
        app.s.firstrun = true;
        // The start-up may have cancelled notifications itself, so the list is emptied to leave
        // just what the invocation does.
        app.fp.notifier.cancels.clear();
        onInvoking(app.s, arguments);
        QCOMPARE(app.s.firstrun, !toBack);
        QCOMPARE(app.fp.device.count(DeviceCommand::SendToBack), toBack ? 1 : 0);
        // These four kinds are cancelled on each invocation, whatever its arguments, while
        // "message" and "flag" stay.
        for (const char* kind : {"info", "alert", "error", "document"})
            QVERIFY(app.fp.notifier.cancels.contains(QString::fromLatin1(kind)));
        QVERIFY(!app.fp.notifier.cancels.contains(QStringLiteral("message")));
        QVERIFY(!app.fp.notifier.cancels.contains(QStringLiteral("flag")));
        QVERIFY(app.fp.notifier.shown.contains(QStringLiteral("message")));
    }

    // On a desktop the launch's own arguments and those of a second start both arrive as
    // invocations, after the start-up.
    void desktopInvocations() {
        // The directory serves as the identity of an install: instances built on the same path
        // reach each other, and one on another path finds nobody and gets false back.
        QTemporaryDir key;
        ManualClock timers; // hand-overs here are whole at once
        SingleInstance running(key.path(), timers);
        QVERIFY(running.listen());
        running.setLaunchArguments({QStringLiteral("ozlet://998")});
        Running app(&running);
        // The launch arguments wait for the event loop, so directly after the start-up nothing is
        // cancelled yet. The four cancels that follow are the info, alert, error and document
        // kinds.
        QCOMPARE(app.fp.notifier.cancels.size(), 0); // not inside the start-up
        QTRY_COMPARE(app.fp.notifier.cancels.size(), 4);

        app.s.firstrun = true;
        SingleInstance second(key.path(), timers);
        QVERIFY(second.handOver({QStringLiteral("ozlet://999")}));
        QTRY_COMPARE(app.fp.device.count(DeviceCommand::SendToBack), 1);
        QVERIFY(!app.s.firstrun);

        // Another install does not reach this one.
        QTemporaryDir other;
        SingleInstance elsewhere(other.path(), timers);
        QVERIFY(!elsewhere.handOver({QStringLiteral("ozlet://999")}, 200));
    }

    void handOverWireForm_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        // Built with encode, so the cut and lengthened rows differ from a valid message by one
        // byte. decode has to find exactly one complete message, neither less nor more.
        const QByteArray good = SingleInstance::encode({QStringLiteral("ozlet://999")});
        QTest::newRow("one list") << good << true;
        QTest::newRow("cut short") << good.left(good.size() - 1) << false;
        QTest::newRow("trailing byte") << good + "x" << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("length only") << QByteArray(4, '\0') << false;
        QTest::newRow("huge") << QByteArray(SingleInstance::kMaxMessage + 1, '\x01') << false;
        // A list that claims more entries than its bytes could hold is refused before anything
        // is made room for.
        QTest::newRow("count beyond its bytes")
            << QByteArray::fromHex("00000008ffffffff00000000") << false;
    }

    void handOverWireForm() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QStringList arguments;
        QCOMPARE(SingleInstance::decode(bytes, &arguments), ok);
        if (ok)
            QCOMPARE(arguments, QStringList{QStringLiteral("ozlet://999")});
    }

    // The fake process records the exit code and goes on running, which lets the test log in
    // afterwards and watch ten more minutes for a scheduled restart.
    void exitCancelsEverythingAndEnds() {
        Running app;
        removeRestart(app.s);
        exitapp(app.s);
        QCOMPARE(app.fp.device.count(DeviceCommand::RemoveRestart), 1);
        QVERIFY(app.fp.notifier.cancels.contains(QStringLiteral("*")));
        QVERIFY(app.fp.notifier.shown.isEmpty());
        QCOMPARE(app.fp.process.quitCodes, QList<int>{0});
        // Restarts are never scheduled: autorestart stays false.
        app.logIn();
        app.advance(600 * 1000);
        QCOMPARE(app.fp.device.count(DeviceCommand::ScheduleRestart), 0);
    }

    void loginAndSplashTextsBlink() {
        Running app;
        LoginPanel* login = app.s.LoginTab;
        // The hidden button is what tells the tick that a login is running. While it is hidden the
        // text changes between hidden and shown each second; once the button is back, the text
        // stays shown.
        login->ButLogin->hide(); // a login is running
        login->loggingtext->show();
        app.advance(1000);
        QVERIFY(login->loggingtext->isHidden());
        app.advance(1000);
        QVERIFY(!login->loggingtext->isHidden());
        login->ButLogin->show();
        app.advance(1000);
        QVERIFY(!login->loggingtext->isHidden());

        // With the login panel hidden, the same one-second blinking goes to the splash text while
        // its progress bar shows.
        login->hide();
        app.s.SHSplash->lprogress->show();
        app.s.SHSplash->lprogressTxt->show();
        app.advance(1000);
        QVERIFY(app.s.SHSplash->lprogressTxt->isHidden());
        app.advance(1000);
        QVERIFY(!app.s.SHSplash->lprogressTxt->isHidden());
    }
};

QTEST_MAIN(MainLoopTest)
#include "main_loop_test.moc"
