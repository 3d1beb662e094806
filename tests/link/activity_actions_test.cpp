/*
 * Checks what happens when the user answers a waiting event: a chat, call, conference, file offer
 * or contact request. Most tests fill the shared state's waiting-event fields, such as butactid,
 * calluser, tconfid or receivefile, and then call the accept or refuse function, which takes its
 * party from those fields. Others go through buttonactivity, which shows a prompt or the call
 * alert, and press a button on it. Results are read from the state, the visible screens, the
 * recorded sounds and the requests at a fake server. The last tests do the same for taps on the
 * unread heads.
 */
#include <QTest>

#include "calls/call_devices.h"
#include "contacts/unread_heads.h"
#include "link/activity.h"
#include "link/activity_actions.h"
#include "model/chat_row_fields.h"
#include "model/row_fields.h"
#include "screens/avmessage_panel.h"
#include "screens/contact_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/im_panel.h"
#include "screens/jj_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/receivefile_panel.h"
#include "screens/unread_head.h"
#include "shell/message_box.h"
#include "support/activity_fixture.h"
#include "support/contact_rows.h"
#include "ui/label.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// Names and values of a request's variables, in order.
QStringList flat(const QList<QPair<QString, QString>>& pairs) {
    // Names and values alternate in one list, so a comparison also notices variables sent in
    // another order.
    QStringList out;
    for (const auto& [name, value] : pairs)
        out << name << value;
    return out;
}

// One row of the chat list, with the user name as both its data and its label. The unread count is
// text, and "0" means nothing is waiting.
Record chatRow(const QString& user, const QString& unread) {
    return Record{
        {chatrowfield::data, user}, {rowfield::label, user}, {chatrowfield::Unread, unread}};
}

// The notifications list's choice of a file offer, as it sets the waiting event.
void chooseFileEntry(ActivityFixture& f, const QString& from, const QString& id,
                     const QString& path) {
    // Every field is set before buttonactivity runs, because the prompt remembers the offer as it
    // stands at that moment.
    f.s.butactmsg = activityPrompt(f.s, ActivityKind::RecFile, from);
    f.s.butactid = from;
    // A file offer has no contact requester, so none is left over from an earlier choice.
    f.s.requser = QStringLiteral("");
    f.s.receivefileID = id;
    f.s.receivefile = path;
    buttonactivity(f.s, QStringLiteral("FILE"));
}

// The notifications list's choice of a contact request. Here the same user is both the event's
// party and the requester, and the requester is the one the accept and refuse functions act on.
void chooseRequestEntry(ActivityFixture& f, const QString& from) {
    f.s.butactmsg = activityPrompt(f.s, ActivityKind::Request, from);
    f.s.butactid = from;
    f.s.requser = from;
    buttonactivity(f.s, QStringLiteral("REQ"));
}

} // namespace

