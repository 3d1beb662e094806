/*
 * Runs group calls of the user alice01 against a fake operator server and a fake media server, and
 * checks the requests sent, the messages shown and the state of the conference screen. A call goes
 * from openconcall, which lists the contacts, through ticking and a tap on a call button to the
 * create request; a success answer starts the conference, whose keepalive answers then bring the
 * roster and the media server. Requests are counted twice: as they leave the app, in the network
 * object, and as they arrive, in the fake server. Time passes when a test advances the fixture's
 * clock, while answers need the event loop, so tests wait with the QTRY macros before judging an
 * answer's effect.
 */
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/conference.h"
#include "calls/conference_media.h"
#include "link/activity_actions.h"
#include "model/contact_fields.h"
#include "model/member_fields.h"
#include "platform/device_layer.h"
#include "rtmp/media_stream.h"
#include "screens/jjcon_panel.h"
#include "shell/router.h"
#include "support/counting_network.h"
#include "support/fake_server.h"
#include "support/media_link_fixture.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/visibility.h"
#include "widgets/group_rows.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// Script names without a directory, because they are compared with the last path segment of a
// request.
const QString kSave = QStringLiteral("saveconf.php");
const QString kUpdate = QStringLiteral("updconf.php");
const QString kKeepalive = QStringLiteral("keepaliveconf.php");
const QString kSelect =
    QStringLiteral("Select 2 to 4 participants for the group call, then press Call.");
// Serves two purposes: the expected message text, and the key by which membersByVersion picks out
// the alerts whose title it checks.
const QString kVersion = QStringLiteral(
    "One or more of the friends you chose is not running an up to date version of Ozlet and will "
    "not be included in the VIDEO conference. Text them to update, or use a VOICE conference.");
const QString kProcessing =
    QStringLiteral("Error in processing your conference request, try again.");
const QString kNotOwner =
    QStringLiteral("You can only add members to this group call when it is your group.");
const QString kFull = QStringLiteral("You can have up to 4 members and yourself in a group call.");
const QString kAllIn =
    QStringLiteral("All your contacts are in the group call already or they are not running a "
                   "current version of Ozlet.");

// Counts every request as it leaves and keeps its reply, so a test knows when the app has
// handled an answer.
class WatchingNetwork : public CountingNetwork {
public:
    // The app has handled the n-th answer to that script (its reply finished or went).
    bool handled(const QString& script, int n = 0) const {
        // Counts matching requests in sending order, so n is zero-based: handled(kKeepalive, 1)
        // passes over the first keepalive and looks at the second.
        int seen = 0;
        for (const auto& [name, reply] : m_replies) {
            if (name != script)
                continue;
            // A reply the app has already deleted leaves a null QPointer, which counts as handled
            // just like a finished one.
            if (seen++ == n)
                return reply.isNull() || reply->isFinished();
        }
        // Fewer than n + 1 such requests have left so far. A QTRY_VERIFY around this call
        // therefore goes on polling until the request exists and is answered.
        return false;
    }

    // Told of every request as it leaves.
    std::function<void(const QString& script)> onRequest;

protected:
    // Records the reply after the base class has made it. The callback runs inside the app's own
    // send call, so it sees the app's state at the moment of sending, before later steps of the
    // same tick.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        QNetworkReply* reply = CountingNetwork::createRequest(op, request, data);
        const QString script = request.url().path().section(QLatin1Char('/'), -1);
        m_replies.append({script, reply});
        if (onRequest)
            onRequest(script);
        return reply;
    }

private:
    // Script name and reply in sending order; entries are not removed, so the n of handled() stays
    // stable. The pointers do not own the replies and turn null when these are deleted.
    QList<QPair<QString, QPointer<QNetworkReply>>> m_replies;
};

// alice's conference screen: the operator's scripts and the media server on fakes, her contacts
// with their account ids, versions and secure flags, the call screens set up and wired. The
// end and close of a conference come with the conference media; until then a stand-in clears
// what they clear.
struct ConferenceFixture : MediaLinkFixture {
    // The fixture keeps references to both servers, so they have to outlive it; each test declares
    // them before the fixture for that reason.
    ConferenceFixture(FakeOperatorServer& server, const FakeMediaServer& media)
        : MediaLinkFixture(media), op(server), media(media) {
        s.platform.network = &network;
        // All three base addresses lead to the same directory of the fake server, which is why
        // theCreateRequest expects the path /client/saveconf.php.
        for (QString* base : {&s.activityurl, &s.confurl, &s.homeurls})
            *base = op.url(QStringLiteral("client/"));
        s.loggedin = true;
        s.netconnected = true;
        // The name under which the own stream is published; redraws() counts the publish commands
        // that carry it.
        s.streamout = QStringLiteral("1001");
        // Order and versions matter to the tests. Members are sent and offered in this order, and
        // everyoneIsInTheCallAlready removes contacts by index (ben 1, cat 2, gus 6). The versions
        // cover even and odd numbers below 5341 as well as 5341 and above, and eve alone has the
        // secure flag "F".
        addMember(QStringLiteral("ann"), QStringLiteral("11"), QStringLiteral("5341"));
        addMember(QStringLiteral("ben"), QStringLiteral("12"), QStringLiteral("5340"));
        addMember(QStringLiteral("cat"), QStringLiteral("13"), QStringLiteral("5339"));
        addMember(QStringLiteral("dan"), QStringLiteral("14"), QStringLiteral("5400"));
        addMember(QStringLiteral("eve"), QStringLiteral("15"), QStringLiteral("5341"),
                  QStringLiteral("F"));
        addMember(QStringLiteral("fay"), QStringLiteral("16"), QStringLiteral("5200"));
        addMember(QStringLiteral("gus"), QStringLiteral("17"), QStringLiteral("5337"));
        setupjovjov(s);
        setupvideocall(s);
        setupConferenceMedia(s);
        setupCallScreens(s);
    }

