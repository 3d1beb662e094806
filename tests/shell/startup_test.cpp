#include <QFile>
#include <QTest>
#include <QUdpSocket>

#include "link/saved_login_store.h"
#include "model/row_fields.h"
#include "screens/avmessage_panel.h"
#include "screens/background_panel.h"
#include "screens/call_message_panel.h"
#include "screens/callhistory_panel.h"
#include "screens/drawing_panel.h"
#include "screens/fullscreen_panel.h"
#include "screens/group_more_panel.h"
#include "screens/group_panel.h"
#include "screens/im_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/login_panel.h"
#include "screens/media_popup_panel.h"
#include "screens/message_panel.h"
#include "screens/sh_splash_panel.h"
#include "screens/toast_panel.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "support/app_fixture.h"
#include "support/counting_network.h"
#include "support/fake_alerts.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "widgets/group_rows.h"
#include "widgets/recents_rows.h"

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
    FakeAlerts& alerts = fp.alerts;
    AppState s{fp.platform()};
    ui::Stage stage;

    Launch() {
        fp.bundle.network = &net;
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
    // The app makes the splash and the background before its first show and the rest after;
    // the stage ends up stacked as when everything is made at once: the background lowest,
    // the splash above every other screen, the search icon above all.
    void panelsMadeInTwoStepsStackAsOne() {
        FakePlatform fp;
        AppState s{fp.platform()};
        ui::Stage stage;
        createFirstPanels(s, stage);
        QVERIFY(s.SHSplash != nullptr && s.backgroundTab != nullptr);
        QVERIFY(s.LoginTab == nullptr);
        createOtherPanels(s, stage);
        const qreal splash = s.SHSplash->item()->zValue();
        for (ui::ScreenPanel* p : allPanels(s)) {
            if (p == s.SHSplash)
                continue;
            QVERIFY2(p->item()->zValue() < splash, qPrintable(p->objectName()));
            if (p != s.backgroundTab)
                QVERIFY2(p->item()->zValue() > s.backgroundTab->item()->zValue(),
                         qPrintable(p->objectName()));
        }
        QVERIFY(ui::itemOf(s.searchIcon)->zValue() > splash);
        QVERIFY(s.toastTab->item()->zValue() > s.messageTab->item()->zValue());
        QVERIFY(s.messageTab->item()->zValue() > s.LoginTab->item()->zValue());
        QCOMPARE(allPanels(s).size(), 57);
    }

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

        QCOMPARE(app.net.scripts, QStringList{QStringLiteral("clientlogin.php")});
        QTRY_COMPARE(app.server.requestsTo(QStringLiteral("clientlogin.php")).size(), 1);
        const test::FakeRequest r = app.server.requestsTo(QStringLiteral("clientlogin.php"))[0];
        QCOMPARE(r.formValue(QStringLiteral("u")), QStringLiteral("alice"));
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
        QVERIFY(app.net.scripts.isEmpty()); // no login request, nor any other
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

    // Every start value the routine gives, over a state whose fields held other values before:
    // a step that forgets a field leaves the stale value behind.
    void everyStartValueIsSet() {
        Launch app;
        AppState& s = app.s;
        using Text = QString AppState::*;
        using Int = qint32 AppState::*;
        using Flag = bool AppState::*;
        using Real = double AppState::*;
        const QString none = QStringLiteral("");
        const QString media = QStringLiteral("rtmp://media.quomar.com/VideoCall");
        const QList<std::pair<Text, QString>> texts = {
            {&AppState::regid, none},
            {&AppState::nettype, none},
            {&AppState::appversion, "3.41"},
            {&AppState::dbappversion, "5341"},
            {&AppState::compname, "Quomar"},
            {&AppState::prodname, "Ozlet"},
            {&AppState::user, none},
            {&AppState::pwd, none},
            {&AppState::epwd, none},
            {&AppState::sepwd, none},
            {&AppState::mkey, none},
            {&AppState::mtkey, none},
            {&AppState::refparty, none},
            {&AppState::refemail, none},
            {&AppState::ustatus, "1"},
            {&AppState::ustatustext, "Available"},
            {&AppState::upic, none},
            {&AppState::upicR, none},
            {&AppState::unname, none},
            {&AppState::ufname, none},
            {&AppState::ulname, none},
            {&AppState::uemail, none},
            {&AppState::uphone, none},
            {&AppState::uhphone, none},
            {&AppState::uophone, none},
            {&AppState::umphone, none},
            {&AppState::ucallerid, none},
            {&AppState::ucountry, none},
            {&AppState::externalIP, none},
            {&AppState::ncvcallin, media},
            {&AppState::ncavcon, media},
            {&AppState::ncsip, none},
            {&AppState::ncin, none},
            {&AppState::language, "EN"},
            {&AppState::maxcfile, none},
            {&AppState::arnum, none},
            {&AppState::myphonenumber, none},
            {&AppState::myosversion, none},
            {&AppState::mydevice, none},
            {&AppState::mymanufacturer, none},
            {&AppState::mybrand, none},
            {&AppState::mycarrier, none},
            {&AppState::urlparams, none},
            {&AppState::msglink, none},
            {&AppState::okmsglink, none},
            {&AppState::butactfunc, none},
            {&AppState::butactfuncp, none},
            {&AppState::butactid, none},
            {&AppState::butactmsg, none},
            {&AppState::wuser, none},
            {&AppState::rwuser, none},
            {&AppState::rwuserplat, none},
            {&AppState::calluser, none},
            {&AppState::requser, none},
            {&AppState::tconfid, none},
            {&AppState::wid, none},
            {&AppState::my_lat, none},
            {&AppState::my_long, none},
            {&AppState::sharelocationwuser, none},
            {&AppState::sharelocationlat, none},
            {&AppState::sharelocationlong, none},
            {&AppState::tmpclist, none},
            {&AppState::contactsort, "C"},
            {&AppState::searchtype, "SEARCH"},
            {&AppState::avatarloadinguser, none},
            {&AppState::guheadid, none},
            {&AppState::guheadname, none},
            {&AppState::delimmsg, none},
            {&AppState::selgroupid, none},
            {&AppState::selgroupname, none},
            {&AppState::selgroupmem, none},
            {&AppState::selgroupmembers, none},
            {&AppState::fwdimmsg, none},
            {&AppState::fwdimfromuser, none},
            {&AppState::fwdimtouser, none},
            {&AppState::sendfiletype, none},
            {&AppState::mediatype, "IMAGE"},
            {&AppState::sendfileuser, none},
            {&AppState::imfilesendname, none},
            {&AppState::receivefile, none},
            {&AppState::receivefileID, none},
            {&AppState::receivefrom, none},
            {&AppState::avmtype, "A"},
            {&AppState::avuser, none},
            {&AppState::usingcam, "BACK"},
            {&AppState::confid, none},
            {&AppState::conftype, none},
            {&AppState::contype, none},
            {&AppState::ncconfcall, none},
            {&AppState::plfrom, none},
            {&AppState::avatarurl2, none},
            {&AppState::imnudge, "JovME!"},
            {&AppState::lfile, "Quomar/lfile.log"},
            {&AppState::ofile, "Quomar/ofile.xml"},
            {&AppState::chfile, "Quomar/chfile.xml"},
            {&AppState::contactfile, "Quomar/confile.xml"},
            {&AppState::sharefile, "sharefile.txt"},
            {&AppState::apfile, "pfile.txt"},
            {&AppState::myinfofile, "mfile.txt"},
            {&AppState::btAfile, "btAfile.txt"},
            {&AppState::btfile, "btfile.txt"},
        };
        const QList<std::pair<Int, qint32>> ints = {
            {&AppState::secondstimer, 0},
            {&AppState::blinkercounter, 0},
            {&AppState::blinkerint, 1000},
            {&AppState::activityint, 30},
            {&AppState::statusint, 60},
            {&AppState::keepaliveint, 20},
            {&AppState::keepalivetimeout, 40},
            {&AppState::p2pkamultiplier, 2},
            {&AppState::urlint, 3600},
            {&AppState::jpgquality, 60},
            {&AppState::tapholdshortint, 100},
            {&AppState::swipefactorlist, 3},
            {&AppState::conint, 2000},
            {&AppState::smsmlen, 160},
            {&AppState::smcount, 0},
            {&AppState::androidport, 0},
            {&AppState::micgainup, 50},
            {&AppState::micAccessTry, 0},
            {&AppState::micgaindown, 0},
            {&AppState::smc, 0},
            {&AppState::rwuserver, 0},
            {&AppState::neardistance, 10},
            {&AppState::nearcontacts, 0},
            {&AppState::RADIUS_OF_EARTH_IN_MILES, 3959},
            {&AppState::RADIUS_OF_EARTH_IN_FEET, 20903520},
            {&AppState::RADIUS_OF_EARTH_IN_KM, 6371},
            {&AppState::RADIUS_OF_EARTH_IN_M, 6371000},
            {&AppState::contactcount, 0},
            {&AppState::contactListPos, 0},
            {&AppState::onlinecount, 0},
            {&AppState::offlinecount, 0},
            {&AppState::phonecount, 0},
            {&AppState::synccontactscount, 0},
            {&AppState::avatarloadingid, -1},
            {&AppState::maxuhead, 4},
            {&AppState::numuhead, 0},
            {&AppState::delaymsgcount, 0},
            {&AppState::selgid, 0},
            {&AppState::maxsendfilesize, 30000000},
            {&AppState::maxrecfilesize, 30000000},
            {&AppState::messagemaxtime, 60},
            {&AppState::messagestarttime, 0},
            {&AppState::messageduration, 0},
            {&AppState::racounter, 0},
            {&AppState::ramax, 30},
            {&AppState::playingavmessageid, -1},
            {&AppState::numinconf, 0},
            {&AppState::concounter, 0},
            {&AppState::confkacounter, 0},
            {&AppState::conblinkerint, 1000},
            {&AppState::videoControlsTimer, 0},
            {&AppState::vidInFocus, 0},
            {&AppState::nccounter, 0},
        };
        const QList<std::pair<Flag, bool>> flags = {
            {&AppState::loggedin, false},
            {&AppState::netconnected, false},
            {&AppState::active, true},
            {&AppState::recoffline, false},
            {&AppState::firstrun, false},
            {&AppState::gotcontactlistfirst, false},
            {&AppState::sendloginupdate, false},
            {&AppState::acceptedlicense, true},
            {&AppState::businessversion, false},
            {&AppState::autorestart, false},
            {&AppState::incomingimsound, true},
            {&AppState::incomingring, true},
            {&AppState::useVK, false},
            {&AppState::autolocationupdate, false},
            {&AppState::dptones, true},
            {&AppState::keephistory, true},
            {&AppState::exclusivemic, false},
            {&AppState::exclusivecam, false},
            {&AppState::andsec, false},
            {&AppState::showPermissionMessage, false},
            {&AppState::gotlocation, false},
            {&AppState::locationforsharing, true},
            {&AppState::nearlocation, false},
            {&AppState::locationupdate, false},
            {&AppState::onlineexpanded, true},
            {&AppState::offlineexpanded, true},
            {&AppState::phoneexpanded, true},
            {&AppState::synccontacts, false},
            {&AppState::searching, false},
            {&AppState::autoadd, false},
            {&AppState::avatarsloaded, false},
            {&AppState::phonelistloaded, false},
            {&AppState::contactrefresh, false},
            {&AppState::thloadedinit, false},
            {&AppState::chloadedinit, false},
            {&AppState::isVKactive, false},
            {&AppState::isVKcreated, false},
            {&AppState::sentimfile, false},
            {&AppState::avrecording, false},
            {&AppState::avplaying, false},
            {&AppState::recaudio, false},
            {&AppState::playingavmessage, false},
            {&AppState::hasfrontcam, false},
            {&AppState::micAccess, false},
            {&AppState::micActivity, false},
            {&AppState::mute, false},
            {&AppState::echosuppress, false},
            {&AppState::msuppress, false},
            {&AppState::injjcall, false},
            {&AppState::invcall, false},
            {&AppState::injjconf, false},
            {&AppState::jjdialing, false},
            {&AppState::dialingjj, false},
            {&AppState::dialing, false},
            {&AppState::incall, false},
            {&AppState::inboundcall, false},
            {&AppState::securecall, false},
            {&AppState::vcallnewlayout, false},
            {&AppState::vidConfLayoutFocus, false},
            {&AppState::myconference, false},
            {&AppState::coneditor, true},
            {&AppState::fs, true},
        };
        const QList<std::pair<Real, double>> reals = {
            {&AppState::nsst, 0.3},      {&AppState::echoSensitivity, 0.0005},
            {&AppState::callcounter, 0}, {&AppState::nsbt, 0},
            {&AppState::nsab1, 0},       {&AppState::nsab2, 0},
            {&AppState::nsab3, 0},       {&AppState::nsab4, 0},
        };
        for (const auto& [field, value] : texts)
            s.*field = QStringLiteral("stale");
        for (const auto& [field, value] : ints)
            s.*field = 777;
        for (const auto& [field, value] : flags)
            s.*field = !value;
        for (const auto& [field, value] : reals)
            s.*field = 7.7;
        s.statusreloadtick = 5;
        const Record stale{{rowfield::label, QStringLiteral("stale")}};
        for (RecordList* l :
             {&s.dpclistControl, &s.dpclist, &s.dpclistpopup, &s.dpcoptpc, &s.dpcoptnc,
              &s.dpcfromlist, &s.dpctolist, &s.dpsmstolist, &s.dpchlist, &s.dpslist})
            l->append(stale);
        const QDateTime start(QDate(2024, 3, 15), QTime(10, 0), Qt::UTC);
        app.fp.clock.setNow(start);

        startup(s);

        for (int i = 0; i < texts.size(); ++i) {
            const QString& got = s.*texts[i].first;
            QVERIFY2(!got.isNull() && got == texts[i].second,
                     qPrintable(QStringLiteral("text %1: \"%2\"").arg(i).arg(got)));
        }
        for (int i = 0; i < ints.size(); ++i)
            QVERIFY2(s.*ints[i].first == ints[i].second,
                     qPrintable(QStringLiteral("integer %1: %2").arg(i).arg(s.*ints[i].first)));
        for (int i = 0; i < flags.size(); ++i)
            QVERIFY2(s.*flags[i].first == flags[i].second, qPrintable(QString::number(i)));
        for (int i = 0; i < reals.size(); ++i)
            QVERIFY2(qFuzzyCompare(1 + s.*reals[i].first, 1 + reals[i].second),
                     qPrintable(QString::number(i)));
        for (RecordList* l :
             {&s.dpclistControl, &s.dpclist, &s.dpclistpopup, &s.dpcoptpc, &s.dpcoptnc,
              &s.dpcfromlist, &s.dpctolist, &s.dpsmstolist, &s.dpchlist, &s.dpslist})
            QVERIFY(l->isEmpty());
        for (const QDateTime* d :
             {&s.lastFrameDateActivity, &s.lastFrameDateKA, &s.lastFrameDateLoc,
              &s.lastFrameDateRestart, &s.now, &s.locationupdateDate})
            QCOMPARE(*d, start);
        QCOMPARE(s.timezone, QStringLiteral("+0"));
        QCOMPARE(s.msgvar1.pattern(), QStringLiteral("%1"));
        QCOMPARE(s.msgvar2.pattern(), QStringLiteral("%2"));
        QCOMPARE(s.imunread.pattern(), QStringLiteral("<unread>"));
        QCOMPARE(s.remnull.pattern(), QStringLiteral("%00"));
        QCOMPARE(s.months.size(), 12);
        QCOMPARE(s.months.first(), QStringLiteral("January"));
        QCOMPARE(s.monthsAbbr.last(), QStringLiteral("DEC"));
        QCOMPARE(s.uheadpty, QStringList(5, QString("")));
        QCOMPARE(s.uheaduread, QStringList(5, QStringLiteral("0")));
        QVERIFY(!s.statusreloadtick);
        for (const QString* u :
             {&s.homeurl, &s.homeurls, &s.activityurl, &s.statusurl, &s.imurl, &s.confurl,
              &s.imageurl, &s.uploadurl, &s.avatarurl, &s.avatarurlR, &s.avmurl})
            QVERIFY(!u->isEmpty());
    }

    void everySlotMade() {
        Launch app;
        makeRequestSlots(app.s);
        const AppState& s = app.s;
        for (const auto* slot :
             {&s.registerRequest, &s.loginRequest, &s.logoutRequest, &s.activitycallRequest,
              &s.kacallRequest, &s.imsendRequest, &s.imgetRequest, &s.imgetRequestBG,
              &s.imgetRequestUR, &s.jjcallRequest, &s.vcallkaRequest, &s.endcallRequest,
              &s.sharelocRequest, &s.gcxmlString, &s.gcsxmlString, &s.conGet, &s.conSend,
              &s.locationRequest})
            QVERIFY(*slot != nullptr);
        QCOMPARE(s.locationRequest->method, Method::Post);
    }

    // The set-ups of the screens that wait for their owners run in the routine's order.
    void setupsRunInOrder() {
        Launch app;
        startup(app.s);
        // The Recents screen holds both lists, empty, the chats one showing.
        QCOMPARE(app.s.chatsList->parentWidget(), static_cast<QWidget*>(app.s.callhistoryTab));
        QCOMPARE(app.s.callsList->parentWidget(), static_cast<QWidget*>(app.s.callhistoryTab));
        QCOMPARE(app.s.chatsList->rowCount(), 0);
        QVERIFY(!app.s.chatsList->isHidden());
        QVERIFY(app.s.callsList->isHidden());
        QCOMPARE(app.s.logdisp, QStringLiteral("messages"));
        // The sounds are loaded: the incoming-message sound is entry 12 of the table.
        QCOMPARE(app.s.keysnd.value(12), QStringLiteral(":/sounds/message.wav"));
        QVERIFY(QFile::exists(app.s.keysnd.value(12)));
        // The sign-up screen's set-up selects the e-mail mode.
        QCOMPARE(app.s.activationtype, QStringLiteral("EMAIL"));
        // The drawing board and the viewer are built and hidden.
        QVERIFY(app.s.drawingTab->boardHolder != nullptr);
        QCOMPARE(app.s.drawingTab->swatches.size(), 16);
        QVERIFY(app.s.drawingTab->isHidden());
        QVERIFY(app.s.fullscreenTab->FSPic != nullptr);
        QVERIFY(app.s.fullscreenTab->isHidden());
        // The attachments list shows its rows.
        QCOMPARE(app.s.avmessageTab->avlist->list(), &app.s.dpavlist);
        // The member check list starts in the conference screen; the groups screen's chat and
        // post buttons start hidden.
        QCOMPARE(app.s.groupManageList->parentWidget(), static_cast<QWidget*>(app.s.jjconTab));
        QVERIFY(app.s.groupTab->chat->isHidden());
        QVERIFY(app.s.groupTab->post->isHidden());
        // The conference screen and the incoming-call alert are styled and wired: the
        // conference's mute-off and the alert start hidden, the alert's buttons have captions.
        QVERIFY(app.s.jjconTab->micOff->isHidden());
        QVERIFY(app.s.jjconTab->isHidden());
        QVERIFY(app.s.callMessageTab->isHidden());
        QCOMPARE(app.s.callMessageTab->answer->caption(), QStringLiteral("Answer"));
        QCOMPARE(app.s.callMessageTab->cancel->caption(), QStringLiteral("Decline"));
        // The group chat's more panel carries its captions.
        QCOMPARE(app.s.groupMoreTab->picTxt->text(), QStringLiteral("Picture"));
        QCOMPARE(app.s.groupMoreTab->smileyTxt->text(), QStringLiteral("Smiley"));
        // The chat screen is wired and the smiley table filled.
        QCOMPARE(app.s.dpsmiley.length(), 21);
        app.s.IMTab->picture->click();
        QVERIFY(!app.s.mediaPopupTab->isHidden());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
