#include <QEvent>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

#include "calls/call_devices.h"
#include "link/activity.h"
#include "link/activity_actions.h"
#include "link/peer_channel.h"
#include "link/saved_login_store.h"
#include "model/contact_fields.h"
#include "model/notification_fields.h"
#include "screens/about_panel.h"
#include "screens/avmessage_panel.h"
#include "screens/call_message_panel.h"
#include "screens/im_panel.h"
#include "screens/login_panel.h"
#include "screens/options_panel.h"
#include "screens/receivefile_panel.h"
#include "shell/message_box.h"
#include "support/activity_fixture.h"
#include "support/held_peak.h"
#include "support/recording_network.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// The neighbours' calls a dispatch may make, as "name:first argument".
const QStringList kWatched = {QStringLiteral("deleteim"), QStringLiteral("processdelimmsg")};

// Runs a check each time a hidden control is shown.
class ShowWatch : public QObject {
public:
    ShowWatch(QWidget* w, std::function<void()> onShow) : m_onShow(std::move(onShow)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent)
            m_onShow();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onShow;
};

// The ring tone as the sound output played it, once per ring.
int rings(const ActivityFixture& f) {
    return int(f.fp.audio.played.count(f.s.ringing));
}

// The neighbours' calls, the incoming-call alert as it shows ("alert:voice"), then the
// background chat fetches that went out ("getimBG:peer").
QStringList watchedCalls(const ActivityFixture& f) {
    const AppState& s = f.s;
    QStringList out;
    for (const PendingCall& c : s.pending.calls(kWatched))
        out.append(c.name + QLatin1Char(':') + c.args.value(0));
    if (!f.callAlert().isEmpty())
        out.append(QStringLiteral("alert:") + f.callAlert());
    QStringList fetched(s.imbgout.cbegin(), s.imbgout.cend());
    fetched.sort();
    for (const QString& peer : fetched)
        out.append(QStringLiteral("getimBG:") + peer);
    return out;
}

// The notifications list as "type:from", newest first, and the activity button's label ("" while
// it is hidden).
QStringList listed(const AppState& s) {
    QStringList out;
    for (const Record& r : s.dpnotification.rows())
        out.append(r.str(notificationfield::type) + QLatin1Char(':') +
                   r.str(notificationfield::from));
    return out;
}

QString badge(const AppState& s) {
    return s.ButActivity->isHidden() ? QString() : s.ButActivity->caption();
}

QString visibleText(const QString& prompt) {
    return readMarkup(prompt).text.remove(QChar(0x200B));
}

} // namespace

class ActivityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePollPostsItsQueryAndFormInOrder() {
        ActivityFixture f;
        f.s.smcount = 3;
        f.s.localPort = 0;
        f.s.netconnected = true;
        f.server.answer(QStringLiteral("activity.php"), QStringLiteral(" "));
        getactivity(f.s);
        // In front and online, the poll also brings the peer socket up.
        QVERIFY(datagramSocketBound(f.s));

        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("activity.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("activity.php")).first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/client/activity.php"));
        QCOMPARE(r.query, (Pairs{{QStringLiteral("rn"), f.s.arnum}}));
        const qint32 rn = f.s.arnum.toInt();
        QVERIFY(rn >= 0 && rn <= 10000);
        QCOMPARE(r.form.size(), 9);
        const QStringList names = {"u", "p", "lip", "status", "v", "lang", "refid", "smsg", "rnum"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(r.form.at(i).first, names.at(i));
        QCOMPARE(r.formValue(QStringLiteral("u")), QStringLiteral("alice"));
        QCOMPARE(r.formValue(QStringLiteral("p")), QStringLiteral("0123456789abcdef"));
        QCOMPARE(r.formValue(QStringLiteral("lip")), QStringLiteral("192.168.1.20"));
        QCOMPARE(r.formValue(QStringLiteral("status")), QStringLiteral("1"));
        QCOMPARE(r.formValue(QStringLiteral("v")), QStringLiteral("5341"));
        QCOMPARE(r.formValue(QStringLiteral("lang")), QStringLiteral("EN"));
        QCOMPARE(r.formValue(QStringLiteral("refid")), QStringLiteral("OZLET"));
        QCOMPARE(r.formValue(QStringLiteral("smsg")), QStringLiteral("3"));
        const qint32 rnum = r.formValue(QStringLiteral("rnum")).toInt();
        QVERIFY(rnum >= 0 && rnum <= 10000);

        // Its answer, even one without any tag, counts as an answer.
        QTRY_COMPARE(f.s.smcount, 0);
        QVERIFY(f.s.netconnected);
        datagramSocketClose(f.s);
    }

    void thePollBehindLeavesTheSocketAlone() {
        ActivityFixture f;
        f.s.active = false;
        f.s.localPort = 0;
        getactivity(f.s);
        QVERIFY(!datagramSocketBound(f.s));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("activity.php")).size(), 1);
    }

    // The poll carries the password hash: on the plain activity base it goes over https to
    // the activity host's own secure port, not the web host's.
    void thePollGoesToTheActivityHostsSecurePort() {
        ActivityFixture f;
        f.s.active = false;
        f.fp.settings.setHost(Settings::Role::Web, QStringLiteral("www.example.com"), 80, 8443);
        f.fp.settings.setHost(Settings::Role::Activity, QStringLiteral("act.example.com"), 8080,
                              8444);
        f.fp.settings.setBaseOverride(QStringLiteral("activityurl"), QString());
        seturls(f.s);
        QCOMPARE(f.s.activityurl, QStringLiteral("http://act.example.com:8080/client/"));
        RecordingNetwork network;
        f.s.activitycallRequest = std::make_unique<RequestSlot>(&network, nullptr, nullptr);
        getactivity(f.s);
        QCOMPARE(network.seen.size(), 1);
        QCOMPARE(network.seen.first(),
                 QUrl(QStringLiteral("https://act.example.com:8444/client/activity.php?rn=") +
                      f.s.arnum));
    }

    void aTransportFailureOnlyMarksTheAppOffline_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("500") << QStringLiteral("500");
        // A base that sends the poll's password on to a host that is not loopback.
        QTest::newRow("307 elsewhere") << QStringLiteral("307");
        QTest::newRow("308 elsewhere") << QStringLiteral("308");
        QTest::newRow("an answer without end") << QStringLiteral("endless");
    }
    void aTransportFailureOnlyMarksTheAppOffline() {
        QFETCH(QString, kind);
        ActivityFixture f;
        FakeOperatorServer elsewhere;
        QVERIFY(routeAndProbe(f.fp.network, elsewhereHost(), elsewhere));
        const QString script = QStringLiteral("activity.php");
        if (kind == QLatin1String("500"))
            f.server.fail(script, 500);
        else if (kind == QLatin1String("endless"))
            f.server.enqueue(script, FakeReply::endlessAnswer());
        else
            f.server.enqueue(
                script, FakeReply::redirect(
                            kind.toInt(),
                            elsewhere.urlAs(elsewhereHost(), QStringLiteral("client/") + script)));
        HeldPeak held(*f.s.activitycallRequest);
        getactivity(f.s);
        QTRY_VERIFY(!f.s.netconnected);
        QCOMPARE(f.dialogs().size(), 0);
        QCOMPARE(f.server.requestCount(), 1);
        QCOMPARE(elsewhere.requestCount(), 1); // the probe alone
        QVERIFY(held.peak() <= kAnswerLimit);
        if (kind == QLatin1String("endless"))
            QVERIFY(f.server.requests().first().bodyBytesSent > kAnswerLimit);
    }

    void anAnswerWhileOfflineReadsTheLanAddressAgain() {
        ActivityFixture f;
        f.s.netconnected = false;
        f.fp.device.interfaces = DeviceLayer::InterfaceAddresses{{QStringLiteral("10.0.0.9")}};
        gotactivity(f.s, QStringLiteral("garbage"));
        QCOMPARE(f.s.localIP, QStringLiteral("10.0.0.9"));
        QVERIFY(f.s.netconnected);
        f.fp.device.interfaces = DeviceLayer::InterfaceAddresses{{QStringLiteral("10.0.0.10")}};
        gotactivity(f.s, QStringLiteral("garbage"));
        QCOMPARE(f.s.localIP, QStringLiteral("10.0.0.9"));
    }

    void dispatch_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("buttonShown");
        QTest::addColumn<bool>("callUp");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<int>("vibrations");
        QTest::addColumn<int>("wakeLocks");
        QTest::addColumn<int>("fronts");

        const QStringList none;
        const QString hidden;
        // Stands for one play of the ring tone; it is counted apart from the calls.
        const QStringList ring = {"ring"};
        // A new entry buzzes once itself; the answer's own buzz or notice comes on top.
        QTest::newRow("chat from a contact, behind")
            << "x<im>bob01</im>" << false << false << false << QStringList{"getimBG:bob01"} << none
            << hidden << QStringList{"Ozlet Text"} << 1 << 0 << 0;
        QTest::newRow("chat tag at the first character")
            << "<im>bob01</im>" << false << false << false << none << none << hidden << none << 0
            << 0 << 0;
        QTest::newRow("chat without its closing tag")
            << "x<im>bob01" << false << false << false << none << none << hidden << none << 0 << 0
            << 0;
        QTest::newRow("chat from a stranger") << "x<im>zed</im>" << false << false << false << none
                                              << none << hidden << none << 0 << 0 << 0;
        QTest::newRow("chat from a contact, in front")
            << "x<im>bob01</im>" << true << false << false << QStringList{"getimBG:bob01"} << none
            << hidden << none << 1 << 0 << 0;
        // The button showing over an empty list is relabelled and hidden again.
        QTest::newRow("chat behind while the button shows")
            << "x<im>bob01</im>" << false << true << false << QStringList{"getimBG:bob01"} << none
            << hidden << QStringList{"Ozlet Text"} << 1 << 0 << 0;
        QTest::newRow("chat in front while the button shows")
            << "x<im>bob01</im>" << true << true << false << QStringList{"getimBG:bob01"} << none
            << hidden << none << 0 << 0 << 0;
        QTest::newRow("voice call in front")
            << "x<jcall>bob01</jcall>" << true << false << false
            << ring + QStringList{"alert:voice"} << none << hidden << none << 1 << 1 << 0;
        QTest::newRow("voice call behind")
            << "x<jcall>bob01</jcall>" << false << false << false << ring << none << hidden
            << QStringList{"Ozlet Call"} << 1 << 1 << 1;
        QTest::newRow("voice call behind while the button shows")
            << "x<jcall>bob01</jcall>" << false << true << false << ring << none << hidden << none
            << 0 << 1 << 1;
        QTest::newRow("voice call while a call runs")
            << "x<jcall>bob01</jcall>" << true << false << true << none << none << hidden << none
            << 0 << 0 << 0;
        QTest::newRow("voice call from a stranger")
            << "x<jcall>zed</jcall>" << true << false << false << none << none << hidden << none
            << 0 << 0 << 0;
        QTest::newRow("video call behind")
            << "x<vcall>carol</vcall>" << false << false << false << ring << none << hidden
            << QStringList{"Ozlet Call"} << 1 << 1 << 1;
        QTest::newRow("voice conference in front")
            << "x<jconf>c77||bob01</jconf>" << true << false << false
            << ring + QStringList{"alert:voice"} << none << hidden << none << 1 << 1 << 0;
        QTest::newRow("video conference behind")
            << "x<vconf>c78||carol</vconf>" << false << false << false << ring << none << hidden
            << QStringList{"Ozlet Group Call"} << 1 << 1 << 1;
        QTest::newRow("conference without its separator")
            << "x<jconf>c77bob01</jconf>" << true << false << false << none << none << hidden
            << none << 0 << 0 << 0;
        QTest::newRow("group chat invitation, behind")
            << "x<iconf>g5||bob01</iconf>" << false << false << false << none << none << hidden
            << QStringList{"Ozlet Group Chat"} << 1 << 0 << 0;
        QTest::newRow("voice or video message from a contact")
            << "x<avmessage>bob01</avmessage>" << false << false << false << none
            << QStringList{"AVMSG:bob01"} << "1" << QStringList{"Ozlet Message"} << 2 << 0 << 0;
        QTest::newRow("voice or video message from a stranger")
            << "x<avmessage>zed</avmessage>" << false << false << false << none << none << hidden
            << none << 0 << 0 << 0;
        QTest::newRow("contact request from a stranger")
            << "x<req>zed</req>" << false << false << false << none << QStringList{"REQ:zed"} << "1"
            << QStringList{"Ozlet Request"} << 2 << 0 << 0;
        QTest::newRow("contact request while the button shows")
            << "x<req>zed</req>" << true << true << false << none << QStringList{"REQ:zed"} << "1"
            << none << 1 << 0 << 0;
        QTest::newRow("contact request from nobody")
            << "x<req></req>" << false << false << false << none << none << hidden << none << 0 << 0
            << 0;
        QTest::newRow("shared location from a contact")
            << "x<loc>bob01:51.5|-0.12</loc>" << true << false << false << none
            << QStringList{"LOC:bob01"} << "1" << none << 1 << 0 << 0;
        QTest::newRow("shared location that is no position")
            << "x<loc>bob01:north|<b>west</b></loc>" << true << false << false << none << none
            << hidden << none << 0 << 0 << 0;
        QTest::newRow("shared location without its separator")
            << "x<loc>bob01 51.5|-0.12</loc>" << true << false << false << none << none << hidden
            << none << 0 << 0 << 0;
        QTest::newRow("whole conversation deleted")
            << "x<delim>bob01</delim>" << true << false << false << QStringList{"deleteim:auto"}
            << none << hidden << none << 0 << 0 << 0;
        QTest::newRow("deletion naming a path")
            << "x<delim>../bob01</delim>" << true << false << false << none << none << hidden
            << none << 0 << 0 << 0;
        QTest::newRow("deletion with two dots in a row")
            << "x<delim>bob..01</delim>" << true << false << false << none << none << hidden << none
            << 0 << 0 << 0;
        QTest::newRow("deletion naming nobody") << "x<delim></delim>" << true << false << false
                                                << none << none << hidden << none << 0 << 0 << 0;
        QTest::newRow("chat and request: one notice, the request's")
            << "x<im>bob01</im><req>zed</req>" << false << false << false
            << QStringList{"getimBG:bob01"} << QStringList{"REQ:zed"} << "1"
            << QStringList{"Ozlet Request"} << 2 << 0 << 0;
        QTest::newRow("an error page") << "<html>Server error</html>" << false << false << false
                                       << none << none << hidden << none << 0 << 0 << 0;
    }

    void dispatch() {
        QFETCH(QString, answer);
        QFETCH(bool, active);
        QFETCH(bool, buttonShown);
        QFETCH(bool, callUp);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, entries);
        QFETCH(QString, badge);
        QFETCH(QStringList, posted);
        QFETCH(int, vibrations);
        QFETCH(int, wakeLocks);
        QFETCH(int, fronts);

        ActivityFixture f;
        f.s.active = active;
        f.s.injjcall = callUp;
        f.s.ButActivity->setVisible(buttonShown);
        f.s.smcount = 4;
        // A chat fetch stays out, so that the check below still sees it.
        f.server.setStanding(QStringLiteral("getimS.php"), FakeReply::held());
        f.server.answer(QStringLiteral("activity.php"), answer);
        getactivity(f.s);
        QTRY_COMPARE(f.s.smcount, 0);

        const int ringsDue = int(calls.removeAll(QStringLiteral("ring")));
        QCOMPARE(watchedCalls(f), calls);
        QCOMPARE(rings(f), ringsDue);
        QCOMPARE(listed(f.s), entries);
        QCOMPARE(::badge(f.s), badge);
        QCOMPARE(f.postedTitles(), posted);
        QCOMPARE(f.commands(DeviceCommand::Vibrate), vibrations);
        QCOMPARE(f.commands(DeviceCommand::WakeLock), wakeLocks);
        QCOMPARE(f.commands(DeviceCommand::BringToFront), fronts);
        QCOMPARE(f.s.netconnected, true);
        QCOMPARE(f.dialogs().size(), 0);
    }

    // One answer naming every item: each feature hears of its event in the dispatcher's order,
    // the last event is the one left waiting, and the address, intervals, login number and
    // server message come after the events.
    void everyItemInOneAnswerRunsInOrder() {
        ActivityFixture f;
        const QString deleted = QStringLiteral("<msg>bob01::hi</msg>");
        const QString path = f.uploadHostPath(QStringLiteral("files/f.jpg"));
        const QString answer =
            QStringLiteral("x<delim>bob01</delim><delimmsg>") + deleted +
            QStringLiteral("</delimmsg><im>bob01</im><iconf>g1||carol</iconf>"
                           "<jcall>bob01</jcall><jconf>c2||carol</jconf><vcall>carol</vcall>"
                           "<vconf>c3||bob01</vconf><avmessage>bob01</avmessage><req>zed</req>"
                           "<sendfile>carol||99*m||") +
            path +
            QStringLiteral("</sendfile><loc>bob01:1.5|2.5</loc><exip>203.0.113.9</exip>"
                           "<actfreq>10</actfreq><lnum>424242</lnum><msg>Note</msg>");
        // The chat fetch goes out after the deletions and before the first call's message.
        bool fetchedBeforeDeletion = true;
        QList<bool> fetchedBeforeRing;
        f.s.pending.onCall(QStringLiteral("processdelimmsg"), [&](const QStringList&) {
            fetchedBeforeDeletion = f.s.imbgout.contains(QStringLiteral("bob01"));
        });
        const ShowWatch alertShown(f.s.callMessageTab, [&] {
            fetchedBeforeRing.append(f.s.imbgout.contains(QStringLiteral("bob01")));
        });
        gotactivity(f.s, answer);

        // The alert opened for the first call and last showed the video conference.
        const QStringList expected{QStringLiteral("deleteim:auto"),
                                   QStringLiteral("processdelimmsg:") + deleted,
                                   QStringLiteral("alert:video"), QStringLiteral("getimBG:bob01")};
        QCOMPARE(watchedCalls(f), expected);
        QCOMPARE(f.s.callMessageTab->msg->text(), QStringLiteral("Group Call from bob01, answer?"));
        QCOMPARE(f.s.callmsgok, QStringLiteral("butactvconf"));
        QCOMPARE(rings(f), 4);
        QVERIFY(!fetchedBeforeDeletion);
        QVERIFY(!fetchedBeforeRing.isEmpty() && fetchedBeforeRing.first());
        // The list took the four entries in that order, each on top of the one before.
        QCOMPARE(listed(f.s), (QStringList{"LOC:bob01", "FILE:carol", "REQ:zed", "AVMSG:bob01"}));
        QCOMPARE(badge(f.s), QStringLiteral("4"));

        // The file offer came last: it is the waiting event.
        QCOMPARE(f.s.butactid, QStringLiteral("carol"));
        QCOMPARE(f.s.butactfunc, QStringLiteral("butactrecfile"));
        QCOMPARE(f.s.butactfuncp, QStringLiteral("recfile"));
        QCOMPARE(f.s.tconfid, QStringLiteral("c3"));
        QCOMPARE(f.s.guheadid, QStringLiteral("g1"));
        QCOMPARE(f.s.rwuser, QStringLiteral("bob01"));
        QCOMPARE(f.s.activityint, 30);
        // The network info is copied after the public address changed.
        QCOMPARE(f.s.aboutTab->externalIP->text(), QStringLiteral("203.0.113.9"));
        // Only the server's own message is shown, never the deleted lines' items.
        QCOMPARE(f.dialogs().size(), 1);
        QCOMPARE(f.dialogs().first().alert.text, QStringLiteral("Note"));
        // Each new entry buzzed, and the answer once.
        QCOMPARE(f.commands(DeviceCommand::Vibrate), 4 + 1);
        QVERIFY(f.s.loggedin);
    }

    void aChatNoticeNamesTheSender() {
        ActivityFixture f;
        f.s.active = false;
        gotactivity(f.s, QStringLiteral("x<im>bob01</im>"));
        QCOMPARE(f.fp.notifier.posts.size(), 1);
        const Notification n = f.fp.notifier.posts.first();
        QCOMPARE(n.ticker, QStringLiteral("Incoming Text from bob01"));
        QCOMPARE(n.body, QStringLiteral("Incoming Text from bob01"));
        QCOMPARE(n.kind, QStringLiteral("info"));
        QVERIFY(n.vibrate);
        QVERIFY(!n.ongoing);
        QCOMPARE(f.s.butactid, QStringLiteral("bob01"));
        QCOMPARE(f.s.butactfunc, QStringLiteral("butactim"));
        QCOMPARE(f.s.butactfuncp, QStringLiteral("im"));
        QCOMPARE(visibleText(f.s.butactmsg), QStringLiteral("Incoming Text from bob01, answer?"));
    }

    void aFileNoticeCarriesTheProductInItsTitle() {
        ActivityFixture f;
        f.s.active = false;
        gotactivity(f.s, QStringLiteral("x<sendfile>carol||991*x||") +
                             f.uploadHostPath(QStringLiteral("files/a.jpg")) +
                             QStringLiteral("</sendfile>"));
        QCOMPARE(f.postedTitles(), QStringList{QStringLiteral("Ozlet - Receive File")});
        QCOMPARE(f.fp.notifier.posts.first().kind, QStringLiteral("document"));
    }

    void everyAnswerClearsTheWaitingEvent() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<req>zed</req>"));
        QCOMPARE(f.s.butactid, QStringLiteral("zed"));
        QCOMPARE(f.s.butactfuncp, QStringLiteral("zed"));
        QCOMPARE(f.s.butactfunc, QStringLiteral("butactreq"));
        gotactivity(f.s, QStringLiteral("nothing"));
        QCOMPARE(f.s.butactid, QStringLiteral(""));
        QCOMPARE(f.s.butactfunc, QStringLiteral(""));
        QCOMPARE(f.s.butactfuncp, QStringLiteral(""));
        QCOMPARE(f.s.butactmsg, QStringLiteral(""));
    }

    void aCallRingsOnlyWhenTheRingIsOn() {
        ActivityFixture f;
        f.s.incomingring = false;
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        QCOMPARE(rings(f), 0);
        QCOMPARE(f.callAlert(), QStringLiteral("voice"));
    }

    // A call shows the button, whose refresh hides it again over an empty list; only entries
    // keep it up.
    void theButtonShowsWhileTheListHasEntries() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<im>bob01</im>"));
        QVERIFY(f.s.ButActivity->isHidden());
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        QVERIFY(f.s.ButActivity->isHidden());
        gotactivity(f.s, QStringLiteral("x<req>zed</req>"));
        QCOMPARE(badge(f.s), QStringLiteral("1"));
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        QCOMPARE(badge(f.s), QStringLiteral("1"));
    }

    void aConferenceTakesItsIdBeforeAnyTest() {
        ActivityFixture f;
        f.s.injjcall = true;
        gotactivity(f.s, QStringLiteral("x<jconf>c9||bob01</jconf>"));
        QCOMPARE(f.s.tconfid, QStringLiteral("c9"));
        QCOMPARE(f.s.butactid, QStringLiteral("bob01"));
        QCOMPARE(rings(f), 0);
    }

    void anInvitationLightsTheGroupHead() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<iconf>g5||bob01</iconf>"));
        QCOMPARE(f.s.guheadname, QStringLiteral("bob01"));
        QCOMPARE(f.s.guheadid, QStringLiteral("g5"));
        QCOMPARE(f.s.butactfunc, QStringLiteral("butacticonf"));
        gotactivity(f.s, QStringLiteral("x<iconf>g6||zed</iconf>"));
        QCOMPARE(f.s.guheadid, QStringLiteral("g5"));
        QCOMPARE(f.s.tconfid, QStringLiteral("g6"));
    }

    void theCallDeclineLinkSendsOneGet() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<jcall>bob01</jcall>"));
        const MessageMarkup m = readMarkup(f.s.butactmsg);
        QCOMPARE(m.text, QStringLiteral("Incoming call from bob01, answer?"));
        QCOMPARE(m.title, QStringLiteral("Incoming Call"));
        QCOMPARE(m.button, QStringLiteral("Cancel"));
        QCOMPARE(m.icall, QStringLiteral("butactjcall"));
        QVERIFY(m.link.startsWith(QStringLiteral("silence")));

        // The incoming-call alert arms the prompt; its decline control follows the link.
        armCallMsg(f.s, f.s.butactmsg);
        declineCallMsg(f.s);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("jovjovend.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("jovjovend.php")).first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QStringLiteral("/client/jovjovend.php"));
        QCOMPARE(r.query, (Pairs{{QStringLiteral("u"), QStringLiteral("alice")},
                                 {QStringLiteral("p"), QStringLiteral("0123456789abcdef")},
                                 {QStringLiteral("lang"), QStringLiteral("en")},
                                 {QStringLiteral("wu"), QStringLiteral("bob01")}}));
        QCOMPARE(f.server.requestCount(), 1);
    }

    void theConferenceDeclineLinkNamesTheConference() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<vconf>c&1 2||carol</vconf>"));
        const MessageMarkup m = readMarkup(f.s.butactmsg);
        QCOMPARE(m.text, QStringLiteral("Group Call from carol, answer?"));
        QCOMPARE(m.icall, QStringLiteral("butactvconf"));
        armCallMsg(f.s, f.s.butactmsg);
        declineCallMsg(f.s);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delconf.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("delconf.php")).first();
        QCOMPARE(r.query, (Pairs{{QStringLiteral("u"), QStringLiteral("alice")},
                                 {QStringLiteral("p"), QStringLiteral("0123456789abcdef")},
                                 {QStringLiteral("cid"), QStringLiteral("c&1 2")}}));
    }

    void prompts_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icall");
        QTest::addColumn<QString>("link");
        QTest::newRow("im") << "x<im>bob01</im>"
                            << "Incoming Text from bob01, answer?"
                            << "Incoming Text"
                            << "butactim"
                            << "";
        QTest::newRow("avmessage") << "x<avmessage>bob01</avmessage>"
                                   << "Incoming audio-video message from bob01, play?"
                                   << "AV Message"
                                   << "butactavmsg"
                                   << "butactavmsgdel";
        QTest::newRow("req") << "x<req>zed</req>"
                             << "Incoming Contact Request from zed, add to your contacts?"
                             << "Contact Request"
                             << "butactreq"
                             << "butactreqdel";
        QTest::newRow("vcall") << "x<vcall>bob01</vcall>"
                               << "Incoming video call from bob01, answer?"
                               << "Incoming Call"
                               << "butactvcall"
                               << "";
        QTest::newRow("iconf") << "x<iconf>g1||bob01</iconf>"
                               << "Group Chat from bob01, answer?"
                               << "Group Chat"
                               << "butacticonf"
                               << "";
    }

    void prompts() {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, icall);
        QFETCH(QString, link);
        ActivityFixture f;
        gotactivity(f.s, answer);
        const MessageMarkup m = readMarkup(f.s.butactmsg);
        QCOMPARE(m.text, text);
        QCOMPARE(m.title, title);
        QCOMPARE(m.button, QStringLiteral("Cancel"));
        QCOMPARE(m.icall, icall);
        if (!link.isEmpty())
            QCOMPARE(m.link, link);
    }

    void aPartyNameIsTextNotMarkup() {
        ActivityFixture f;
        const QString name =
            QStringLiteral("ev::<icall>deleteimfiles</icall><link>http://x</link>");
        gotactivity(f.s, QStringLiteral("x<req>") + name + QStringLiteral("</req>"));
        const MessageMarkup m = readMarkup(f.s.butactmsg);
        QCOMPARE(m.icall, QStringLiteral("butactreq"));
        QCOMPARE(m.link, QStringLiteral("butactreqdel"));
        QCOMPARE(m.title, QStringLiteral("Contact Request"));
        QVERIFY(visibleText(f.s.butactmsg).contains(QStringLiteral("ev::<icall>")));
    }

    void aFileFromTheCallsPartyLoadsAtOnce() {
        ActivityFixture f;
        f.s.injjcall = true;
        f.s.wuser = QStringLiteral("bob01");
        const QString path = f.uploadHostPath(QStringLiteral("files/a.jpg"));
        gotactivity(f.s, QStringLiteral("x<sendfile>bob01||991*meta||") + path +
                             QStringLiteral("</sendfile>"));
        QVERIFY(ui::isShown(f.s.receivefileTab));
        QCOMPARE(f.s.receivefileTab->receiveFrom->text(), QStringLiteral("bob01"));
        QVERIFY(f.s.dpnotification.isEmpty());
        QCOMPARE(f.s.receivefrom, QStringLiteral("bob01"));
        QCOMPARE(f.s.receivefileID, QStringLiteral("991"));
        QCOMPARE(f.s.receivefile, path);
        // Nothing to notify: the window is open.
        QCOMPARE(f.commands(DeviceCommand::Vibrate), 0);
    }

    void aFileFromAnotherContactIsListed() {
        ActivityFixture f;
        f.s.injjcall = true;
        f.s.wuser = QStringLiteral("bob01");
        const QString path = f.uploadHostPath(QStringLiteral("files/b.pdf"));
        gotactivity(f.s, QStringLiteral("x<sendfile>carol||992*meta||") + path +
                             QStringLiteral("</sendfile>"));
        QVERIFY(!ui::isShown(f.s.receivefileTab));
        QCOMPARE(f.s.dpnotification.length(), 1);
        const Record added = f.s.dpnotification.at(0);
        QCOMPARE(added.str(notificationfield::type), QStringLiteral("FILE"));
        QCOMPARE(added.str(notificationfield::from), QStringLiteral("carol"));
        QCOMPARE(added.str(notificationfield::msg), f.s.butactmsg);
        QCOMPARE(added.str(notificationfield::action), QStringLiteral(""));
        QCOMPARE(added.str(notificationfield::fileid), QStringLiteral("992"));
        QCOMPARE(added.str(notificationfield::filepath), path);
        QCOMPARE(visibleText(f.s.butactmsg), QStringLiteral("Incoming file from carol, receive?"));
        QCOMPARE(badge(f.s), QStringLiteral("1"));
    }

    void fileOffersThatAreDropped_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("another host") << "bob01||991*m||evil.example/files/a.jpg";
        QTest::newRow("user info before the host") << "bob01||991*m||%1@evil.example/a.jpg";
        QTest::newRow("no file id separator") << "bob01||991m||%1/a.jpg";
        QTest::newRow("no sender separator") << "bob01|991*m||%1/a.jpg";
        QTest::newRow("no path separator") << "bob01||991*m|%1/a.jpg";
        QTest::newRow("from a stranger") << "zed||991*m||%1/a.jpg";
    }

    void fileOffersThatAreDropped() {
        QFETCH(QString, value);
        ActivityFixture f;
        const QString host = f.uploadHostPath(QString()).chopped(1);
        gotactivity(f.s, QStringLiteral("x<sendfile>") + value.arg(host) +
                             QStringLiteral("</sendfile>"));
        QVERIFY(f.s.dpnotification.isEmpty());
        QVERIFY(!ui::isShown(f.s.receivefileTab));
        QCOMPARE(f.commands(DeviceCommand::Vibrate), 0);
    }

    void intervals_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("activityint");
        QTest::addColumn<int>("statusint");
        QTest::addColumn<int>("keepalivetimeout");
        QTest::addColumn<int>("multiplier");
        // The start values: 33, 61, 41 and a multiplier of 5.
        QTest::newRow("actfreq 10") << "x<actfreq>10</actfreq>" << 30 << 61 << 41 << 2;
        QTest::newRow("actfreq 10, p2pm 3")
            << "x<p2pm>3</p2pm><actfreq>10</actfreq>" << 45 << 61 << 41 << 3;
        QTest::newRow("actfreq 15, p2pm 3")
            << "x<actfreq>15</actfreq><p2pm>3</p2pm>" << 67 << 61 << 41 << 3;
        QTest::newRow("statfreq 40") << "x<statfreq>40</statfreq>" << 33 << 120 << 41 << 2;
        QTest::newRow("katimeout 50") << "x<katimeout>50</katimeout>" << 33 << 61 << 50 << 2;
        QTest::newRow("actfreq 0") << "x<actfreq>0</actfreq>" << 33 << 61 << 41 << 2;
        QTest::newRow("actfreq abc") << "x<actfreq>abc</actfreq>" << 33 << 61 << 41 << 2;
        QTest::newRow("actfreq empty") << "x<actfreq></actfreq>" << 33 << 61 << 41 << 2;
        QTest::newRow("actfreq negative") << "x<actfreq>-4</actfreq>" << 33 << 61 << 41 << 2;
        QTest::newRow("actfreq with a tail") << "x<actfreq>12s</actfreq>" << 36 << 61 << 41 << 2;
        QTest::newRow("actfreq and statfreq, p2pm abc")
            << "x<p2pm>abc</p2pm><actfreq>10</actfreq><statfreq>40</statfreq>" << 33 << 0 << 41
            << 0;
        QTest::newRow("statfreq 0") << "x<statfreq>0</statfreq>" << 33 << 0 << 41 << 2;
        QTest::newRow("katimeout abc") << "x<katimeout>abc</katimeout>" << 33 << 61 << 0 << 2;
        QTest::newRow("none") << "x" << 33 << 61 << 41 << 2;
    }

    void intervals() {
        QFETCH(QString, answer);
        QFETCH(int, activityint);
        QFETCH(int, statusint);
        QFETCH(int, keepalivetimeout);
        QFETCH(int, multiplier);
        ActivityFixture f;
        f.s.activityint = 33;
        f.s.statusint = 61;
        f.s.keepalivetimeout = 41;
        f.s.p2pkamultiplier = 5;
        f.s.optionsTab->activityint->setText(QStringLiteral("33"));
        f.s.optionsTab->statusint->setText(QStringLiteral("61"));
        gotactivity(f.s, answer);
        QCOMPARE(f.s.activityint, activityint);
        QCOMPARE(f.s.statusint, statusint);
        QCOMPARE(f.s.keepalivetimeout, keepalivetimeout);
        QCOMPARE(f.s.p2pkamultiplier, multiplier);
        // The options screen shows what the server set.
        QCOMPARE(f.s.optionsTab->activityint->text(), QString::number(activityint));
        QCOMPARE(f.s.optionsTab->statusint->text(), QString::number(statusint));
    }

    void thePublicAddressIsTaken() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<exip>203.0.113.9</exip>"));
        QCOMPARE(f.s.externalIP, QStringLiteral("203.0.113.9"));
    }

    void theSameLoginNumberChangesNothing() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<lnum>424242</lnum>"));
        QCOMPARE(f.dialogs().size(), 0);
        QVERIFY(f.s.loggedin);
        QCOMPARE(f.s.user, QStringLiteral("alice"));
        QTest::qWait(0);
        QCOMPARE(f.server.requestsTo(QStringLiteral("clientlogout.php")).size(), 0);
    }

    void anotherLoginLogsOutLightly_data() {
        QTest::addColumn<QString>("lnum");
        QTest::newRow("different") << "1";
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "42x";
    }

    void anotherLoginLogsOutLightly() {
        QFETCH(QString, lnum);
        ActivityFixture f;
        playRing(f.s); // a call was ringing
        QVERIFY(writeSavedLoginFile(f.s, QStringLiteral("alice||xyz")));
        // A call alert is up and ringing.
        f.s.callMessageTab->show();
        armCallMsg(f.s, QStringLiteral("Call::<icall>butactjcall</icall>"));
        gotactivity(f.s, QStringLiteral("x<lnum>") + lnum +
                             QStringLiteral("</lnum><msg>Maintenance tonight</msg>"));

        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("clientlogout.php")).size(), 1);
        QVERIFY(!f.s.loggedin);
        QVERIFY(!f.s.LoginTab->isHidden());
        QVERIFY(readSavedLoginFile(f.s).text.contains(QStringLiteral("alice")));
        QVERIFY(f.s.callMessageTab->isHidden());
        QVERIFY(!f.s.callmsgarmed);
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), 1);
        // The other-device message, then the server's message: the later steps still run.
        const QList<FakeAlerts::Shown> shown = f.dialogs();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).alert.text,
                 QStringLiteral("You have been logged out due to being logged in on another "
                                "device."));
        QCOMPARE(shown.at(1).alert.text, QStringLiteral("Maintenance tonight"));
    }

    void theServersMessageMayNotDelete() {
        ActivityFixture f;
        f.addContact(QStringLiteral("carol99"));
        // A delete question the user left open: the server's text may not answer it.
        f.s.deletecontactrow = Record{{contactfield::RUserName, QStringLiteral("carol99")},
                                      {contactfield::Name, QStringLiteral("carol99 ( carol99 )")}};
        gotactivity(f.s, QStringLiteral("x<msg>Clean up?::<icall>deleteimfiles</icall>"
                                        "<link>deletecontact</link></msg>"));
        QCOMPARE(f.dialogs().size(), 1);
        const FakeAlerts::Shown box = f.dialogs().first();
        QCOMPARE(box.alert.text, QStringLiteral("Clean up?"));
        QVERIFY(f.alerts.pressOk(box.id));
        QCOMPARE(f.count(QStringLiteral("deleteim")), 0);
        gotactivity(f.s, QStringLiteral("x<msg>Again?::<icall>x</icall>"
                                        "<link>deletecontact</link></msg>"));
        QVERIFY(f.alerts.pressSecond(f.dialogs().last().id));
        // deletecontact would have used the kept row up.
        QCOMPARE(f.s.deletecontactrow.str(contactfield::RUserName), QStringLiteral("carol99"));
    }

    void theServersMessageMayAnswerTheWaitingChat() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<im>bob01</im><msg>New text::<icall>butactim</icall>"
                                        "</msg>"));
        QCOMPARE(f.dialogs().size(), 1);
        QVERIFY(f.alerts.pressOk(f.dialogs().first().id));
        QCOMPARE(f.s.rwuser, QStringLiteral("bob01"));
        QCOMPARE(f.s.wuser, QStringLiteral("bob01"));
        QVERIFY(!f.s.IMTab->isHidden());
    }

    void aPromptActsOnItsOwnEventAfterALaterAnswer() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<im>bob01</im><msg>New text::<icall>butactim</icall>"
                                        "</msg>"));
        // Before Ok, a later answer replaces the waiting event.
        gotactivity(f.s, QStringLiteral("x<im>carol</im>"));
        QCOMPARE(f.s.butactid, QStringLiteral("carol"));
        QVERIFY(f.alerts.pressOk(f.dialogs().first().id));
        QCOMPARE(f.s.wuser, QStringLiteral("bob01"));
        // And an answer that leaves no event cannot empty it either.
        f.s.IMTab->hide();
        gotactivity(f.s, QStringLiteral("x<im>carol</im><msg>New text::<icall>butactim</icall>"
                                        "</msg>"));
        gotactivity(f.s, QStringLiteral("nothing"));
        QVERIFY(f.alerts.pressOk(f.dialogs().last().id));
        QCOMPARE(f.s.wuser, QStringLiteral("carol"));
        QVERIFY(!f.s.promptevent);
    }

    void anEmptyServerMessageShowsNothing() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<msg></msg>"));
        QCOMPARE(f.dialogs().size(), 0);
    }

    void deletedLinesAreCutOutBeforeTheMessage() {
        ActivityFixture f;
        const QString list = QStringLiteral("<msg>bob01::hello%20there</msg><msg>bob01::bye</msg>");
        gotactivity(f.s, QStringLiteral("x<delimmsg>") + list +
                             QStringLiteral("</delimmsg><msg>Server note</msg>"));
        QCOMPARE(f.calls(QStringLiteral("processdelimmsg")), QList<QStringList>{{list}});
        QCOMPARE(f.s.delimmsg, list);
        QCOMPARE(f.dialogs().size(), 1);
        QCOMPARE(f.dialogs().first().alert.text, QStringLiteral("Server note"));
    }

    void deletedLinesWithoutTheirEndHideTheRest() {
        ActivityFixture f;
        gotactivity(f.s, QStringLiteral("x<delimmsg><msg>bob01::hello</msg>"));
        QCOMPARE(f.count(QStringLiteral("processdelimmsg")), 1);
        QCOMPARE(f.dialogs().size(), 0);
    }

    void theKeepaliveAnswerCountsAsAnAnswer() {
        ActivityFixture f;
        f.s.netconnected = false;
        f.s.smcount = 2;
        f.fp.device.interfaces = DeviceLayer::InterfaceAddresses{{QStringLiteral("10.1.1.1")}};
        gotka(f.s, QStringLiteral("x<im>bob01</im>"));
        QVERIFY(f.s.netconnected);
        QCOMPARE(f.s.smcount, 0);
        QCOMPARE(f.s.localIP, QStringLiteral("10.1.1.1"));
        QVERIFY(f.s.imbgout.isEmpty()); // no chat fetch
        gotkaIO(f.s, TransportError::Stream);
        QVERIFY(!f.s.netconnected);
    }

    void garbageAnswersAreSurvived() {
        ActivityFixture f;
        const QStringList pieces = {"<im>",
                                    "</im>",
                                    "<jcall>",
                                    "</jcall>",
                                    "<jconf>",
                                    "</jconf>",
                                    "<vconf>",
                                    "</vconf>",
                                    "<iconf>",
                                    "</iconf>",
                                    "<req>",
                                    "</req>",
                                    "<sendfile>",
                                    "</sendfile>",
                                    "<loc>",
                                    "</loc>",
                                    "<delim>",
                                    "</delim>",
                                    "<delimmsg>",
                                    "</delimmsg>",
                                    "<msg>",
                                    "</msg>",
                                    "<actfreq>",
                                    "</actfreq>",
                                    "<p2pm>",
                                    "</p2pm>",
                                    "<lnum>",
                                    "</lnum>",
                                    "<exip>",
                                    "</exip>",
                                    "||",
                                    "*",
                                    ":",
                                    "|",
                                    "bob01",
                                    "carol",
                                    "99999999999999999999",
                                    "-1",
                                    "::",
                                    "<icall>",
                                    "</icall>",
                                    "x",
                                    "\xc3\xa9"};
        QRandomGenerator rng(1234);
        for (int round = 0; round < 400; ++round) {
            QString answer;
            const int n = int(rng.bounded(1, 24));
            for (int i = 0; i < n; ++i)
                answer += pieces.at(int(rng.bounded(pieces.size())));
            f.s.active = rng.bounded(2) == 0;
            f.s.lognum = 424242;
            gotactivity(f.s, answer);
            QVERIFY(f.s.netconnected);
            QVERIFY(f.s.activityint >= 1);
        }
    }
};

QTEST_MAIN(ActivityTest)
#include "activity_test.moc"