    void addMember(const QString& user, const QString& id, const QString& version,
                   const QString& secure = QStringLiteral("T")) {
        // Id and user name come back joined in requests and rosters: id 11 and user ann give
        // "11||ann".
        s.dpclistControl.append(ContactRow(user)
                                    .jovId(id)
                                    .name(user)
                                    .status(QStringLiteral("1"))
                                    .version(version)
                                    .secure(secure)
                                    .with(contactfield::Sort, user)
                                    .with(contactfield::label, user + QStringLiteral(" (1)")));
    }

    JjconPanel* screen() const { return s.jjconTab; }
    // Looks in the list that openconcall fills, so tick() and ticked() make sense only after
    // create() or openconcall has run.
    int rowOf(const QString& user) const { return s.dpglist.indexOf(memberfield::RUserName, user); }
    // Sets the checked field in the list itself and does not tap a row, so the tests depend on the
    // model and not on the drawing of the rows.
    void tick(const QStringList& users) {
        for (const QString& u : users)
            s.dpglist.setField(rowOf(u), memberfield::checked, true);
    }
    bool ticked(const QString& user) const {
        return s.dpglist.at(rowOf(user)).value(memberfield::checked).toBool();
    }
    // Advances in steps of one second, not in one jump, so that the work due at each tick gets its
    // turn at its own time.
    void seconds(int n) {
        for (int i = 0; i < n; ++i)
            fp.clock.advance(1000);
    }
    // Requests that have reached the server. They arrive through the event loop and need a QTRY
    // wait, whereas network.count() is right as soon as the app has sent.
    QList<FakeRequest> requests(const QString& script) const { return op.requestsTo(script); }
    // A drawing of the conference publishes the own stream anew on the media server.
    int redraws() const { return commandsAtServer(QStringLiteral("publish"), s.streamout); }
    // Each end tells the server.
    int ends() const { return network.count(QStringLiteral("delconf.php")); }
    // Sums over the sessions and streams of the media server the commands of that name whose first
    // argument is the given stream name. The emptiness test comes before first(), which must not
    // be called on an empty list; the whole condition adds 0 or 1.
    int commandsAtServer(const QString& command, const QString& name) const {
        int n = 0;
        for (int i = 0; i < media.sessions(); ++i) {
            for (const FakeMediaServer::StreamRecord& r : media.session(i).streams) {
                for (const FakeMediaServer::Command& c : r.commands)
                    n +=
                        c.name == command && !c.args.isEmpty() && c.args.first().toString() == name;
            }
        }
        return n;
    }

    // The owner ticks the members and taps Call; the create answer is queued first.
    void create(const QStringList& users, const QString& answer,
                const QString& ctype = QStringLiteral("VOICE")) {
        // The steps depend on each other: openconcall fills the rows that tick() marks, and the
        // answer has to be queued before the click sends the request. If the choice of members is
        // refused, nothing is sent and the queued answer is not used.
        openconcall(s);
        tick(users);
        op.answer(kSave, answer);
        (ctype == QLatin1String("VIDEO") ? screen()->StartVCall : screen()->StartCall)->click();
    }
    // A running conference "c55" of the owner with the first keepalive's answer queued.
    void running(const QString& firstAnswer = QString()) {
        // A null argument means that the caller has queued its own keepalive answers or needs
        // none; an empty string would be queued as a real answer.
        if (!firstAnswer.isNull())
            op.answer(kKeepalive, firstAnswer);
        // In "1c55" the leading 1 reports success and the rest is the conference id, "c55".
        create({QStringLiteral("ann"), QStringLiteral("dan")}, QStringLiteral("1c55"));
        // Waits for the keepalive to arrive, then, if an answer was given, for the reply to
        // finish. Without one the function returns while the answer may still be on its way.
        QTRY_COMPARE(requests(kKeepalive).size(), 1);
        if (!firstAnswer.isNull())
            QTRY_VERIFY(network.handled(kKeepalive));
    }

    FakeOperatorServer& op;
    const FakeMediaServer& media;
    WatchingNetwork network;
};

// Makes one tagged value, so "sec" and "T" give <sec>T</sec>. The two-argument arg() fills the
// places in one pass, so a percent sign inside the value is not taken for a placeholder.
QString item(const char* name, const QString& value) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value);
}

// Builds a keepalive answer: the count, then cpart1, cpart2 and so on. The count is passed
// separately so that a test can make it disagree with the ids, as roster("7", four) does.
QString roster(const QString& count, const QStringList& ids) {
    QString out = count;
    // Tags count from 1 while the list counts from 0. The temporary Latin-1 bytes live until the
    // end of the statement, long enough for item() to copy them.
    for (int k = 0; k < ids.size(); ++k)
        out += item(QStringLiteral("cpart%1").arg(k + 1).toLatin1().constData(), ids.at(k));
    return out;
}

