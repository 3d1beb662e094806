#include <QTest>
#include <QUdpSocket>

#include "link/saved_login_store.h"
#include "screens/background_panel.h"
#include "screens/login_panel.h"
#include "screens/panels.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "support/app_fixture.h"
#include "support/counting_network.h"
#include "support/fake_alerts.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/text_input.h"

using namespace ozlet;

namespace {

// A 32-character stepped hash as the saved login holds it, and what it restores to.
const QString kStoredHash = QStringLiteral("0123456789abcdef0123456789abcdeg");
const QString kRestoredHash = QStringLiteral("0123456789abcdef0123456789abcdef");

// One launch of the app: every panel on a stage, the server bases on a fake operator server,
// requests counted as they are sent.
struct Launch {
    test::FakeOperatorServer server;
    FakePlatform fp;
    test::CountingNetwork net;
    FakeAlerts alerts;
    AppState s{fp.platform()};
    ui::Stage stage;

    Launch() {
        fp.bundle.network = &net;
        fp.bundle.alerts = &alerts;
        test::pointOperatorBasesAt(fp.settings, server, true);
        createPanels(s, stage);
    }

    void write(const QString& path, const QByteArray& bytes) {
        QVERIFY(fp.files.write(FileStore::Root::AppStorage, path, bytes));
    }