// Every test makes its own ActivityFixture, so state, server requests and sounds start fresh.
// Functions ending in _data supply the rows for the test of the same name.
class ActivityActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void acceptingAChatOpensIt() {
        ActivityFixture f;
        f.s.butactid = QStringLiteral("bob01");
        // butactim reads the party from butactid and copies it to both rwuser and wuser.
        butactim(f.s);
        QCOMPARE(f.s.rwuser, QStringLiteral("bob01"));
        QCOMPARE(f.s.wuser, QStringLiteral("bob01"));
        QVERIFY(!f.s.IMTab->isHidden());
        QVERIFY(f.s.imgetint != 0); // the chat started: its poll runs
    }

    void acceptingTheOpenChatChangesNothing() {
        ActivityFixture f;
        f.s.butactid = QStringLiteral("bob01");
        butactim(f.s);
        // The timer id identifies the running chat: a restarted chat would have a new one.
        const quint32 poll = f.s.imgetint;
        f.s.immsgcount = 3; // the open chat's bubbles
        butactim(f.s);
        // Neither ended nor started again: the same poll runs on, the bubbles stay.
        QCOMPARE(f.s.imgetint, poll);
        QVERIFY(f.fp.clock.isActive(poll));
        QCOMPARE(f.s.immsgcount, 3);
        // Another user's chat replaces it.
        f.s.butactid = QStringLiteral("carol");
        butactim(f.s);
        QCOMPARE(f.s.wuser, QStringLiteral("carol"));
        // A non-zero imgetint alone could still be the old poll, so the first chat's timer must
        // also have stopped.
        QVERIFY(!f.fp.clock.isActive(poll));
        QVERIFY(f.s.imgetint != 0);
    }

    // One party is unknown and the other is empty. The empty one could be mistaken for a contact
    // entry whose user name is also empty.
    void partiesThatAreNoContactsAreIgnored_data() {
        QTest::addColumn<QString>("party");
        QTest::newRow("stranger") << "zed";
        QTest::newRow("empty") << "";
    }

    void partiesThatAreNoContactsAreIgnored() {
        QFETCH(QString, party);
        ActivityFixture f;
        playRing(f.s); // the call rang
        // A phone-book entry has no user name; it must not count as the empty party.
        f.s.dpclistControl.append(ContactRow(QStringLiteral("")).status(QStringLiteral("10")));
        f.s.butactid = party;
        // The chat answer reads butactid and the call answers read calluser, so both carry the
        // party under test.
        f.s.calluser = party;
        butactim(f.s);
        butactjcall(f.s);
        butactvconf(f.s);
        // Neither field was filled, so the party was turned down before any of the three functions
        // changed the current user.
        QCOMPARE(f.s.rwuser, QStringLiteral(""));
        QCOMPARE(f.s.wuser, QStringLiteral(""));
        QCOMPARE(f.s.imgetint, 0u); // no chat started
        QVERIFY(!f.s.injjconf);     // no conference started
        QVERIFY(f.s.jjconTab->isHidden());
        // The ring goes on until the next answer or the decline.
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), 0);
    }

    void acceptingAGroupChatJoinsIt() {
        ActivityFixture f;
        // The group chat takes its inviter from butactid and its conference id from tconfid.
        f.s.butactid = QStringLiteral("bob01");
        f.s.tconfid = QStringLiteral("g5");
        f.s.guheadid = QStringLiteral("g5");
        butacticonf(f.s);
        QCOMPARE(f.s.confid, QStringLiteral("g5"));
        QCOMPARE(f.s.conftype, QStringLiteral("IM"));
        // The group has no name of its own in the event; it is made from the inviter, so bob01
        // gives "bob01's group".
        QCOMPARE(f.s.selgroupname, QStringLiteral("bob01's group"));
        QCOMPARE(f.s.selgroupmem, QStringLiteral(""));
        QCOMPARE(f.calls(QStringLiteral("openchatgroups")),
                 QList<QStringList>{{QStringLiteral("false")}});
        // Joining this way leaves the group head's invitation in place even though it has the same
        // id. A tap on the head itself does clear it.
        QCOMPARE(f.s.guheadid, QStringLiteral("g5"));
    }

    void answeringAVoiceCallTakesIt() {
        ActivityFixture f;
        playRing(f.s); // the call rang
        f.s.calluser = QStringLiteral("bob01");
        // A different name waits in butactid to show that the caller in calluser decides and then
        // replaces it.
        f.s.butactid = QStringLiteral("someone else");
        butactjcall(f.s);
        QCOMPARE(f.s.butactid, QStringLiteral("bob01"));
        QCOMPARE(f.s.rwuser, QStringLiteral("bob01"));
        QCOMPARE(f.s.wuser, QStringLiteral("bob01"));
        QVERIFY(f.s.inboundcall);
        QVERIFY(!f.s.jjTab->isHidden());
        // The accept stops the ring, and so does the call's start; the call is set up.
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), 2);
        QVERIFY(f.s.injjcall);
    }

    void answeringAVideoCallTakesIt() {
        ActivityFixture f;
        playRing(f.s); // the call rang
        f.s.calluser = QStringLiteral("carol");
        // The video answer follows the same path as the voice answer and also stops the ring
        // twice, but marks invcall as the running call.
        butactvcall(f.s);
        QCOMPARE(f.s.rwuser, QStringLiteral("carol"));
        QCOMPARE(f.s.wuser, QStringLiteral("carol"));
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), 2);
        QVERIFY(f.s.invcall);
    }

    // The two kinds differ in the function called and in the contype it sets; everything else in
    // the test is expected to be equal.
    void joiningConferences_data() {
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("contype");
        QTest::newRow("voice") << false << "VOICE";
        QTest::newRow("video") << true << "VIDEO";
    }

    void joiningConferences() {
        QFETCH(bool, video);
        QFETCH(QString, contype);
        ActivityFixture f;
        playRing(f.s); // the call rang
        // The join has to hide a list with this object name inside the conference screen. Its
        // parent owns it, and it is shown explicitly first so that isHidden can tell the change.
        auto* list = new QWidget(f.s.jjconTab);
        list->setObjectName(QStringLiteral("groupManageList"));
        list->show();
        f.s.calluser = QStringLiteral("carol");
        f.s.tconfid = QStringLiteral("c42");
        // Joining sets wuser only. The earlier rwuser must survive, unlike when a call is
        // answered.
        f.s.rwuser = QStringLiteral("earlier");
        // Set beforehand, because joining someone else's conference has to clear it.
        f.s.myconference = true;
        if (video)
            butactvconf(f.s);
        else
            butactjconf(f.s);
        QCOMPARE(f.s.contype, contype);
        QCOMPARE(f.s.wuser, QStringLiteral("carol"));
        QCOMPARE(f.s.rwuser, QStringLiteral("earlier"));
        QCOMPARE(f.s.confid, QStringLiteral("c42"));
        QVERIFY(!f.s.myconference);
        // The conference screen shows the joining state and the conference starts.
        QVERIFY(ui::isShown(f.s.jjconTab));
        QCOMPARE(f.s.jjconTab->groupName->text(), QStringLiteral("Joining group call"));
        QVERIFY(f.s.jjconTab->StartCall->isHidden());
        QVERIFY(f.s.injjconf);
        // The request travels through the event loop, so the check waits for it instead of looking
        // once.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("keepaliveconf.php")).size(), 1);
        const FakeRequest ka = f.server.requestsTo(QStringLiteral("keepaliveconf.php")).first();
        QCOMPARE(ka.queryValue(QStringLiteral("cid")), QStringLiteral("c42"));
        QCOMPARE(ka.queryValue(QStringLiteral("fr")), QStringLiteral("T"));
        // One stop here, against two when a call is answered.
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), 1);
        // isHidden reports the list's own state, so this holds only if the join hid the list
        // itself and not merely its screen.
        QVERIFY(list->isHidden());
    }

    void theCallAlertAnswersItsOwnConference() {
        ActivityFixture f;
        // The event carries the conference id and the caller, split by two bars: c1 and bob01.
        gotactivity(f.s, QStringLiteral("x<jconf>c1||bob01</jconf>"));
        QCOMPARE(f.callAlert(), QStringLiteral("voice"));
        // A group-chat invitation arrives while the alert shows.
        gotactivity(f.s, QStringLiteral("x<iconf>g2||carol</iconf>"));
        // Confirms that the later invitation has replaced the shared id. Without that, joining c1
        // below would prove nothing about the alert keeping its own conference.
        QCOMPARE(f.s.tconfid, QStringLiteral("g2"));
        butactjconf(f.s);
        QCOMPARE(f.s.confid, QStringLiteral("c1"));
        QCOMPARE(f.s.wuser, QStringLiteral("bob01"));
    }

    // The variables are listed in the order they are sent. Accepting sends the requester twice, as
    // wu and as dn; refusing sends it once, as rid.
    void contactRequests_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("vars");
        QTest::newRow("accept") << true << "addncontact.php"
                                << QStringList{"u",  "alice", "p",  "0123456789abcdef",
                                               "wu", "zed",   "dn", "zed"};
        QTest::newRow("refuse") << false << "delcontact.php"
                                << QStringList{"u", "alice", "p",   "0123456789abcdef",
                                               "t", "n",     "rid", "zed"};
    }

    void contactRequests() {
        QFETCH(bool, accept);
        QFETCH(QString, script);
        QFETCH(QStringList, vars);
        ActivityFixture f;
        // No requester sends nothing; the one after it is the only request the server sees.
        f.s.requser = QStringLiteral("");
        accept ? butactreq(f.s) : butactreqdel(f.s);
        f.s.requser = QStringLiteral("zed");
        accept ? butactreq(f.s) : butactreqdel(f.s);
        // The party is taken over from requser, since butactid was never set here.
        QCOMPARE(f.s.butactid, QStringLiteral("zed"));
        // Two calls were made but one request arrives, so the call without a requester sent
        // nothing.
        QTRY_COMPARE(f.server.requestCount(), 1);
        const test::FakeRequest r = f.server.requests().first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QStringLiteral("/client/") + script);
        QCOMPARE(flat(r.query), vars);
    }

    // Each incomplete row leaves out exactly one of the sender, the id and the path, so each is
    // shown to be needed by itself.
    void receivingAFileNeedsTheWholeOffer_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("loads");
        QTest::newRow("complete") << "bob01"
                                  << "7"
                                  << "h/f.jpg" << true;
        QTest::newRow("no sender") << ""
                                   << "7"
                                   << "h/f.jpg" << false;
        QTest::newRow("no id") << "bob01"
                               << ""
                               << "h/f.jpg" << false;
        QTest::newRow("no path") << "bob01"
                                 << "7"
                                 << "" << false;
    }

    void receivingAFileNeedsTheWholeOffer() {
        QFETCH(QString, from);
        QFETCH(QString, id);
        QFETCH(QString, path);
        QFETCH(bool, loads);
        ActivityFixture f;
        f.s.butactid = from;
        f.s.receivefileID = id;
        f.s.receivefile = path;
        butactrecfile(f.s);
        // The receiving screen opens only for the complete offer; otherwise it stays closed.
        QCOMPARE(ui::isShown(f.s.receivefileTab), loads);
    }

    void refusingAFileNamesItsSender() {
        ActivityFixture f;
        f.s.butactid = QStringLiteral("bob01");
        // An older sender is put here to show that the refusal replaces it with the party in
        // butactid.
        f.s.receivefrom = QStringLiteral("carol");
        f.s.receivefileID = QStringLiteral("8");
        butactrecfiledel(f.s);
        QCOMPARE(f.s.receivefrom, QStringLiteral("bob01"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updfilerec.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("updfilerec.php")).first();
        // The refusal is sent as form fields, unlike the contact requests, whose variables stand
        // in the query.
        QCOMPARE(r.formValue(QStringLiteral("id")), QStringLiteral("8"));
        QCOMPARE(r.formValue(QStringLiteral("wu")), QStringLiteral("bob01"));
        QCOMPARE(r.formValue(QStringLiteral("dfile")), QStringLiteral("T"));
        // Refusing tells the server but must not open the receiving screen.
        QVERIFY(!ui::isShown(f.s.receivefileTab));
    }

    void theMessagesScreenOpensAndItsRefusalDoesNothing() {
        ActivityFixture f;
        butactavmsg(f.s);
        QVERIFY(ui::isShown(f.s.avmessageTab));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getavmessages.php")).size(), 1);
        // Opening the screen leaves calls of its own, so the list is emptied first and anything
        // found below would come from the refusal.
        f.s.pending.clear();
        butactavmsgdel(f.s);
        QCOMPARE(f.s.pending.calls().size(), 0);
    }

    void aChosenFileEntryShowsItsPrompt() {
        ActivityFixture f;
        chooseFileEntry(f, QStringLiteral("bob01"), QStringLiteral("7"), QStringLiteral("h/f"));
        QCOMPARE(f.dialogs().size(), 1);
        const Alerts::Alert a = f.dialogs().first().alert;
        // The text comes from activityPrompt with the sender filled in, and the title belongs to
        // the file kind.
        QCOMPARE(a.text, QStringLiteral("Incoming file from bob01, receive?"));
        QCOMPARE(a.title, QStringLiteral("Receive File"));
        QCOMPARE(a.secondLabel, QStringLiteral("Cancel"));
        // The prompt is plain text, so markup in a sender's name is not interpreted.
        QVERIFY(!a.html);
        QVERIFY(f.alerts.pressOk(f.dialogs().first().id));
        QVERIFY(ui::isShown(f.s.receivefileTab));
        // Pressing Ok opens the receiving screen with the sender already filled in.
        QCOMPARE(f.s.receivefileTab->receiveFrom->text(), QStringLiteral("bob01"));
    }

    void aChosenEntryWithoutPromptShowsNothing() {
        ActivityFixture f;
        playRing(f.s); // the call rang
        // An empty prompt text means there is nothing to ask, for a dialog kind and a call kind
        // alike.
        f.s.butactmsg = QStringLiteral("");
        buttonactivity(f.s, QStringLiteral("FILE"));
        buttonactivity(f.s, QStringLiteral("jcall"));
        QCOMPARE(f.dialogs().size(), 0);
        QVERIFY(f.callAlert().isEmpty());
        // The ring still stops for a call kind.
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), 1);
    }

    // With the flag off, the alert must still appear while the ring goes on.
    void aCallKindShowsTheCallAlert_data() {
        QTest::addColumn<bool>("stopsound");
        QTest::newRow("stopping the ring") << true;
        QTest::newRow("leaving the ring") << false;
    }

    void aCallKindShowsTheCallAlert() {
        QFETCH(bool, stopsound);
        ActivityFixture f;
        playRing(f.s); // the call rang
        f.s.butactid = QStringLiteral("bob01");
        f.s.butactmsg = activityPrompt(f.s, ActivityKind::Vcall, QStringLiteral("bob01"));
        // The last argument decides whether the ring stops. The calls that leave it out behave as
        // if it were true.
        buttonactivity(f.s, QStringLiteral("vcall"), stopsound);
        QCOMPARE(f.callAlert(), QStringLiteral("video"));
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), stopsound ? 1 : 0);
        // Call kinds have their own alert, so no ordinary dialog may appear next to it.
        QCOMPARE(f.dialogs().size(), 0);
    }

    void theChatKindOpensTheChat() {
        ActivityFixture f;
        playRing(f.s); // the call rang
        f.s.butactid = QStringLiteral("carol");
        // A chat needs no confirmation: it opens at once from butactid, and a ringing call is left
        // alone.
        buttonactivity(f.s, QStringLiteral("im"));
        QCOMPARE(f.s.wuser, QStringLiteral("carol"));
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), 0);
    }

    // Ok adds the contact and Cancel deletes the request, each through its own script.
    void aRequestPromptAcceptsOrRefuses_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("script");
        QTest::newRow("Ok") << true << "addncontact.php";
        QTest::newRow("Cancel") << false << "delcontact.php";
    }

    void aRequestPromptAcceptsOrRefuses() {
        QFETCH(bool, ok);
        QFETCH(QString, script);
        ActivityFixture f;
        chooseRequestEntry(f, QStringLiteral("zed"));
        const int id = f.dialogs().first().id;
        QCOMPARE(f.dialogs().first().alert.title, QStringLiteral("Contact Request"));
        // The prompt's two buttons lead to the same functions that contactRequests calls directly.
        QVERIFY(ok ? f.alerts.pressOk(id) : f.alerts.pressSecond(id));
        QTRY_COMPARE(f.server.requestsTo(script).size(), 1);
        // The two scripts carry the requester under different names, wu when adding and rid when
        // deleting.
        const QString who = ok ? QStringLiteral("wu") : QStringLiteral("rid");
        QCOMPARE(f.server.requestsTo(script).first().queryValue(who), QStringLiteral("zed"));
    }

    void aFilePromptActsOnItsOwnOfferAfterALaterAnswer() {
        ActivityFixture f;
        const QString first = f.uploadHostPath(QStringLiteral("files/one.jpg"));
        chooseFileEntry(f, QStringLiteral("bob01"), QStringLiteral("11"), first);
        // The prompt's id is kept now, so that the press below reaches this prompt whatever the
        // newer offer adds.
        const int box = f.dialogs().first().id;
        // A newer offer from another contact arrives while the prompt waits.
        gotactivity(f.s, QStringLiteral("x<sendfile>carol||22*m||") +
                             f.uploadHostPath(QStringLiteral("files/two.jpg")) +
                             QStringLiteral("</sendfile>"));
        // The shared fields now describe carol's offer, so an answer that read them afresh would
        // fetch the wrong file.
        QCOMPARE(f.s.receivefileID, QStringLiteral("22"));
        QVERIFY(f.alerts.pressOk(box));
        QVERIFY(ui::isShown(f.s.receivefileTab));
        QCOMPARE(f.s.receivefileTab->receiveFrom->text(), QStringLiteral("bob01"));
        QCOMPARE(f.s.receivefileTab->receiveFileID, QStringLiteral("11"));
        // Answering writes the prompt's own offer back to the shared fields: id 11 replaces 22,
        // and the first path replaces the second.
        QCOMPARE(f.s.receivefileID, QStringLiteral("11"));
        QCOMPARE(f.s.receivefile, first);
    }

    // The same protection on the refusing side. Without it the server would be told that offer 22
    // was turned down, while the user refused 11.
    void refusingAChosenFileNamesThatEntrysSender() {
        ActivityFixture f;
        chooseFileEntry(f, QStringLiteral("bob01"), QStringLiteral("11"), QStringLiteral("h/a"));
        const int box = f.dialogs().first().id;
        gotactivity(f.s, QStringLiteral("x<sendfile>carol||22*m||") +
                             f.uploadHostPath(QStringLiteral("files/two.jpg")) +
                             QStringLiteral("</sendfile>"));
        QVERIFY(f.alerts.pressSecond(box));
        // The sender is restored along with the id, since the refusal sends both.
        QCOMPARE(f.s.receivefrom, QStringLiteral("bob01"));
        QCOMPARE(f.s.receivefileID, QStringLiteral("11"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updfilerec.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("updfilerec.php")).first();
        QCOMPARE(r.formValue(QStringLiteral("id")), QStringLiteral("11"));
        QCOMPARE(r.formValue(QStringLiteral("dfile")), QStringLiteral("T"));
    }

    void aRequestPromptKeepsItsRequester() {
        ActivityFixture f;
        chooseRequestEntry(f, QStringLiteral("zed"));
        const int box = f.dialogs().first().id;
        // The list's next choice sets another requester before this prompt is answered.
        f.s.requser = QStringLiteral("yan");
        QVERIFY(f.alerts.pressOk(box));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("addncontact.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("addncontact.php"))
                     .first()
                     .queryValue(QStringLiteral("wu")),
                 QStringLiteral("zed"));
        // Once answered, the prompt leaves no event behind that a later answer could pick up.
        QVERIFY(!f.s.promptevent);
    }

    void eightUnreadChatsGiveFourHeads() {
        ActivityFixture f;
        const QStringList users = {"u1", "u2", "u3", "u4", "u5", "u6", "u7", "u8"};
        // The quiet chat comes first in the list. If it were not skipped for its count of 0, it
        // would take slot 1 and push u4 out.
        f.s.dpchlist.append(chatRow(QStringLiteral("quiet"), QStringLiteral("0")));
        for (const QString& u : users)
            f.s.dpchlist.append(chatRow(u, QStringLiteral("3")));
        // The heads have to be created before loaduhead can fill them or anything can be shown.
        setupUheads(f.s);
        f.s.uhead.at(1)->show();
        f.s.guhead1->show();
        loaduhead(f.s);
        // Everything shown before is cleared away; the heads show from the next refresh on.
        QVERIFY(f.s.uhead.at(1)->isHidden());
        QVERIFY(f.s.guhead1->isHidden());
        QCOMPARE(f.s.numuhead, 4);
        // The first four unread chats win, in list order; u5 to u8 get no head.
        QCOMPARE(f.s.uheadpty.mid(1, 4), users.mid(0, 4));
        // The count is copied from the chat row, where adduhead starts a new head at 1.
        QCOMPARE(f.s.uheaduread.mid(1, 4), QStringList(4, QStringLiteral("3")));
    }

    void aTapOnAHeadOpensThatChat() {
        ActivityFixture f;
        setupUheads(f.s);
        for (const char* u : {"bob01", "carol", "dave"})
            f.s.dpchlist.append(chatRow(QLatin1String(u), QStringLiteral("1")));
        // The rows fill slots 1 to 3 in order, so carol is in slot 2 and slot 4 stays empty.
        loaduhead(f.s);
        // loaduhead leaves the heads hidden, so this one is shown by hand to see the tap hide it.
        f.s.uhead.at(2)->show();
        uheadmouseUp2(f.s);
        QCOMPARE(f.s.rwuser, QStringLiteral("carol"));
        QCOMPARE(f.s.wuser, QStringLiteral("carol"));
        QVERIFY(!f.s.IMTab->isHidden());
        QVERIFY(f.s.uhead.at(2)->isHidden());
        const quint32 first = f.s.imgetint;
        QVERIFY(first != 0);

        // From the open chat, another head closes it first and opens its own.
        uheadmouseUp1(f.s);
        // bob01 is still in slot 1: removing carol from slot 2 affects only the slots after it.
        QCOMPARE(f.s.wuser, QStringLiteral("bob01"));
        const quint32 second = f.s.imgetint;
        QVERIFY(second != 0 && second != first);
        QVERIFY(!f.fp.clock.isActive(first));

        // An empty slot does nothing.
        uheadmouseUp4(f.s);
        QCOMPARE(f.s.wuser, QStringLiteral("bob01"));
        QCOMPARE(f.s.imgetint, second);
    }

    void theGroupHeadJoinsOnce() {
        ActivityFixture f;
        setupUheads(f.s);
        f.s.guhead1->show();
        // The invitation needs both the inviter's name, from which the group name is made, and the
        // id to join.
        f.s.guheadname = QStringLiteral("bob01");
        f.s.guheadid = QStringLiteral("g5");
        guheadmouseUp1(f.s);
        QCOMPARE(f.s.confid, QStringLiteral("g5"));
        QCOMPARE(f.s.conftype, QStringLiteral("IM"));
        QCOMPARE(f.s.selgroupname, QStringLiteral("bob01's group"));
        QCOMPARE(f.count(QStringLiteral("openchatgroups")), 1);
        QVERIFY(f.s.guhead1->isHidden());
        // Name and id are emptied by the tap, which makes the second tap below harmless: with no
        // invitation left it joins nothing.
        QCOMPARE(f.s.guheadid, QStringLiteral(""));
        QCOMPARE(f.s.guheadname, QStringLiteral(""));
        guheadmouseUp1(f.s);
        QCOMPARE(f.count(QStringLiteral("openchatgroups")), 1);
    }
};

// The widgets used here need the application object that QTEST_MAIN creates before the tests run.
QTEST_MAIN(ActivityActionsTest)
#include "activity_actions_test.moc"