// Gives one value per name in the order asked. A null and an empty QString compare equal, so a
// list check does not tell a missing parameter from an empty one; isNull() does where that
// matters.
QStringList queryValues(const FakeRequest& r, const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << r.queryValue(n);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the same name plus _data supplies its
// rows. Each run builds its own servers and fixture, so no state passes from one test or row to
// the next.
class ConferenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theOwnerOpensTheChoosingState() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // A leftover row: the length of 7 checked below, one per contact, proves that opening
        // replaces the list and does not append to it.
        f.s.dpglist.append(Record{{memberfield::RUserName, QStringLiteral("old")}});
        openconcall(f.s);
        // "0" stands for no conference yet; a successful create answer puts the real id in its
        // place.
        QCOMPARE(f.s.confid, QStringLiteral("0"));
        QVERIFY(f.s.myconference);
        QVERIFY(ui::isShown(f.screen()));
        QCOMPARE(f.screen()->groupName->text(), QStringLiteral("Choose members to call"));
        // The casts give the braced list a single element type, which the range-for has to deduce.
        for (QWidget* w :
             {static_cast<QWidget*>(f.screen()->StartCall),
              static_cast<QWidget*>(f.screen()->StartVCall), static_cast<QWidget*>(f.screen()->bar),
              static_cast<QWidget*>(f.screen()->bar2)})
            QVERIFY(ui::isShown(w));
        for (QWidget* w : {static_cast<QWidget*>(f.screen()->Close),
                           static_cast<QWidget*>(f.screen()->secureIcon),
                           static_cast<QWidget*>(f.screen()->JJsecure),
                           static_cast<QWidget*>(f.screen()->Endjjcall)})
            QVERIFY(!ui::isShown(w));
        // One unticked row per contact, drawn into this screen.
        QCOMPARE(f.s.dpglist.length(), 7);
        for (const Record& r : f.s.dpglist.rows())
            QVERIFY(!r.value(memberfield::checked).toBool());
        // The member list is moved into this screen, so its parent is checked as well as its
        // visibility.
        QCOMPARE(f.s.groupManageList->parentWidget(), static_cast<QWidget*>(f.screen()));
        QVERIFY(ui::isShown(f.s.groupManageList));
    }

    void twoToFourMembersOnly_data() {
        QTest::addColumn<QStringList>("users");
        // One and five lie just outside the allowed two to four; the accepted sizes are exercised
        // by the create tests.
        QTest::newRow("one") << QStringList{"ann"};
        QTest::newRow("five") << QStringList{"ann", "ben", "cat", "dan", "eve"};
    }
    void twoToFourMembersOnly() {
        QFETCH(QStringList, users);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.create(users, QStringLiteral("1c55"));
        QCOMPARE(f.messages(), QStringList{kSelect});
        // Counted as requests leave, so no wait is needed: the click has returned, and the refusal
        // came before anything was sent.
        QCOMPARE(f.network.count(kSave), 0);
        QVERIFY(ui::isShown(f.screen()->StartCall));
    }

    // Who takes part in a video conference, and the messages for those who do not.
    void membersByVersion_data() {
        QTest::addColumn<QString>("ctype");
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("sent"); // p1 to p4; empty: nothing sent
        const QStringList none;
        // For video, an odd version below 5341 is left out. ben's 5340 is even and stays, ann's
        // 5341 is odd but not below the limit, and cat's 5339 and gus's 5337 drop out.
        QTest::newRow("video, even below 5341 taken")
            << "VIDEO" << QStringList{"ann", "ben"} << none
            << QStringList{"11||ann", "12||ben", "", ""};
        QTest::newRow("video, 5341 and up taken")
            << "VIDEO" << QStringList{"ann", "dan", "eve"} << none
            << QStringList{"11||ann", "14||dan", "15||eve", ""};
        QTest::newRow("video, one odd of three left out")
            << "VIDEO" << QStringList{"ann", "cat", "dan"} << QStringList{kVersion}
            << QStringList{"11||ann", "14||dan", "", ""};
        // Each member left out brings its own version message. That leaves ann alone, fewer than
        // two, so the selection message follows and nothing is sent.
        QTest::newRow("video, two odd of three left out")
            << "VIDEO" << QStringList{"ann", "cat", "gus"}
            << QStringList{kVersion, kVersion, kSelect} << none;
        // Ticked as cat, gus, fay but sent as cat, fay, gus: the order is that of the contact
        // list, not of the ticking.
        QTest::newRow("voice takes every version")
            << "VOICE" << QStringList{"cat", "gus", "fay"} << none
            << QStringList{"13||cat", "16||fay", "17||gus", ""};
    }
    void membersByVersion() {
        QFETCH(QString, ctype);
        QFETCH(QStringList, users);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, sent);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // The answer "0" refuses the call, so the test ends at the request and no conference
        // starts.
        f.create(users, QStringLiteral("0"), ctype);
        // Compared before the event loop runs again, because the refusal brings a message of its
        // own once it is handled.
        QCOMPARE(f.messages(), messages);
        for (const FakeAlerts::Shown& one : f.alerts.shown)
            if (one.alert.text == kVersion)
                QCOMPARE(one.alert.title, QStringLiteral("Friend Version Update"));
        // An empty list means that no request may leave at all. A request that is sent always has
        // four values here, with empty strings for the places not taken.
        if (sent.isEmpty()) {
            QCOMPARE(f.network.count(kSave), 0);
            return;
        }
        QTRY_COMPARE(f.requests(kSave).size(), 1);
        const FakeRequest r = f.requests(kSave).first();
        QCOMPARE(queryValues(r, {"p1", "p2", "p3", "p4"}), sent);
        QCOMPARE(r.formValue(QStringLiteral("ctype")),
                 ctype == QLatin1String("VIDEO") ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void theCreateRequest_data() {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QString>("sec");
        QTest::newRow("all secure") << QStringList{"ann", "ben"} << "T";
        // One member with the flag "F" is enough to turn sec to "F" for the whole conference.
        QTest::newRow("one not secure") << QStringList{"ann", "eve", "ben"} << "F";
    }
    void theCreateRequest() {
        QFETCH(QStringList, users);
        QFETCH(QString, sec);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.create(users, QStringLiteral("0"));
        // The title changes with the tap, before any answer, and counts the owner too: two ticked
        // members give "3 members in call".
        QCOMPARE(f.screen()->groupName->text(),
                 QString::number(users.size() + 1) + QStringLiteral(" members in call"));
        QTRY_COMPARE(f.requests(kSave).size(), 1);
        const FakeRequest r = f.requests(kSave).first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/client/saveconf.php"));
        // The participants stand encoded in the query, the rest in the body.
        QVERIFY(r.rawQuery.startsWith("p1=11%7C%7Cann&p2="));
        QCOMPARE(r.queryValue(QStringLiteral("p4")), QStringLiteral(""));
        // The user name belongs in the body. isNull() is needed here, since an empty u in the
        // query would be wrong as well.
        QVERIFY(r.queryValue(QStringLiteral("u")).isNull());
        // Compared as a list of pairs, so the order of the fields counts along with their values.
        QList<QPair<QString, QString>> body{
            {"u", "alice01"}, {"p", "5f4dcc3b5aa765d61d8327deb882cf99"},
            {"cname", ""},    {"cdesc", ""},
            {"ctype", "0"},   {"sec", sec}};
        QCOMPARE(r.form, body);
        QVERIFY(f.s.injjconf == false);
    }

    void createAnswers_data() {
        QTest::addColumn<QString>("answer"); // null: a transport failure
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("starts");
        // The first character decides and the rest is its detail: after 0 a reason to show, or a
        // standard text if there is none; after 1 the conference id. A 1 without an id starts
        // nothing and shows nothing.
        QTest::newRow("empty") << "" << QStringList{kProcessing} << false;
        QTest::newRow("refused") << "0"
                                 << QStringList{"Not able to process your request. Check your "
                                                "request, then try again."}
                                 << false;
        QTest::newRow("refused with reason")
            << "0Too many calls" << QStringList{"Too many calls"} << false;
        QTest::newRow("success without id") << "1" << QStringList{} << false;
        QTest::newRow("success") << "1c55" << QStringList{} << true;
        QTest::newRow("transport error") << QString() << QStringList{kProcessing} << false;
    }
    void createAnswers() {
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, starts);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // A null answer stands for the transport failure. The test is isNull() and not isEmpty(),
        // because an empty answer is a case of its own.
        if (answer.isNull())
            op.fail(kSave, 500);
        f.create({QStringLiteral("ann"), QStringLiteral("dan")},
                 answer.isNull() ? QStringLiteral("unused") : answer);
        QTRY_VERIFY(f.network.handled(kSave));
        if (starts) {
            QTRY_VERIFY(f.s.injjconf);
        } else {
            QTRY_COMPARE(f.messages(), messages);
        }
        // Repeated for the successful case, which waited for injjconf above and must have shown no
        // message.
        QCOMPARE(f.messages(), messages);
        QCOMPARE(f.s.injjconf, starts);
        JjconPanel* p = f.screen();
        // The controls for choosing members go away only when the conference starts; after a
        // failure they are there for another attempt.
        for (QWidget* w :
             {static_cast<QWidget*>(p->StartCall), static_cast<QWidget*>(p->StartVCall),
              static_cast<QWidget*>(p->bar), static_cast<QWidget*>(p->bar2)})
            QCOMPARE(ui::isShown(w), !starts);
        QVERIFY(!ui::isShown(p->Close));
        QCOMPARE(ui::isShown(f.s.groupManageList), !starts);
        // The ticks survive both outcomes, so after a failure the owner need not choose again.
        QVERIFY(f.ticked(QStringLiteral("ann")) && f.ticked(QStringLiteral("dan")));
        if (!starts) {
            QCOMPARE(f.s.confid, QStringLiteral("0"));
            QCOMPARE(f.network.count(kKeepalive), 0);
            return;
        }
        // The id without the success mark: "1c55" becomes "c55", which the keepalives then send as
        // cid.
        QCOMPARE(f.s.confid, QStringLiteral("c55"));
        QVERIFY(ui::isShown(p->Endjjcall));
        QTRY_COMPARE(f.requests(kKeepalive).size(), 1);
    }

    // The keepalive: "fr" "T" first, then "F" every 12th tick; the counter's texts.
    void theCounterKeepsTheConferenceAlive() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // Two others whose streams bring nothing: every check asks for them again.
        f.running(roster("2", {"11||ann", "14||dan"}));
        // The play commands counted at the end go through this stream, so it has to be open before
        // the clock moves.
        QTRY_VERIFY(f.s.ns1 != nullptr && f.s.ns1->isOpen());
        // The first keepalive went out at the start. Eleven ticks add none, the twelfth sends the
        // second, and twelve more send the third.
        f.seconds(11);
        QCOMPARE(f.network.count(kKeepalive), 1);
        f.seconds(1);
        QCOMPARE(f.network.count(kKeepalive), 2);
        f.seconds(12);
        QCOMPARE(f.network.count(kKeepalive), 3);
        QTRY_COMPARE(f.requests(kKeepalive).size(), 3);
        QStringList fr;
        for (const FakeRequest& r : f.requests(kKeepalive)) {
            QCOMPARE(r.method, QByteArray("GET"));
            QCOMPARE(queryValues(r, {"u", "p", "cid"}),
                     (QStringList{"alice01", "5f4dcc3b5aa765d61d8327deb882cf99", "c55"}));
            fr << r.queryValue(QStringLiteral("fr"));
        }
        // Only the first keepalive of the conference carries "T".
        QCOMPARE(fr, (QStringList{"T", "F", "F"}));
        // 24 ticks have passed (11 + 1 + 12), so this brings the counter to 59, the last value
        // shown in plain seconds.
        f.seconds(59 - 24);
        QCOMPARE(f.screen()->ccounter->text(), QStringLiteral("59 sec"));
        f.seconds(1);
        QCOMPARE(f.screen()->ccounter->text(), QStringLiteral("1:00 m:s"));
        // 60 + 545 is 605 seconds, that is 10 minutes and 5 seconds; the seconds are padded to two
        // digits.
        f.seconds(545);
        QCOMPARE(f.screen()->ccounter->text(), QStringLiteral("10:05 m:s"));
        // Integer division: 605 / 12 is 50, so with the keepalive sent at the start there are 51.
        // In the same way 605 / 5 is 121, and the first play makes 122.
        QCOMPARE(f.network.count(kKeepalive), 1 + 605 / 12);
        // The connection check runs every 5th tick.
        QTRY_COMPARE(f.commandsAtServer(QStringLiteral("play"), QStringLiteral("11")), 1 + 605 / 5);
    }

    // Tick 60 is a multiple of 5, 12 and 20, so the connection check, the keepalive and the
    // exclusive microphone command all fall due together. The test shows that the keepalive goes
    // first.
    void atTick60TheChecksRunInOrder() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.running(roster("2", {"11||ann", "14||dan"}));
        QTRY_VERIFY(f.s.ns1 != nullptr && f.s.ns1->isOpen());
        f.s.exclusivemic = true; // PrivateMic on
        f.seconds(59);
        const int keepalives = f.network.count(kKeepalive);
        const int exclusive = f.fp.device.count(DeviceCommand::ExclusiveMic);
        QCOMPARE(exclusive, 2); // ticks 20 and 40
        // The check shows the silent slot's dark lamp; hidden here, it tells when the check ran.
        ui::hide(f.screen()->cs1Off);
        QList<QPair<int, bool>> atKeepalive;
        // Notes, at the moment the keepalive leaves, how many microphone commands this tick has
        // given and whether the check has shown the lamp. The expected pair {0, false} means that
        // neither has run yet.
        f.network.onRequest = [&](const QString& script) {
            if (script == kKeepalive)
                atKeepalive.append({f.fp.device.count(DeviceCommand::ExclusiveMic) - exclusive,
                                    ui::isShown(f.screen()->cs1Off)});
        };
        f.seconds(1);
        // The callback refers to local variables that are destroyed before the fixture, so it is
        // taken out as soon as the tick is done.
        f.network.onRequest = nullptr;
        QCOMPARE(f.network.count(kKeepalive), keepalives + 1);
        QCOMPARE(atKeepalive, (QList<QPair<int, bool>>{{0, false}}));
        QVERIFY(ui::isShown(f.screen()->cs1Off));
        QCOMPARE(f.fp.device.count(DeviceCommand::ExclusiveMic), exclusive + 1);
        // With PrivateMic off the command stays out.
        f.s.exclusivemic = false;
        // Leads to tick 80, the next one at which the command would be due.
        f.seconds(20);
        QCOMPARE(f.fp.device.count(DeviceCommand::ExclusiveMic), exclusive + 1);
    }

    void keepaliveAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("others");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("slots");
        const QStringList four{"11||ann", "14||dan", "12||ben", "15||eve"};
        // The title counts the owner as well, so three others make "4 members". The hint to tap
        // stays until four others are in the call.
        QTest::newRow("three") << roster("3", four.mid(0, 3)) << 3
                               << "4 members in call (tap to add)"
                               << QStringList{"11||ann", "14||dan", "12||ben", ""};
        QTest::newRow("four") << roster("4", four) << 4 << "5 members in call" << four;
        // A count above four is cut to four, the number of slots.
        QTest::newRow("above four counts four")
            << roster("7", four) << 4 << "5 members in call" << four;
        // Count and slots are read separately: "x" counts as 0, yet the first participant is still
        // put into its slot.
        QTest::newRow("not a digit")
            << roster("x", four.mid(0, 1)) << 0 << "1 members in call (tap to add)"
            << QStringList{"11||ann", "", "", ""};
        // The count of 2 stands although the second participant has no closing tag; an entry cut
        // short leaves its slot empty instead of holding half a name.
        QTest::newRow("cut off") << QStringLiteral("2<cpart1>11||ann</cpart1><cpart2>14||d") << 2
                                 << "3 members in call (tap to add)"
                                 << QStringList{"11||ann", "", "", ""};
        QTest::newRow("closing tag first")
            << QStringLiteral("2</cpart1>x<cpart1>11||ann") << 2 << "3 members in call (tap to add)"
            << QStringList{"", "", "", ""};
        QTest::newRow("garbage") << QStringLiteral("\x01<<<>>></></sec><nc>") << 0
                                 << "1 members in call (tap to add)" << QStringList{"", "", "", ""};
    }
    void keepaliveAnswers() {
        QFETCH(QString, answer);
        QFETCH(int, others);
        QFETCH(QString, title);
        QFETCH(QStringList, slots);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.running(answer);
        QTRY_COMPARE(f.screen()->groupName->text(), title);
        QCOMPARE(f.s.numinconf, others);
        // The slots start at index 1, matching cpart1 to cpart4, so mid(1) leaves out the unused
        // front entry.
        QCOMPARE(f.s.cptyid.mid(1), slots);
        // An unreadable count is 0 others but does not end the call. Only a literal "0" or "9" at
        // the front does, as theServerEndsTheConference shows.
        QCOMPARE(f.ends(), 0);
        QVERIFY(f.s.injjconf);
    }

    void theServerEndsTheConference_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("0") << "0";
        // The 9 ends the conference even though a participant follows, unlike the 7 above, which
        // is taken as four.
        QTest::newRow("9") << "9<cpart1>11||ann</cpart1>";
    }
    void theServerEndsTheConference() {
        QFETCH(QString, answer);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.running(answer);
        QTRY_COMPARE(f.ends(), 1);
        // The end comes before the roster is used: nothing is drawn and no media connection is
        // made.
        QCOMPARE(f.redraws(), 0);
        QCOMPARE(media.sessions(), 0);
    }

    void theSameRosterDrawsNothingNew() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        const QString two = roster("2", {"11||ann", "14||dan"});
        // Three answers, taken in order by the keepalives at the start, at tick 12 and at tick 24.
        // running() is then called without an argument so that it adds none.
        op.answer(kKeepalive, two);
        op.answer(kKeepalive, two);
        op.answer(kKeepalive, roster("3", {"11||ann", "14||dan", "12||ben"}));
        f.running();
        // Without a media server named the default one is taken; its success draws again.
        QTRY_VERIFY(f.up());
        QTRY_COMPARE(f.redraws(), 1);
        f.seconds(12);
        // Index 1 is the second keepalive. Its answer has to be handled first, or the unchanged
        // number of drawings would prove nothing.
        QTRY_VERIFY(f.network.handled(kKeepalive, 1));
        QCOMPARE(f.redraws(), 1);
        f.seconds(12);
        // ben is new in the third answer, so the roster is drawn again, and the third slot shows
        // the name part of "12||ben".
        QTRY_COMPARE(f.redraws(), 2);
        QCOMPARE(f.screen()->user3->text(), QStringLiteral("ben"));
    }

    // A secure roster names its first participant as the peer of the media connection, which
    // is made once and kept while it stays up.
    void theRosterNamesTheSecureFlagAndTheMediaServer() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        op.answer(kKeepalive, roster("2", {"14||dan", "11||ann"}) + item("sec", "T") +
                                  item("nc", media.url(QStringLiteral("conf"))));
        // This answer carries no sec and names another media server, to show that neither the
        // secure flag nor the live connection changes.
        op.answer(kKeepalive, roster("2", {"14||dan", "11||ann"}) +
                                  item("nc", QStringLiteral("rtmp://127.0.0.1:1/other")));
        f.running();
        QTRY_VERIFY(f.up());
        QVERIFY(f.s.securecall);
        QCOMPARE(f.s.wuser, QStringLiteral("dan"));
        QCOMPARE(media.sessions(), 1);
        // The connection's success draws the roster.
        QTRY_COMPARE(f.redraws(), 1);
        f.seconds(12);
        // The new address is stored, but with the connection up it is not used: still one session,
        // still connected.
        QTRY_COMPARE(f.s.ncconfcall, QStringLiteral("rtmp://127.0.0.1:1/other"));
        QVERIFY(f.up());
        QCOMPARE(media.sessions(), 1);
        QVERIFY(f.s.securecall); // no answer clears it; the next start does
        startjjcon(f.s);
        QVERIFY(!f.s.securecall);
    }

    void addingMembers_data() {
        QTest::addColumn<int>("state"); // 0 joiner, 1 owner choosing, 2 owner with 4 in call
        QTest::addColumn<QString>("message");
        QTest::newRow("joiner") << 0 << kNotOwner;
        QTest::newRow("owner still choosing") << 1 << kNotOwner;
        QTest::newRow("owner with four") << 2 << kFull;
    }
    void addingMembers() {
        QFETCH(int, state);
        QFETCH(QString, message);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        if (state == 0) {
            // Sets by hand what a joiner's call needs: a conference id with myconference false.
            // That flag is what makes the title tap refuse.
            f.s.contype = QStringLiteral("VOICE");
            f.s.confid = QStringLiteral("c7");
            f.s.myconference = false;
            showJoiningConference(f.s);
            startjjcon(f.s);
            QCOMPARE(f.screen()->groupName->text(), QStringLiteral("Joining group call"));
        } else if (state == 1) {
            // The owner has no running conference yet, so the tap gives the same message as for a
            // joiner.
            openconcall(f.s);
        } else {
            // Four others fill the call, and the tap brings the limit message instead of the pick
            // list.
            f.running(roster("4", {"11||ann", "14||dan", "12||ben", "15||eve"}));
            QTRY_COMPARE(f.s.numinconf, 4);
        }
        QTest::mouseClick(f.screen()->groupName, Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList{message});
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Group Call Add"));
        QCOMPARE(f.network.count(kUpdate), 0);
    }

    // The owner adds one: the list offers only members not in the call whose version can take
    // part; a pick sends the new member list.
    void theOwnerAddsAMember() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.running(roster("2", {"11||ann", "14||dan"}));
        QTRY_COMPARE(f.s.numinconf, 2);
        // Marks someone who is not in the call. The tap on the title has to bring the ticks back
        // in line with the roster, otherwise cat would be sent without having been picked.
        f.tick({QStringLiteral("cat")}); // ticked meanwhile, not in the call
        QTest::mouseClick(f.screen()->groupName, Qt::LeftButton);
        QVERIFY(!f.ticked(QStringLiteral("cat")));
        const FakeAlerts::Shown* list = f.alerts.last();
        QVERIFY(list->isPickList);
        QCOMPARE(list->list.title, QStringLiteral("Add to group call"));
        QStringList offered;
        for (const Record& r : f.s.dpglistadd.rows())
            offered << r.str(memberpickfield::data);
        // Of the seven contacts, ann and dan are in the call and fay's version 5200 is not
        // offered, which leaves these four in contact order.
        QCOMPARE(offered, (QStringList{"12||ben", "13||cat", "15||eve", "17||gus"}));
        // The index is zero-based within the offered list: 0 is ben, 1 is cat.
        QVERIFY(f.alerts.choose(list->id, 1)); // cat
        QTRY_COMPARE(f.requests(kUpdate).size(), 1);
        const FakeRequest r = f.requests(kUpdate).first();
        // The update sends the full member list, not just the new one, again in contact order, so
        // cat stands between ann and dan.
        QCOMPARE(queryValues(r, {"p1", "p2", "p3", "p4"}),
                 (QStringList{"11||ann", "13||cat", "14||dan", ""}));
        QCOMPARE(r.formValue(QStringLiteral("cid")), QStringLiteral("c55"));
        QCOMPARE(r.formValue(QStringLiteral("ctype")), QStringLiteral("0"));
        // Unlike the create request, the update carries no secure flag.
        QVERIFY(r.formValue(QStringLiteral("sec")).isNull());
        // The title already counts the three members and the owner, ahead of the server's
        // confirmation.
        QCOMPARE(f.screen()->groupName->text(), QStringLiteral("4 members in call"));
        // The roster itself waits for the next keepalive.
        QCOMPARE(f.s.cptyid.mid(1), (QStringList{"11||ann", "14||dan", "", ""}));
    }

    void everyoneIsInTheCallAlready() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // Removed from the highest index down, so that the lower indexes still point at the right
        // contacts. This happens before create(), which builds the member list from the contacts.
        f.s.dpclistControl.removeAt(6); // gus
        f.s.dpclistControl.removeAt(2); // cat
        f.s.dpclistControl.removeAt(1); // ben
        // Queued here because running() would tick just ann and dan. fay is left outside the call,
        // but her version keeps her off the pick list, so there is nobody to offer.
        op.answer(kKeepalive, roster("3", {"11||ann", "14||dan", "15||eve"}));
        f.create({QStringLiteral("ann"), QStringLiteral("dan"), QStringLiteral("eve")},
                 QStringLiteral("1c55"));
        QTRY_VERIFY(f.network.handled(kKeepalive));
        QVERIFY(f.s.injjconf);
        QTest::mouseClick(f.screen()->groupName, Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList{kAllIn});
    }

    void aFailedUpdateSaysSo() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.running(roster("2", {"11||ann", "14||dan"}));
        QTRY_COMPARE(f.s.numinconf, 2);
        op.fail(kUpdate, 500);
        f.tick({QStringLiteral("ben")});
        // Called directly, without the pick list, since only the handling of the failed request
        // matters here.
        updateconference(f.s);
        QTRY_COMPARE(f.messages(), QStringList{kProcessing});
    }

    // A video conference shows the video layer from its start, its controls upright and on top.
    void aVideoConferenceShowsTheVideoLayer() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // A front and a back camera, so the camera switch is offered.
        f.fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        f.fp.cameras.add(QStringLiteral("back0"), QStringLiteral("BACK"));
        // A start value other than 0 shows that the time for the controls is counted from the
        // current counter: 40 + 6 gives the 46 checked below.
        f.s.blinkercounter = 40;
        f.create({QStringLiteral("ann"), QStringLiteral("dan")}, QStringLiteral("1c55"),
                 QStringLiteral("VIDEO"));
        QTRY_VERIFY(f.s.injjconf);
        QCOMPARE(f.s.contype, QStringLiteral("VIDEO"));
        QVERIFY(f.s.vcallnewlayout);
        QCOMPARE(f.s.videoControlsTimer, 46);
        for (QWidget* w :
             {static_cast<QWidget*>(f.s.VCallBackGround), static_cast<QWidget*>(f.s.Endvcall),
              static_cast<QWidget*>(f.s.Switchcam), static_cast<QWidget*>(f.s.micOn)})
            QVERIFY(ui::isShown(w));
        QVERIFY(!ui::isShown(f.s.micOff));
        // Moved in by what the 80-pixel buttons would reach past the window.
        QCOMPARE(ui::itemOf(f.s.micOn)->pos(), QPointF(392, 720));
        QCOMPARE(ui::itemOf(f.s.Switchcam)->pos(), QPointF(400, 5));
        QCOMPARE(ui::itemOf(f.s.Endvcall)->rotation(), 0.0);
        // Position plus height gives the lower edge, so the check does not depend on how tall the
        // button is.
        QCOMPARE(ui::itemOf(f.s.Endvcall)->pos().y() + f.s.Endvcall->height(), 795.0);
        // micOff is hidden at this point, but it has to lie above the video background as well, or
        // it would be covered once it is shown.
        QVERIFY(ui::itemOf(f.s.micOff)->zValue() > ui::itemOf(f.s.VCallBackGround)->zValue());
    }

    void aStartWhileOfflineEndsAtOnce() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        f.create({QStringLiteral("ann"), QStringLiteral("dan")}, QStringLiteral("1c55"));
        // Set after the request has left and before the event loop delivers the answer, so the
        // success meets an app that is offline. The server is still told of the end, once.
        f.s.netconnected = false;
        QTRY_COMPARE(f.ends(), 1);
        QCOMPARE(f.network.count(kKeepalive), 0);
        QVERIFY(!f.s.injjconf);
        // 30 ticks would cover two keepalives, at 12 and 24, so a counter left running would show.
        f.seconds(30);
        QCOMPARE(f.network.count(kKeepalive), 0);
    }

    // Answers that come too late start and connect nothing.
    void aCreateAnswerAfterCloseStartsNothing() {
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // The server keeps this answer back until it is released, which leaves time to close the
        // screen while the create request is still open.
        op.hold(kSave, FakeReply::answer(QStringLiteral("1c55")));
        f.create({QStringLiteral("ann"), QStringLiteral("dan")}, QStringLiteral("unused"));
        // The request has to be at the server before the screen closes; otherwise there would be
        // no late answer to test.
        QTRY_COMPARE(f.op.heldCount(), 1);
        QVERIFY(onKeyPress(f.s, DeviceKey::Back)); // closes the screen before a conference
        QVERIFY(f.screen()->isHidden());
        f.op.releaseAll();
        QTRY_VERIFY(f.network.handled(kSave));
        QVERIFY(!f.s.injjconf);
        QCOMPARE(f.network.count(kKeepalive), 0);
    }

    void aKeepaliveAnswerAfterTheEndConnectsNothing_data() {
        QTest::addColumn<bool>("restarted"); // else ended
        QTest::newRow("after the end") << false;
        QTest::newRow("for the conference before") << true;
    }
    void aKeepaliveAnswerAfterTheEndConnectsNothing() {
        QFETCH(bool, restarted);
        FakeOperatorServer op;
        FakeMediaServer media;
        ConferenceFixture f(op, media);
        // Names the fake media server, so a connection made because of this answer would show up
        // as a session.
        const QString late = roster("2", {"11||ann", "14||dan"}) + item("nc", media.url());
        op.hold(kKeepalive, FakeReply::answer(late));
        f.create({QStringLiteral("ann"), QStringLiteral("dan")}, QStringLiteral("1c55"));
        QTRY_COMPARE(f.op.heldCount(), 1);
        // Two ways for the answer to be out of date: a second conference, c66, has started
        // meanwhile, or the owner has ended the call. In both, the answer belongs to a conference
        // that is no longer current.
        if (restarted) {
            f.s.confid = QStringLiteral("c66");
            startjjcon(f.s);
            QTRY_COMPARE(f.requests(kKeepalive).size(), 2);
        } else {
            f.screen()->Endjjcall->click();
            QCOMPARE(f.ends(), 1);
        }
        // Released by its index, so that it is the first conference's answer that arrives late.
        f.op.release(f.requests(kKeepalive).first().index);
        QTRY_VERIFY(f.network.handled(kKeepalive));
        QCOMPARE(f.s.numinconf, 2); // from the create, untouched
        QCOMPARE(f.redraws(), 0);
        // Depending on the case there may be no connection object at all, so the null test has to
        // come first.
        QVERIFY(f.s.nc == nullptr || !f.s.nc->isConnected());
        QCOMPARE(media.sessions(), 0);
    }
};

// QTEST_MAIN creates the application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ConferenceTest)
#include "conference_test.moc"