    // Panels on screen (the background aside).
    QStringList shownPanels() const {
        QStringList names;
        for (ui::ScreenPanel* p : allPanels(s)) {
            if (p != s.backgroundTab && !p->isHidden())
                names << p->objectName();
        }
        return names;
    }
};

QByteArray optionsFile(const QString& activityint) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><options><maxcfile></maxcfile>"
                          "<activityint>%1</activityint><statusint>90</statusint>"
                          "<iimsound>false</iimsound><iring>true</iring><vkeyboard>false"
                          "</vkeyboard><loc>false</loc><dptones>true</dptones><language>EN"
                          "</language><license>alice</license><elocal>e1</elocal></options>")
        .arg(activityint)
        .toUtf8();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savedLoginLogsInOnce_data() {
        QTest::addColumn<bool>("optionsReadable");
        QTest::newRow("options file") << true;
        QTest::newRow("options file unreadable") << false;
    }

    void savedLoginLogsInOnce() {
        QFETCH(bool, optionsReadable);
        Launch app;
        app.write(QStringLiteral("Quomar/lfile.log"), ("alice||" + kStoredHash).toUtf8());
        if (optionsReadable)
            app.write(QStringLiteral("Quomar/ofile.xml"), optionsFile(QStringLiteral("45")));
        else
            QVERIFY(app.fp.files.makeDir(FileStore::Root::AppStorage,
                                         QStringLiteral("Quomar/ofile.xml")));
        app.server.hold(QStringLiteral("clientlogin.php"));

        startup(app.s);

        // What the routine leaves before any answer is handled.
        QCOMPARE(app.s.LoginTab->lusername->text(), QStringLiteral("alice"));
        QCOMPARE(app.s.LoginTab->lpassword->text(), kRestoredHash);
        QCOMPARE(app.shownPanels(), QStringList{QStringLiteral("LoginTab")});
        QVERIFY(!app.s.loggedin);
        QVERIFY(!app.s.netconnected);
        QVERIFY(app.s.datagramSocket != nullptr);
        QCOMPARE(app.s.datagramSocket->state(), QAbstractSocket::UnconnectedState);
        // The options are in force while the login is outstanding; unreadable ones count as
        // none.
        QCOMPARE(app.s.activityint, optionsReadable ? 45 : 30);
        QCOMPARE(app.s.statusint, optionsReadable ? 90 : 60);
        QCOMPARE(app.s.incomingimsound, !optionsReadable);

        const int pendingLogins = app.s.pending.count(QStringLiteral("login"));
        if (pendingLogins > 0) {
            QCOMPARE(pendingLogins, 1);
        } else {
            QCOMPARE(app.net.scripts, QStringList{QStringLiteral("clientlogin.php")});
            QTRY_COMPARE(app.server.requestsTo(QStringLiteral("clientlogin.php")).size(), 1);
            const test::FakeRequest r = app.server.requestsTo(QStringLiteral("clientlogin.php"))[0];
            QCOMPARE(r.formValue(QStringLiteral("u")), QStringLiteral("alice"));
        }
        QCOMPARE(app.net.count(QStringLiteral("urls.php")), 0);
        QCOMPARE(app.server.requestsTo(QStringLiteral("urls.php")).size(), 0);
    }

    void withoutSavedLoginTheUserLogsInByHand_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("no bar") << QByteArrayLiteral("alice");
        QTest::newRow("no password") << QByteArrayLiteral("alice||");
        QTest::newRow("sealed under another key")
            << sealSavedLogin(QByteArray(32, '\x11'), QStringLiteral("alice||") + kStoredHash);
        QTest::newRow("sealed and cut short") << QByteArrayLiteral("OZSL1\nAAAA");
    }

    void withoutSavedLoginTheUserLogsInByHand() {
        QFETCH(QByteArray, file);
        Launch app;
        if (!file.isNull())
            app.write(QStringLiteral("Quomar/lfile.log"), file);
        app.write(QStringLiteral("Quomar/ofile.xml"), optionsFile(QStringLiteral("45")));

        startup(app.s);

        QCOMPARE(app.shownPanels(), QStringList{QStringLiteral("LoginTab")});
        QVERIFY(app.s.SHSplash->lprogress->isHidden());
        QVERIFY(app.s.SHSplash->lprogressTxt->isHidden());
        QCOMPARE(app.s.LoginTab->lpassword->text(), QString());
        QCOMPARE(app.s.pending.count(QStringLiteral("login")), 0);
        QVERIFY(app.net.scripts.isEmpty());
        // The options wait for the first login.
        QCOMPARE(app.s.activityint, 30);
        QVERIFY(app.alerts.shown.isEmpty());
    }

    void savedLoginParse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("mkey"); // null: none
        QTest::newRow("no bar") << QStringLiteral("alice") << QString() << QString() << QString();
        QTest::newRow("user and hash")
            << QStringLiteral("u||") + kStoredHash << "u" << kRestoredHash << QString();
        QTest::newRow("user, hash and key")
            << QStringLiteral("u||") + kStoredHash + QStringLiteral("||") + kStoredHash << "u"
            << kRestoredHash << kRestoredHash;
        QTest::newRow("user only") << QStringLiteral("u||") << "u" << QString() << QString();
        // The rest starts with "||", so it is no key separator: the whole rest is the password.
        QTest::newRow("empty hash before key")
            << QStringLiteral("u||||k") << "u" << QStringLiteral("||k") << QString();
    }

    void savedLoginParse() {
        QFETCH(QString, text);
        QFETCH(QString, user);
        QFETCH(QString, pwd);
        QFETCH(QString, mkey);
        const SavedLogin saved = parseSavedLogin(text);
        QCOMPARE(saved.user, user);
        QCOMPARE(saved.pwd, pwd);
        QCOMPARE(saved.mkey.isNull(), mkey.isNull());
        QCOMPARE(saved.mkey, mkey);
    }

    void savedKeyReachesMkey() {
        Launch app;
        app.write(QStringLiteral("Quomar/lfile.log"),
                  (QStringLiteral("bob||") + kStoredHash + QStringLiteral("||key")).toUtf8());
        startup(app.s);
        QCOMPARE(app.s.user, QStringLiteral("bob"));
        QCOMPARE(app.s.mkey, QStringLiteral("key"));
    }

    void timezoneText_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 h west") << -5 * 3600 << QStringLiteral("-5");
        QTest::newRow("1 h east") << 3600 << QStringLiteral("+1");
        QTest::newRow("5:30 east") << 5 * 3600 + 1800 << QStringLiteral("+5.5");
        QTest::newRow("3:30 west") << -(3 * 3600 + 1800) << QStringLiteral("-3.5");
        QTest::newRow("UTC") << 0 << QStringLiteral("+0");
    }

    void timezoneText() {
        QFETCH(int, offset);
        QFETCH(QString, text);
        QCOMPARE(ozlet::timezoneText(offset), text);
    }

    void timezoneFollowsTheClock() {
        Launch app;
        app.fp.clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0), Qt::OffsetFromUTC, -18000));
        startup(app.s);
        QCOMPARE(app.s.timezone, QStringLiteral("-5"));
    }

    void drawsPortAndLoginNumber() {
        for (int run = 0; run < 5; ++run) {
            Launch app;
            startup(app.s);
            QVERIFY(app.s.rnum >= 0 && app.s.rnum <= 10000);
            QCOMPARE(app.s.localPort, 30000 + app.s.rnum);
            QVERIFY(app.s.lognum >= 0 && app.s.lognum <= 1000000);
            QCOMPARE(app.s.lognum, double(qint64(app.s.lognum)));
        }
    }

    void startValuesLaterPartsRelyOn() {
        Launch app;
        startup(app.s);
        const AppState& s = app.s;
        QVERIFY(s.streamout.isNull()); // nothing at start gives it a value
        QCOMPARE(s.ustatus, QStringLiteral("1"));
        QCOMPARE(s.dbappversion, QStringLiteral("5341"));
        QCOMPARE(s.lfile, QStringLiteral("Quomar/lfile.log"));
        QCOMPARE(s.ofile, QStringLiteral("Quomar/ofile.xml"));
        QCOMPARE(s.homeurls, app.server.url(QStringLiteral("client/")));
        QCOMPARE(s.localIP, QStringLiteral("0.0.0.0")); // the fake device lists no interface
        QCOMPARE(s.uheadpty.size(), s.maxuhead + 1);
        QCOMPARE(s.blinkerint, 1000);
        QVERIFY(s.blinkeruint != 0);
        QVERIFY(s.frameuint != 0);
        QVERIFY(s.active);
        QCOMPARE(s.ncvcallin, QStringLiteral("rtmp://media.quomar.com/VideoCall"));
        QCOMPARE(s.dplang.length(), 2);
        QCOMPARE(s.dpsmsctylist.length(), 215); // the last step ran
        QVERIFY(!s.ok.isNull());
        // The ongoing notification is up.
        QVERIFY(app.fp.notifier.shown.contains(QStringLiteral("message")));
    }

    void everySlotMade() {
        Launch app;
        makeRequestSlots(app.s);
        const AppState& s = app.s;
        for (const auto* slot :
             {&s.registerRequest, &s.loginRequest, &s.logoutRequest, &s.activitycallRequest,
              &s.kacallRequest, &s.imsendRequest, &s.imgetRequest, &s.imgetRequestBG,
              &s.imgetRequestUR, &s.jjcallRequest, &s.vcallkaRequest, &s.jwcRequest, &s.smsRequest,
              &s.sharelocRequest, &s.gcxmlString, &s.gcsxmlString, &s.conGet, &s.conSend,
              &s.locationRequest})
            QVERIFY(*slot != nullptr);
        QCOMPARE(s.locationRequest->method, Method::Post);
    }

    // The set-ups of the screens run in the routine's order, whichever of them are still
    // waiting for their owners.
    void setupsRunInOrder() {
        Launch app;
        startup(app.s);
        const QStringList order = {
            QStringLiteral("setupcontactlist"),    QStringLiteral("loadsounds"),
            QStringLiteral("setupIMAvatar"),       QStringLiteral("setupjovjov"),
            QStringLiteral("setupvideocall"),      QStringLiteral("setupcallhistory"),
            QStringLiteral("setupsearchlist"),     QStringLiteral("setupactivitybutton"),
            QStringLiteral("setupuheads"),         QStringLiteral("setupcontactscreens"),
            QStringLiteral("setupchatpopups"),     QStringLiteral("setupgroups"),
            QStringLiteral("setupmanagegroups"),   QStringLiteral("setuppostgroups"),
            QStringLiteral("setupchatgroups"),     QStringLiteral("setupnewgroup"),
            QStringLiteral("setupimscreen"),       QStringLiteral("loadsmileys"),
            QStringLiteral("startdrawing"),        QStringLiteral("setupfullscreen"),
            QStringLiteral("setupcallscreens"),    QStringLiteral("drawgroupmanagelist"),
            QStringLiteral("setupfilescreens"),    QStringLiteral("setupavmessage"),
            QStringLiteral("setuplocationscreen"), QStringLiteral("setupcallmessage"),
            QStringLiteral("setuprecents"),        QStringLiteral("drawchatslist"),
            QStringLiteral("drawcallslist"),       QStringLiteral("setuplogdelete"),
            QStringLiteral("setupinvitescreens"),  QStringLiteral("setupsearchscreen"),
            QStringLiteral("setupprofilescreen"),  QStringLiteral("setuppasswordscreen"),
            QStringLiteral("setupoptionsscreen"),  QStringLiteral("setupnetworkcontactscreen"),
            QStringLiteral("setupregisterscreen"), QStringLiteral("setactivationmode"),
            QStringLiteral("setupactivation"),     QStringLiteral("setupphonenumber"),
            QStringLiteral("setupwebview"),        QStringLiteral("setupwelcome"),
            QStringLiteral("setupabout"),          QStringLiteral("setupNotifications"),
            QStringLiteral("setuplicensescreen"),
        };
        QStringList seen;
        for (const PendingCall& c : app.s.pending.calls()) {
            if (order.contains(c.name) && !seen.contains(c.name))
                seen << c.name;
            if (c.name == QLatin1String("setactivationmode"))
                QCOMPARE(c.args, QStringList{QStringLiteral("EMAIL")});
            if (c.name == QLatin1String("drawgroupmanagelist"))
                QCOMPARE(c.args, QStringList{QStringLiteral("jjconTab")});
        }
        QStringList expected;
        for (const QString& name : order) {
            if (seen.contains(name))
                expected << name;
        }
        QCOMPARE(seen, expected);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
