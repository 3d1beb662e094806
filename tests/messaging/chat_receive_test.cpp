/*
 * Exercises the receiving side of a chat: datagrams from a peer, polled and background answers
 * from the operator's server, media that load from it, and the log a reopened chat is drawn from.
 * Each test builds a fresh ReceiveFixture, feeds it messages, then compares the peer's log, the
 * lines and bubbles of the open column, the lit heads, the notifications and the sound count. Chat
 * timers run when a test advances the fixture's clock, so their steps are exact, while socket and
 * HTTP results come through the event loop and are awaited with the QTRY_ macros. Whether the
 * sender's chat is on screen decides if a text is shown or waits in the log with an unread mark,
 * and many expected values turn on that.
 */
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTest>
#include <algorithm>

#include "calls/call_devices.h"
#include "link/cipher.h"
#include "link/escape.h"
#include "link/logout.h"
#include "link/url_table.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_log.h"
#include "messaging/chat_receive.h"
#include "messaging/chat_screen.h"
#include "screens/group_chat_panel.h"
#include "screens/toast_panel.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/touch_pane.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Root = FileStore::Root;

// The date expected wherever the app stamps a message itself, as for datagrams and own texts.
// Polled elements bring their own mdate, so those tests use "D" or a full date of their own.
const QString kDate = QStringLiteral("5-DEC-25 9:05");
// Doubles as the cipher key of the datagram forms from 4916 up to 5039, so our record of alice and
// her own app must both hold this same id.
const QString kAliceId = QStringLiteral("50505");

// Logs lie in a folder per signed-in user, one file per peer. The "me" is the fixture's user, so
// the path does not hold after a test signs in as somebody else.
QString logPath(const QString& peer) {
    return QStringLiteral("Quomar/logs/me/") + peer + QStringLiteral(".log");
}

// The fixture with bob as a second contact, alice's account id known and the poll's slots made.
struct ReceiveFixture : ChatFixture {
    // The login value in sepwd is what media addresses are expected to carry, while the polls send
    // epwd. The app starts active because the poll sends nothing while it is not.
    ReceiveFixture() {
        s.sepwd = QStringLiteral("0123456789abcdef");
        s.active = true;
        s.incomingimsound = true;
        setlanguage(s);
        loadsounds(s);
        // Bob's version is past 5044 and his text key is known, which lets a test build a datagram
        // from him with the same key layout alicePayload uses.
        s.dpclistControl.append(ContactRow(QStringLiteral("bob"))
                                    .version(QStringLiteral("5341"))
                                    .with(contactfield::TOS, QStringLiteral("bob-tos")));
        aliceAt(QStringLiteral("5341"));
    }

    // Tests call this again to move alice to another version, so the account id is put in each
    // time after setAlice. The record is a copy, hence the replace() that brings the change back
    // into the list.
    void aliceAt(const QString& version) {
        setAlice(version);
        const int at = s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("alice"));
        Record r = s.dpclistControl.at(at);
        r.set(contactfield::JovID, kAliceId);
        s.dpclistControl.replace(at, r);
    }

    // Sets the peer and shows the tab without calling startim, so no poll, unread count or history
    // load is under way. A test that needs one of these starts it itself.
    void openChat(const QString& peer) {
        s.wuser = peer;
        ui::show(s.IMTab);
    }

    // The peer's log, each line deciphered, an unread one led by "<unread>".
    QStringList log(const QString& peer) {
        // Null data gives an empty list, which lets a test wait on a log that is not written yet.
        // Data that is empty but not null would give one entry, because split yields at least one
        // part.
        const QByteArray data = fp.files.read(Root::AppStorage, logPath(peer));
        if (data.isNull())
            return {};
        QStringList out;
        for (const QString& line : QString::fromUtf8(data).split(QLatin1Char('\n'))) {
            const bool unread = line.startsWith(QLatin1String(kUnreadMark));
            // The mark stands in clear text before the enciphered part, and decryptLogLine returns
            // the line without it, so it is put back for the comparison.
            out.append((unread ? QString::fromLatin1(kUnreadMark) : QString()) +
                       decryptLogLine(s, line));
        }
        return out;
    }
    // Leaves a log as the app would: one enciphered line per entry, joined by newlines with none
    // at the end. A failed write ends only this helper, since QVERIFY returns from the function it
    // stands in, but the running test is still marked as failed.
    void writeLog(const QString& peer, const QStringList& plain, int unreadFromEnd = 0) {
        QStringList lines;
        for (int i = 0; i < plain.size(); ++i) {
            // Marks the tail of the list: with 20 lines and 5 unread, indexes 15 to 19 get the
            // mark. With the default of 0 no index qualifies.
            const bool unread = i >= plain.size() - unreadFromEnd;
            lines.append((unread ? QString::fromLatin1(kUnreadMark) : QString()) +
                         encryptLogLine(s, plain.at(i)));
        }
        QVERIFY(fp.files.write(Root::AppStorage, logPath(peer), lines.join('\n').toUtf8()));
    }

    // The direction and kind of each bubble in the chat's column, in order.
    QStringList directions() {
        QStringList out;
        // Entries read like "I:PIC" for a received picture or "O:TEXT" for an own text. A null
        // entry is a line whose bubble is not drawn yet, which happens in a long history, and it
        // keeps its place as "none".
        for (const ChatBubble* b : s.imBox)
            out.append(b != nullptr ? b->direction + QLatin1Char(':') + b->kind
                                    : QStringLiteral("none"));
        return out;
    }

    QList<Notification> posts() const { return fp.notifier.posts; }
    // The incoming-text sound as the sound output played it.
    int sounds() const { return int(fp.audio.played.count(s.keysnd.value(12))); }
    // Names come in slot order with the empty slots left out. That need not be the order of
    // arrival, so a test with two heads compares them as a set.
    QStringList heads() const {
        QStringList out;
        for (const QString& user : s.uheadpty)
            if (!user.isEmpty())
                out.append(user);
        return out;
    }
};

// What alice's app puts into a chat datagram for us at a version (type 11 below 5040).
QString alicePayload(const QString& text, int version, qint32 type) {
    // The oldest form is the bare text, neither escaped nor enciphered.
    if (version < 4916)
        return text;
    // 4916 and 4917 encipher the text without escaping it, and the receiver does not unescape it
    // either. Tests of this form therefore use plain letters and spaces.
    if (version < 4918)
        return encrypt(text, kAliceId, QStringLiteral("B"));
    // From 4918 to 5039 the text is escaped first and then enciphered, still under the sender's
    // account id.
    if (version < 5040)
        return encrypt(escape(text), kAliceId, QStringLiteral("B"));
    // From 5040 the key begins with the datagram type, followed by her text key and our own key.
    // For type 13 it starts with "13", so the same payload delivered as another type cannot be
    // read.
    const QString key = QString::number(type) + ChatFixture::aliceTextKey() + ChatFixture::ownKey();
    // The key stays the same across 5044; only the last argument changes, from "B" for 5040 to
    // 5043 to "R" from 5044 on.
    return encrypt(escape(text), key, version < 5044 ? QStringLiteral("B") : QStringLiteral("R"));
}

// The message is HTML-escaped, so a media reference travels as text inside the element. The
// attributes go in as they are and must hold no quotes or markup. The arg() call with five strings
// fills all places in one pass, so a "%1" inside the message is not taken for a place.
QString elementXml(const QString& party, const QString& mtype, const QString& mdate,
                   const QString& mid, const QString& msg) {
    return QStringLiteral("<msg party=\"%1\" mtype=\"%2\" mdate=\"%3\" mid=\"%4\">%5</msg>")
        .arg(party, mtype, mdate, mid, msg.toHtmlEscaped());
}

// A status line comes first and then one root element around all messages. An empty list gives a
// root with nothing in it.
QString answerOf(const QStringList& elements) {
    return QStringLiteral("ok\n<msgs>") + elements.join(QString()) + QStringLiteral("</msgs>");
}

// A real image, since the picture tests need bytes that decode into a bubble. The buffer has to be
// open for writing before save() can use it.
QByteArray pngBytes() {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The second app: alice, sending to us from her own platform and socket.
struct AliceApp : PanelsFixture {
    // The version given here is what her record says about us, and her sendim chooses the datagram
    // form by it. The port must be that of our socket, so ours has to be bound before she is
    // built.
    AliceApp(const QString& ourVersion, quint16 ourPort) {
        // The start values go in first, so that the account set below is what remains.
        setStartValues(s);
        s.user = QStringLiteral("alice");
        s.epwd = QStringLiteral("alice-hash");
        s.mkey = ChatFixture::aliceKey();
        s.mtkey = ChatFixture::aliceTextKey();
        // The id her older datagrams are enciphered under. It has to equal the id in our record of
        // her, or the forms from 4916 to 5039 would not decipher on our side.
        s.streamout = kAliceId;
        s.loggedin = true;
        s.netconnected = true;
        // Port 0 lets the system pick a free one, so two apps can run in one process without a
        // clash. port() reads the choice back from the socket.
        s.localPort = 0;
        startudpsocket(s);
        s.wuser = QStringLiteral("me");
        // Her record of us needs our loopback address and port for the datagram to reach us, and
        // our own key for the forms from 5040 on, whose cipher key includes it.
        s.dpclistControl.append(ContactRow(QStringLiteral("me"))
                                    .version(ourVersion)
                                    .status(QStringLiteral("1"))
                                    .transport(QStringLiteral("P"))
                                    .external(QStringLiteral("127.0.0.1"), QString::number(ourPort))
                                    .with(contactfield::POS, ChatFixture::ownKey())
                                    .with(contactfield::TOS, ChatFixture::ownTextKey()));
    }
    quint16 port() const { return s.datagramSocket->localPort(); }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// and "_data" at its end. The fixtures are locals, so each row starts with fresh state.
class ChatReceiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows step through the versions at which the form changes. Two of them let the record lag
    // or lead the sender across 5044, where the text must still be read, so the recorded version
    // alone cannot decide how to decipher there.
    void datagramForms_data() {
        QTest::addColumn<int>("recorded"); // the version our record of alice holds
        QTest::addColumn<int>("sent");     // the version whose form she used
        QTest::addColumn<qint32>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // null: dropped
        // An accented letter, an ampersand, markup and a percent sign in one text, so a step left
        // out or done twice in escaping shows up in the result.
        const QString t = QStringLiteral("caf\u00e9 & <b>50%</b>");
        QTest::newRow("4900 as sent") << 4900 << 4900 << 11 << t << t;
        QTest::newRow("4916 not unescaped") << 4916 << 4916 << 11 << "hi there"
                                            << "hi there";
        QTest::newRow("4918") << 4918 << 4918 << 11 << t << t;
        QTest::newRow("5040") << 5040 << 5040 << 12 << t << t;
        QTest::newRow("5044 type 13") << 5044 << 5044 << 13 << t << t;
        QTest::newRow("5043 record, 5044 sender") << 5043 << 5044 << 14 << t << t;
        QTest::newRow("5044 record, 5043 sender") << 5044 << 5043 << 11 << t << t;
        // Deciphered as type 13 but enciphered for type 14. The key no longer matches, and the
        // text must be dropped instead of shown as garbage.
        QTest::newRow("5044 under another type") << 5044 << -5044 << 13 << t << QString();
    }
    void datagramForms() {
        QFETCH(int, recorded);
        QFETCH(int, sent);
        QFETCH(qint32, type);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ReceiveFixture f;
        f.aliceAt(QString::number(recorded));
        // A negative version: the form of that version, made for another type.
        const QString payload = alicePayload(text, std::abs(sent), sent < 0 ? type + 1 : type);
        // The form is looked up through alice's contact record, so aliceAt has to run before this
        // call.
        QCOMPARE(decipherChatDatagram(f.s, type, QStringLiteral("alice"), payload), shown);
    }

    // Alice's real send, over UDP, lands in our log by the form her version chose.
    void twoAppsOnLoopback_data() {
        QTest::addColumn<QString>("theirs"); // her version, as our record says
        QTest::addColumn<QString>("ours");   // our version, as her record says
        QTest::newRow("4900") << "4900"
                              << "4900";
        QTest::newRow("4916") << "4916"
                              << "4916";
        QTest::newRow("4918") << "4918"
                              << "4918";
        QTest::newRow("5040") << "5040"
                              << "5040";
        QTest::newRow("5044") << "5044"
                              << "5044";
        // She believes we are at 5044 and sends that form, while our record still has her at 5043.
        // The text must arrive all the same.
        QTest::newRow("stale record") << "5043"
                                      << "5044";
    }
    // The order of the setup matters: our socket is bound first so that alice can be given its
    // port, and our record gets her port only once her socket exists.
    void twoAppsOnLoopback() {
        QFETCH(QString, theirs);
        QFETCH(QString, ours);
        ReceiveFixture f;
        f.s.localPort = 0;
        startudpsocket(f.s);
        AliceApp alice(ours, f.s.datagramSocket->localPort());
        f.aliceAt(theirs);
        int at = f.s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("alice"));
        Record r = f.s.dpclistControl.at(at);
        r.set(contactfield::EXPORT, QString::number(alice.port()));
        f.s.dpclistControl.replace(at, r);
        // Another peer's chat is on screen, so alice's text goes to her log as unread and is not
        // drawn.
        f.openChat(QStringLiteral("bob"));

        // The 4916 form carries no escapes, so that row types plain letters. The other rows add an
        // accented letter and a percent sign to show that both survive the trip.
        const QString typed = ours == QLatin1String("4916") ? QStringLiteral("hello there")
                                                            : QStringLiteral("h\u00e9llo 100%");
        alice.s.IMTab->IMmsg->setText(typed);
        sendim(alice.s);
        // The datagram is delivered by the event loop, and the log file appearing is the first
        // sign that it was handled.
        QTRY_VERIFY(f.fp.files.exists(Root::AppStorage, logPath(QStringLiteral("alice"))));
        // The sent text ends in a space that was not typed, and it is logged with it. A text that
        // waits unread has no colon after the name.
        QCOMPARE(f.log(QStringLiteral("alice")),
                 QStringList{QStringLiteral("<unread>alice (at ") + kDate + ") " + typed + " "});
    }

    // One datagram is delivered in six situations. The columns tell where the text must end up and
    // which signals go with it.
    void placement_data() {
        QTest::addColumn<QString>("setup"); // none, alice, bob, call, group, background
        QTest::addColumn<QString>("logged");
        QTest::addColumn<bool>("chatWithAlice"); // the chat shows alice's conversation after
        QTest::addColumn<bool>("head");
        QTest::addColumn<QStringList>("titles"); // notification titles
        // A text that goes straight into its chat has a colon after the name, and one that waits
        // unread has none. Whatever reads the log back has to accept both.
        const QString opened = QStringLiteral("alice: (at ") + kDate + ") hi";
        const QString unread = QStringLiteral("<unread>alice (at ") + kDate + ") hi";
        QTest::newRow("opens the chat")
            << "none" << opened << true << false << QStringList{"Ozlet IM"};
        QTest::newRow("its chat open") << "alice" << opened << true << false << QStringList();
        QTest::newRow("another chat open") << "bob" << unread << false << true << QStringList();
        QTest::newRow("during a call") << "call" << unread << false << true << QStringList();
        QTest::newRow("live group chat") << "group" << unread << false << true << QStringList();
        // Bob's chat is open here and the app is inactive. Compared with the row for another open
        // chat, the one difference is the added notification.
        QTest::newRow("in the background")
            << "background" << unread << false << true << QStringList{"Ozlet Text"};
    }
    void placement() {
        QFETCH(QString, setup);
        QFETCH(QString, logged);
        QFETCH(bool, chatWithAlice);
        QFETCH(bool, head);
        QFETCH(QStringList, titles);
        ReceiveFixture f;
        f.aliceAt(QStringLiteral("5044"));
        // No peer is the base state. The rows "none", "call" and "group" keep it, and the others
        // open a chat below.
        f.s.wuser.clear();
        if (setup == QLatin1String("alice") || setup == QLatin1String("bob") ||
            setup == QLatin1String("background"))
            f.openChat(setup == QLatin1String("alice") ? QStringLiteral("alice")
                                                       : QStringLiteral("bob"));
        if (setup == QLatin1String("background"))
            f.s.active = false;
        if (setup == QLatin1String("call"))
            f.s.injjcall = true;
        if (setup == QLatin1String("group"))
            ui::show(f.s.groupChatTab);
        // Hidden beforehand, so that finding it shown later proves this text brought it up.
        f.s.ButActivity->hide();

        // The type passed in and the type in the payload's key must agree, here 13 in both, or the
        // text would be dropped before it is placed.
        incomingIMContent(f.s, 13, QStringLiteral("alice"),
                          alicePayload(QStringLiteral("hi"), 5044, 13));

        QCOMPARE(f.log(QStringLiteral("alice")), QStringList{logged});
        // Both parts are needed: the tab is also shown for bob's chat, and the peer alone would
        // not prove that anything is on screen.
        QCOMPARE(ui::isShown(f.s.IMTab) && f.s.wuser == QLatin1String("alice"), chatWithAlice);
        QCOMPARE(f.heads(), head ? QStringList{"alice"} : QStringList());
        // One sound in each of the six situations, with the app in the background and during a
        // call too.
        QCOMPARE(f.sounds(), 1);
        QStringList got;
        for (const Notification& n : f.posts()) {
            got.append(n.title);
            QCOMPARE(n.body, QStringLiteral("Incoming Text from alice"));
            QCOMPARE(n.ticker, n.body);
            QVERIFY(n.vibrate);
        }
        QCOMPARE(got, titles);
        // With the head comes a button that remembers whom it is about, so the waiting text can be
        // opened from it.
        if (head) {
            QVERIFY(ui::isShown(f.s.ButActivity));
            QCOMPARE(f.s.ButActivity->text(), QStringLiteral("Incoming Text"));
            QCOMPARE(f.s.butactid, QStringLiteral("alice"));
            QCOMPARE(f.s.butactfunc, QStringLiteral("butactim"));
            QCOMPARE(f.s.butactfuncp, QStringLiteral("im"));
        }
        if (setup == QLatin1String("none")) {
            // The history draws it once, a second on, after the older lines.
            QCOMPARE(f.s.rwuser, QStringLiteral("alice"));
            // The line is in the log already, and the history loaded a second later brings it in.
            // Adding it here as well would show it twice.
            QVERIFY(f.s.imMsg.isEmpty());
            f.fp.clock.advance(1000);
            QCOMPARE(f.s.imMsg, QStringList{logged});
        }
        if (setup == QLatin1String("alice"))
            QCOMPARE(f.s.imMsg, QStringList{logged});
        if (setup == QLatin1String("call"))
            QVERIFY(!ui::isShown(f.s.IMTab));
    }

    // Checks what each request carries and when it goes out. The forms are compared as ordered
    // lists, so the order of the fields counts too.
    void pollForm() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        // The unread count is asked for at once, while the first poll waits for its tick.
        startim(f.s);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getimunread.php")).size(), 1);
        const FakeRequest ur = f.server.requestsTo(QStringLiteral("getimunread.php")).first();
        QCOMPARE(
            ur.form,
            (QList<QPair<QString, QString>>{
                {"u", "me"}, {"p", f.s.epwd}, {"lang", "en"}, {"wu", "alice"}, {"type", "UR"}}));
        // 3999 ms and then 1 more pin the first tick to exactly 4000 ms. The request becomes busy
        // inside advance(), so these two checks need no waiting.
        f.fp.clock.advance(3999);
        QVERIFY(!f.s.imgetRequest->busy());
        f.fp.clock.advance(1);
        QVERIFY(f.s.imgetRequest->busy());
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getimS.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("getimS.php")).first().form,
                 (QList<QPair<QString, QString>>{{"u", "me"},
                                                 {"user", "me"},
                                                 {"p", f.s.epwd},
                                                 {"disp", "mobi"},
                                                 {"lang", "en"},
                                                 {"wu", "alice"}}));
        // Ticks 2 to 15; the fifteenth asks for the unread count again.
        for (int tick = 2; tick <= 15; ++tick) {
            QTRY_VERIFY(!f.s.imgetRequest->busy()); // a tick waits for the answer still out
            f.fp.clock.advance(kChatPollMs);
            // The total equals the tick number, which shows one poll per tick and none skipped or
            // doubled.
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getimS.php")).size(), tick);
        }
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getimunread.php")).size(), 2);
        // In the background the timer ticks on and nothing goes out.
        QTRY_VERIFY(!f.s.imgetRequest->busy());
        f.s.active = false;
        f.fp.clock.advance(kChatPollMs * 3);
        QVERIFY(!f.s.imgetRequest->busy());
        // 15 ticks in the foreground and 3 in the background: the counter runs on even when no
        // request is sent.
        QCOMPARE(f.s.imcount, 18);
    }

    // One poll may be out at a time, even across a change of chat. Its answer is placed by the
    // party each element names and not by the chat that is open when it arrives.
    void heldPollIsNotRepeated() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        f.server.hold(
            QStringLiteral("getimS.php"),
            FakeReply::answer(answerOf({elementXml("alice", "TEXTSE", " (at D) ", "", "late")})));
        startim(f.s);
        f.fp.clock.advance(kChatPollMs);
        QTRY_COMPARE(f.server.heldCount(), 1);
        // Another chat opens; the old answer is still out, so no tick sends.
        f.s.wuser = QStringLiteral("bob");
        startim(f.s);
        f.fp.clock.advance(kChatPollMs * 2);
        QVERIFY(f.s.imgetRequest->busy());
        QCOMPARE(f.server.requestsTo(QStringLiteral("getimS.php")).size(), 1);
        f.server.releaseAll();
        // The late text is alice's: it waits in her log, unread, and never shows in bob's chat.
        QTRY_COMPARE(f.log(QStringLiteral("alice")),
                     QStringList{QStringLiteral("<unread>alice (at D) late")});
        QVERIFY(f.s.imMsg.isEmpty());
        QCOMPARE(f.heads(), QStringList{"alice"});
        // With the old answer in, the next tick sends again, now with the peer whose chat is open.
        f.fp.clock.advance(kChatPollMs);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getimS.php")).size(), 2);
        QCOMPARE(f.server.requestsTo(QStringLiteral("getimS.php")).last().formValue("wu"),
                 QStringLiteral("bob"));
    }

    // 99 is the highest count shown as a number, and 150 becomes ">99". Zero, an empty answer and
    // one that is no number leave the label blank.
    void unreadCount_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("5") << "5"
                           << "5 of yours unread";
        QTest::newRow("99") << "99"
                            << "99 of yours unread";
        QTest::newRow("150") << "150"
                             << ">99 of yours unread";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("junk") << "<b>x</b>"
                              << "";
    }
    void unreadCount() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        // The leftover text proves that startim empties the label at once, before an answer can
        // come.
        f.s.IMTab->IMunread->setText(QStringLiteral("old"));
        f.server.answer(QStringLiteral("getimunread.php"), answer);
        startim(f.s);
        QCOMPARE(f.s.IMTab->IMunread->text(), QString());
        // A second marker makes the answer's arrival visible even in the rows where the answer
        // blanks the label.
        f.s.IMTab->IMunread->setText(QStringLiteral("before"));
        QTRY_VERIFY(f.s.IMTab->IMunread->text() != QLatin1String("before"));
        QCOMPARE(f.s.IMTab->IMunread->text(), shown);
    }

    // A count belongs to the peer it was asked for. Alice's 7 arrives while bob is the peer and
    // must not appear as his.
    void lateUnreadCountIsIgnored() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        f.server.hold(QStringLiteral("getimunread.php"), FakeReply::answer(QStringLiteral("7")));
        startim(f.s);
        QTRY_COMPARE(f.server.heldCount(), 1);
        f.s.wuser = QStringLiteral("bob"); // the chat switched without a new count yet
        f.server.releaseAll();
        // The label is empty before and after, so the end of the request is the only sign that the
        // answer was handled.
        QTRY_VERIFY(!f.s.imgetRequestUR->busy());
        QCOMPARE(f.s.IMTab->IMunread->text(), QString());
    }

    void pollAnswer() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        // The number 1234 is contained in the mid of the second element, and the key for its text
        // is derived from it.
        const QString byMid = encrypt(escape(QStringLiteral("under mid ")),
                                      emdkey(QStringLiteral("1234")), QStringLiteral("R"));
        // This element has an empty mid, in which case the text is deciphered with our own text
        // key.
        const QString byOwn =
            encrypt(escape(QStringLiteral("under own")), f.s.mtkey, QStringLiteral("R"));
        // mid(2) cuts off the leading "ok" and other text takes its place. Its bare ampersand
        // would not be valid XML, so whatever stands before the root element must be skipped and
        // not parsed.
        const QString answer =
            QStringLiteral("junk & more\n") +
            answerOf(
                {elementXml("alice", "TEXTSE", ": (at 5-DEC-25 9:01) ", "1x1", "a &gt b and c&gtd"),
                 elementXml("alice", "TEXTCE", " (at 5-DEC-25 9:02) ", "2x91234z", byMid),
                 elementXml("alice", "TEXTCE", ": (at 5-DEC-25 9:03) ", "", byOwn)})
                .mid(2);
        gotim(f.s, answer);
        // A line is party, mdate and text joined as they are, so the colon and the spaces come
        // from mdate. In the first text the entity without a semicolon turns into its sign, and
        // takes its spaces along, only where a space stands on both sides; in the second place it
        // stays as sent.
        const QStringList lines{QStringLiteral("alice: (at 5-DEC-25 9:01) a>b and c&gtd"),
                                QStringLiteral("alice (at 5-DEC-25 9:02) under mid "),
                                QStringLiteral("alice: (at 5-DEC-25 9:03) under own")};
        QCOMPARE(f.s.imMsg, lines);
        QCOMPARE(f.log(QStringLiteral("alice")), lines);
        // One sound per text, although all three came in a single answer.
        QCOMPARE(f.sounds(), 3);
        QVERIFY(f.heads().isEmpty());
        // Both date forms read back on alice's side.
        newChatColumn(f.s);
        // The column was emptied just before, so the three lines found afterwards can only come
        // from the log.
        loadimhistory(f.s, QStringLiteral("alice"));
        QCOMPARE(f.s.imMsg, lines);
        QCOMPARE(f.directions(), (QStringList{"I:TEXT", "I:TEXT", "I:TEXT"}));
    }

    void pollPictureLoadsWithCredentials() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        // The reply is made empty and then given binary content, because the picture's bytes
        // cannot go through a QString.
        FakeReply png = FakeReply::answer(QString());
        png.body = pngBytes();
        png.contentType = QByteArrayLiteral("image/png");
        f.server.enqueue(QStringLiteral("getmedia.php"), png);
        // The space in the file name is deliberate: it must be gone from the request, which asks
        // for "p1.jpg".
        const QString address = f.server.url(QStringLiteral("client/getmedia.php?f=p 1.jpg"));
        gotim(f.s, answerOf({elementXml("alice", "MEDIA", " (at D) ", "",
                                        "<pic>" + address + "</pic>")}));
        // Loading begins inside gotim, so the flag, the progress bar and the toast are checked
        // without waiting.
        QVERIFY(f.s.impicloading);
        QVERIFY(ui::isShown(f.s.IMTab->picProgress));
        QCOMPARE(f.s.toastTab->toastTitle->text(), QStringLiteral("Loading picture"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getmedia.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("getmedia.php")).first();
        QCOMPARE(r.queryValue("f"), QStringLiteral("p1.jpg"));
        QCOMPARE(r.queryValue("u"), QStringLiteral("me"));
        // Media requests carry sepwd, unlike the polls, which carry epwd.
        QCOMPARE(r.queryValue("p"), f.s.sepwd);
        QCOMPARE(r.queryValue("wu"), QStringLiteral("alice"));
        QTRY_VERIFY(!f.s.impicloading);
        QCOMPARE(f.directions(), QStringList{"I:PIC"});
        QVERIFY(!ui::isShown(f.s.IMTab->picProgress));
        // Nothing is left waiting in the picture queue, and a picture shown in its open chat
        // leaves no line in the log.
        QCOMPARE(f.s.impicnum, 0);
        QVERIFY(!f.fp.files.exists(Root::AppStorage, logPath(QStringLiteral("alice"))));
    }

    // An own picture shown while a received one is still coming in: both end up in the column.
    void anOwnPictureLeavesAReceivedOneLoading() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        FakeReply png = FakeReply::answer(QString());
        png.body = pngBytes();
        png.contentType = QByteArrayLiteral("image/png");
        // Holding the reply keeps the received picture in the loading state while the own one is
        // drawn.
        f.server.hold(QStringLiteral("getmedia.php"), png);
        const QString address = f.server.url(QStringLiteral("client/getmedia.php?f=p1.jpg"));
        gotim(f.s, answerOf({elementXml("alice", "MEDIA", " (at D) ", "",
                                        "<pic>" + address + "</pic>")}));
        QTRY_COMPARE(f.server.heldCount(), 1);

        // Bytes that are no picture draw nothing and leave no own mark for the next picture.
        f.s.sentimfile = true;
        loadChatPicture(f.s, QByteArrayLiteral("not a picture"));
        QVERIFY(!f.s.sentimfile);
        QVERIFY(f.directions().isEmpty());

        // The flag makes loadChatPicture draw the next bytes as an own picture, and the call uses
        // it up. If it stayed set, the received picture that lands afterwards would be drawn on
        // the wrong side.
        f.s.sentimfile = true;
        loadChatPicture(f.s, pngBytes());
        QCOMPARE(f.directions(), QStringList{"O:PIC"});
        QVERIFY(!f.s.sentimfile);
        // Drawing the own picture must not end the other load: the flag and the bar belong to the
        // one still on its way.
        QVERIFY(f.s.impicloading);
        QVERIFY(ui::isShown(f.s.IMTab->picProgress));
        f.server.releaseAll();
        QTRY_VERIFY(!f.s.impicloading);
        // Bubbles follow the order of drawing, so the own picture comes first although the
        // received one was announced before it.
        QCOMPARE(f.directions(), (QStringList{"O:PIC", "I:PIC"}));
        QVERIFY(!f.s.imBox.last()->picture.isNull());
        QVERIFY(!ui::isShown(f.s.IMTab->picProgress));
    }

    // Media are loaded only from the operator's own addresses. A reference to another place, by
    // poll or by datagram, is treated as ordinary text.
    void foreignMediaIsText_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("datagram");
        QTest::addColumn<bool>("otherHost"); // 127.0.0.2 on the operator's port, else another port
        QTest::newRow("picture") << "pic" << false << false;
        QTest::newRow("video") << "vid" << false << false;
        QTest::newRow("voice") << "aud" << false << false;
        QTest::newRow("picture, other host") << "pic" << false << true;
        QTest::newRow("datagram picture") << "pic" << true << false;
        QTest::newRow("datagram video, other host") << "vid" << true << true;
    }
    void foreignMediaIsText() {
        QFETCH(QString, tag);
        QFETCH(bool, datagram);
        QFETCH(bool, otherHost);
        ReceiveFixture f;
        FakeOperatorServer other;
        QTcpServer elsewhere;
        // Listens on the operator's port at a second loopback address, so that only the host
        // differs. The other server differs only in its port. Both are real listeners, so an
        // unwanted request would be noticed.
        QVERIFY(elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.2")), f.server.port()));
        f.openChat(QStringLiteral("alice"));
        const QString address =
            otherHost ? QStringLiteral("http://127.0.0.2:%1/client/getmedia.php?mname=x.jpg")
                            .arg(f.server.port())
                      : other.url(QStringLiteral("client/getmedia.php?mname=x.jpg"));
        const QString ref = "<" + tag + ">" + address + "</" + tag + ">";
        QString line;
        if (datagram) {
            // Type 12 is given both here and in the payload's key. The version 5341 is the one the
            // fixture's constructor recorded for alice.
            incomingIMContent(f.s, 12, QStringLiteral("alice"), alicePayload(ref, 5341, 12));
            line = "alice: (at " + kDate + ") " + ref;
        } else {
            gotim(f.s, answerOf({elementXml("alice", "MEDIA", " (at D) ", "", ref)}));
            line = "alice (at D) " + ref;
        }
        // The reference stays in the line with its address unchanged, and no login values are
        // added to it.
        QCOMPARE(f.s.imMsg, QStringList{line});
        QCOMPARE(f.log(QStringLiteral("alice")), QStringList{line});
        QVERIFY(!f.s.impicloading);
        QCOMPARE(f.s.impicnum, 0);
        // Read back from the log it stays a text.
        newChatColumn(f.s);
        loadimhistory(f.s, QStringLiteral("alice"));
        QCOMPARE(f.directions(), QStringList{"I:TEXT"});
        // The line stays in the log, whereas a video or voice reference to the operator's server
        // is cut out once it is shown.
        QCOMPARE(f.log(QStringLiteral("alice")).size(), 1);
        QVERIFY(f.s.imuiloader.isNull());
        // Neither listener was contacted, also not while the history was read back. The wait of 0
        // ms only looks for a connection that is already pending.
        QCOMPARE(other.requestCount(), 0);
        QVERIFY(!elsewhere.waitForNewConnection(0));
    }

    // A picture past the picture limit is refused as it arrives: no bubble, the bar goes.
    void oversizedPictureIsRefused() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        f.server.enqueue(QStringLiteral("getmedia.php"),
                         FakeReply::endlessAnswer(30 * 1024 * 1024));
        const QString address = f.server.url(QStringLiteral("client/getmedia.php?mname=big.jpg"));
        gotim(f.s, answerOf({elementXml("alice", "MEDIA", " (at D) ", "",
                                        "<pic>" + address + "</pic>")}));
        QVERIFY(f.s.impicloading);
        // The flag has to be seen set and then cleared. The end state alone would also be found if
        // the picture had never been asked for.
        QTRY_VERIFY(!f.s.impicloading);
        QVERIFY(!ui::isShown(f.s.IMTab->picProgress));
        QVERIFY(f.directions().isEmpty());
    }

    // An address counts as the operator's when scheme, host and port all match one of the two
    // bases. The path plays no part: "/files/a.jpg" is accepted although the upload base ends in
    // "/upload/".
    void operatorOrigins_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("operatorHost");
        QTest::newRow("upload base") << "http://media.test:8080/files/a.jpg" << true;
        QTest::newRow("home base") << "https://web.test/client/getmedia.php?f=1" << true;
        // 443 is the default port of https, so writing it out does not change the origin.
        QTest::newRow("home base, port spelled out") << "https://web.test:443/x" << true;
        QTest::newRow("other port") << "http://media.test:8081/files/a.jpg" << false;
        QTest::newRow("other scheme") << "https://media.test:8080/files/a.jpg" << false;
        QTest::newRow("other host") << "http://127.0.0.2:8080/files/a.jpg" << false;
        // The host merely begins with the operator's name. A comparison of string prefixes would
        // accept it, so the parsed host has to be compared whole.
        QTest::newRow("lookalike host") << "http://media.test.evil:8080/a.jpg" << false;
        // Everything before the "@" is user info, and the real host is evil.test.
        QTest::newRow("user info") << "http://web.test@evil.test/a.jpg" << false;
        QTest::newRow("not a URL") << "javascript:alert(1)" << false;
    }
    void operatorOrigins() {
        QFETCH(QString, url);
        QFETCH(bool, operatorHost);
        ReceiveFixture f;
        f.s.uploadurl = QStringLiteral("http://media.test:8080/upload/");
        f.s.homeurls = QStringLiteral("https://web.test/client/");
        QCOMPARE(isOperatorMediaUrl(f.s, url), operatorHost);
    }

    void backgroundFetch() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("bob"));
        const QString video = "<vid>" + f.server.url(QStringLiteral("client/v.mp4")) + "</vid>";
        // One answer with texts for several parties. Mallory is not among the fixture's contacts,
        // and the name with "../" would bend the log path, so neither may leave a trace.
        f.server.answer(QStringLiteral("getimS.php"),
                        answerOf({elementXml("alice", "TEXTSE", " (at D1) ", "", "a1"),
                                  elementXml("bob", "TEXTSE", ": (at D2) ", "", "b1"),
                                  elementXml("mallory", "TEXTSE", " (at D3) ", "", "m1"),
                                  elementXml("../alice", "TEXTSE", " (at D4) ", "", "x1"),
                                  elementXml("alice", "MEDIA", " (at D5) ", "", video),
                                  elementXml("alice", "TEXTSE", " (at D6) ", "", "a2")}));
        // The older line has to be written before the fetch, to show that new lines are appended
        // and the log is not replaced.
        f.writeLog(QStringLiteral("alice"), {QStringLiteral("alice (at D0) old")});
        getimBG(f.s, QStringLiteral("alice"));
        // Four lines: the old one, two texts and the video.
        QTRY_COMPARE(f.log(QStringLiteral("alice")).size(), 4);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("getimS.php")).first();
        QCOMPARE(r.form, (QList<QPair<QString, QString>>{{"u", "me"},
                                                         {"user", "me"},
                                                         {"p", f.s.epwd},
                                                         {"disp", "mobi"},
                                                         {"lang", "en"},
                                                         {"wu", "alice"},
                                                         {"type", "BG"}}));
        // A video that waits is logged with our login values and the sender already added to its
        // address, inside its tags.
        const QString credentials = QStringLiteral("&u=me&p=") + f.s.sepwd + "&wu=alice";
        QCOMPARE(f.log(QStringLiteral("alice")),
                 (QStringList{"alice (at D0) old", "<unread>alice (at D1) a1",
                              "<unread>alice (at D5) <vid>" + f.server.url("client/v.mp4") +
                                  credentials + "</vid>",
                              "<unread>alice (at D6) a2"}));
        // Bob's chat is open: his text shows there, logged as read.
        QCOMPARE(f.s.imMsg, QStringList{"bob: (at D2) b1"});
        QCOMPARE(f.log(QStringLiteral("bob")), QStringList{"bob: (at D2) b1"});
        QVERIFY(!f.fp.files.exists(Root::AppStorage, logPath(QStringLiteral("mallory"))));
        // Only alice gets a head, since bob's text was shown in his open chat.
        QCOMPARE(f.heads(), QStringList{"alice"});
        // A background fetch makes no sound and posts no notification, while a text that comes
        // through gotim does sound.
        QCOMPARE(f.sounds(), 0);
        QVERIFY(f.posts().isEmpty());

        // Opening alice's chat shows the video once and cuts it out of the log.
        newChatColumn(f.s);
        f.openChat(QStringLiteral("alice"));
        // Loading the history also clears the unread marks, which is why the remaining lines are
        // expected without them.
        loadimhistory(f.s, QStringLiteral("alice"));
        QCOMPARE(f.directions(), (QStringList{"I:TEXT", "I:TEXT", "I:VID", "I:TEXT"}));
        QCOMPARE(f.log(QStringLiteral("alice")),
                 (QStringList{"alice (at D0) old", "alice (at D1) a1", "alice (at D6) a2"}));
    }

    // At most one background fetch per peer is out. A second call for the same peer is only
    // remembered and sent once the first answer is in, so a message that came in between is still
    // fetched.
    void backgroundFetchForAPeerAlreadyOut() {
        ReceiveFixture f;
        f.server.hold(QStringLiteral("getimS.php"));
        f.server.hold(QStringLiteral("getimS.php"));
        getimBG(f.s, QStringLiteral("alice"));
        getimBG(f.s, QStringLiteral("alice"));
        getimBG(f.s, QStringLiteral("bob"));
        // Three calls but two requests: alice's second call was noted in imbgagain and not sent.
        QTRY_COMPARE(f.server.heldCount(), 2);
        QCOMPARE(f.s.imbgagain, QSet<QString>{"alice"});
        f.server.releaseAll();
        // The third request is alice's remembered one, which goes out after her first answer.
        QTRY_COMPARE(f.server.requestCount(), 3);
        QCOMPARE(f.server.requests().last().formValue("wu"), QStringLiteral("alice"));
        // The empty answers still light their peers' heads, one each; then nothing is out or
        // asked for.
        QTRY_COMPARE(f.heads().size(), 2);
        const QStringList heads = f.heads();
        QCOMPARE(QSet<QString>(heads.cbegin(), heads.cend()), (QSet<QString>{"alice", "bob"}));
        // alice's second answer can still be on its way when the two heads are lit.
        QTRY_VERIFY(f.s.imbgout.isEmpty());
        QVERIFY(f.s.imbgagain.isEmpty());
    }

    // The history shows the last 12 lines, or all unread ones if they are more, but never more
    // than there are: 3 lines give 3, 20 with 5 unread give 12, and 20 with 14 unread give 14.
    void history_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("unread");
        QTest::addColumn<int>("shown");
        QTest::newRow("3") << 3 << 0 << 3;
        QTest::newRow("20") << 20 << 0 << 12;
        QTest::newRow("20, 5 unread") << 20 << 5 << 12;
        QTest::newRow("20, 14 unread") << 20 << 14 << 14;
        QTest::newRow("400, 300 unread") << 400 << 300 << 300;
    }
    void history() {
        QFETCH(int, lines);
        QFETCH(int, unread);
        QFETCH(int, shown);
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        QStringList plain;
        for (int i = 1; i <= lines; ++i)
            plain.append(QStringLiteral("alice (at D) line %1").arg(i));
        f.writeLog(QStringLiteral("alice"), plain, unread);
        loadimhistory(f.s, QStringLiteral("alice"));
        QCOMPARE(f.s.imMsg, plain.mid(lines - shown));
        // The log keeps all its lines, also those not shown, and none is marked unread any more.
        QCOMPARE(f.log(QStringLiteral("alice")), plain);
        QVERIFY(!f.s.loadingimhistory);
        const int at = f.s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("alice"));
        const QString latest = f.s.dpclistControl.at(at).str(contactfield::LastTextText);
        QCOMPARE(latest, unread > 0 ? QStringLiteral(" line %1").arg(lines) : QString());
    }

    // Many unread lines: the latest bubbles are drawn at once, the older ones above them in
    // slices afterwards, laid out as if drawn in order, and the view stays on the latest.
    void longHistoryDrawsTheLatestFirst() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        QStringList plain;
        // Short received lines alternate with long own ones, so the bubbles differ in height and a
        // slip in their placement cannot cancel out.
        for (int i = 1; i <= 400; ++i)
            plain.append(i % 2 ? QStringLiteral("alice (at D) line %1").arg(i)
                               : QStringLiteral("me: (at D) a longer line %1 that takes two "
                                                "rows in its bubble, or even three")
                                     .arg(i));
        f.writeLog(QStringLiteral("alice"), plain, 300);
        loadimhistory(f.s, QStringLiteral("alice"));
        QCOMPARE(f.s.imMsg, plain.mid(100));
        QCOMPARE(f.s.imBox.size(), 300);
        const auto drawn = [&f] {
            return int(std::count_if(f.s.imBox.cbegin(), f.s.imBox.cend(),
                                     [](const auto& b) { return b != nullptr; }));
        };
        QVERIFY2(drawn() <= 40, qPrintable(QString::number(drawn())));
        QVERIFY(f.s.imBox.last() != nullptr);
        ui::TouchPane* pane = f.s.IMTab->imOutput;
        QCOMPARE(pane->scrollPosition(), pane->maxScrollPosition());
        ChatBubble* latest = f.s.imBox.last();
        // The distance of the latest bubble from the top of the view. Bubbles added above push it
        // down the column, so the scroll position has to move by the same amount to keep it still
        // for the reader.
        const double onScreen = latest->y() - pane->scrollPosition();

        // Each slice is due at once and may schedule the next, so advance(0) is repeated until
        // nothing is due. The time itself does not move.
        while (f.fp.clock.nextDueIn() == 0)
            f.fp.clock.advance(0);
        QCOMPARE(drawn(), 300);
        // Walks down the column: each bubble must begin exactly where those above it end, with no
        // gap or overlap left by drawing out of order. The sum at the end has to equal the height
        // kept for the column.
        int top = 0;
        for (const ChatBubble* b : f.s.imBox) {
            QCOMPARE(b->y() - b->bounds.top(), top);
            top += b->H + 24 + 10;
        }
        QCOMPARE(f.s.immcheight, top);
        QCOMPARE(latest->y() - pane->scrollPosition(), onScreen);
        // The first line shown is 101, an odd one from alice, and the last is 400, an even one of
        // our own.
        QCOMPARE(f.directions().first(), QStringLiteral("I:TEXT"));
        QCOMPARE(f.directions().last(), QStringLiteral("O:TEXT"));
    }

    void historyDirections() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        // The direction depends on the name at the start of the line. The last two lines contain
        // "me (at" and "me: (" further on, inside the text, and must still count as received.
        f.writeLog(QStringLiteral("alice"),
                   {QStringLiteral("me: (at D) mine"), QStringLiteral("me (at D) mine too"),
                    QStringLiteral("alice (at D) tell me (at noon) yes"),
                    QStringLiteral("alice: (at D) me: (x")});
        loadimhistory(f.s, QStringLiteral("alice"));
        QCOMPARE(f.directions(), (QStringList{"O:TEXT", "O:TEXT", "I:TEXT", "I:TEXT"}));
    }

    // A voice message is cut from the log once shown. When that leaves no line, the file is
    // removed and not kept empty.
    void onlyVideoLineGoesWithItsLog() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        const QString ref = "<aud>" + f.server.url(QStringLiteral("client/a.mp3")) + "</aud>";
        f.writeLog(QStringLiteral("alice"), {"alice (at D) " + ref}, 1);
        loadimhistory(f.s, QStringLiteral("alice"));
        QCOMPARE(f.directions(), QStringList{"I:AUD"});
        QVERIFY(!f.fp.files.exists(Root::AppStorage, logPath(QStringLiteral("alice"))));
    }

    void historyWaitsForTheChatStillOpen() {
        ReceiveFixture f;
        f.writeLog(QStringLiteral("alice"), {QStringLiteral("alice (at D) hi")});
        f.openChat(QStringLiteral("alice"));
        startim(f.s);
        QCOMPARE(f.s.toastTab->toastTitle->text(), QStringLiteral("Loading alice"));
        // The chat closes before the delayed history load is due, so that load must find the chat
        // gone and add nothing.
        endim(f.s);
        f.fp.clock.advance(kChatPollMs * 2);
        QVERIFY(f.s.imMsg.isEmpty());
        // 0 means that no poll timer is running. Two poll intervals have passed without a request.
        QCOMPARE(f.s.imgetint, 0u);
        // Closing the chat tells the server about the peer with a request of its own, and that one
        // still goes out.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delimfiles.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("delimfiles.php")).first().form,
                 (QList<QPair<QString, QString>>{
                     {"u", "me"}, {"p", f.s.epwd}, {"wu", "alice"}, {"t", "file"}}));
        QVERIFY(!f.s.imgetRequest->busy());
    }

    // Each conversation has a column of its own, through the router as a user opens chats.
    void eachConversationInItsOwnColumn() {
        ReceiveFixture f;
        setupImScreen(f.s);
        // Collects the bubbles that are direct children of the column, hidden ones included, so
        // bubbles that were merely hidden would be noticed.
        const auto column = [&f] {
            return f.s.IMTab->immc->findChildren<ChatBubble*>(QString(),
                                                              Qt::FindDirectChildrenOnly);
        };
        // Goes the way of a tap on a contact: the wanted peer is put in rwuser, and the router
        // makes it the current one.
        const auto open = [&f](const QString& peer) {
            f.s.rwuser = peer;
            navigateto(f.s, QStringLiteral("imIN"));
            QCOMPARE(f.s.wuser, peer);
        };
        open(QStringLiteral("alice"));
        f.server.answer(
            QStringLiteral("getimS.php"),
            answerOf({elementXml("alice", "TEXTSE", ": (at 5-DEC-25 9:01) ", "1x1", "hello me")}));
        f.fp.clock.advance(kChatPollMs);
        QTRY_COMPARE(f.s.imMsg.size(), 1);
        f.server.answer(QStringLiteral("sendim.php"), QStringLiteral("1"));
        f.type(QStringLiteral("hello alice"));
        QCOMPARE(column().size(), 2);
        // These pointers turn null when their bubble is destroyed, which shows later whether
        // alice's bubbles were really deleted.
        QList<QPointer<ChatBubble>> alices;
        for (ChatBubble* b : column())
            alices.append(b);

        navigateto(f.s, QStringLiteral("home"));
        QVERIFY(column().isEmpty());
        open(QStringLiteral("bob"));
        // Before bob's history shows: nothing of alice's, an empty column.
        QVERIFY(column().isEmpty());
        QCOMPARE(f.s.immcheight, 0);
        QCOMPARE(f.s.IMTab->imOutput->maxScrollPosition(), 0.0);
        // A second is when the history load is due, so bob's column is checked before and after
        // it.
        f.fp.clock.advance(1000);
        QVERIFY(column().isEmpty());
        for (const QPointer<ChatBubble>& b : alices)
            QTRY_VERIFY(b.isNull()); // gone, not only hidden

        navigateto(f.s, QStringLiteral("home"));
        open(QStringLiteral("alice"));
        f.fp.clock.advance(1000);
        // Both lines come back from alice's log, the received one with the server's date and the
        // own one with the app's date and its closing space.
        const QStringList lines{QStringLiteral("alice: (at 5-DEC-25 9:01) hello me"),
                                QStringLiteral("me: (at ") + kDate + ") hello alice "};
        QCOMPARE(f.s.imMsg, lines);
        QCOMPARE(column().size(), 2);

        // The next user of the same app starts on an empty column too.
        logout(f.s);
        QVERIFY(column().isEmpty());
        // Signs in a second user with a key and a contact of her own. She has no log with yan, so
        // the column must stay empty after the history load as well.
        f.s.user = QStringLiteral("zoe");
        f.s.mkey = QStringLiteral("zoe-own-key");
        f.s.loggedin = true;
        f.s.dpclistControl.append(ContactRow(QStringLiteral("yan")).version("5341"));
        open(QStringLiteral("yan"));
        f.fp.clock.advance(1000);
        QVERIFY(column().isEmpty());
        QVERIFY(f.s.imMsg.isEmpty());
    }

    // Without a peer startim only shows the alert and starts no poll timer.
    void startWithoutPeer() {
        ReceiveFixture f;
        f.s.wuser.clear();
        ui::show(f.s.IMTab);
        startim(f.s);
        QVERIFY(f.alerts.last() != nullptr);
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("Please select contact to send instant message to."));
        QCOMPARE(f.s.imgetint, 0u);
    }

    // A picture is loaded only while its sender's chat is open. One from somebody else waits in
    // the queue and is not requested yet.
    void picturesWaitForTheirSender() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("bob"));
        const QString pic =
            "<pic>" + f.server.url(QStringLiteral("client/getmedia.php?mname=a.jpg")) + "</pic>";
        gotim(f.s, answerOf({elementXml("alice", "MEDIA", " (at D) ", "", pic)}));
        // Bob's datagram is built by hand: its key is the type 11, his text key and our own key,
        // and his version 5341 calls for "R".
        incomingIMContent(
            f.s, 11, QStringLiteral("bob"),
            encrypt(escape("<pic>" +
                           f.server.url(QStringLiteral("client/getmedia.php?mname=b.jpg")) +
                           "</pic>"),
                    QStringLiteral("11bob-tos") + f.s.mkey, QStringLiteral("R")));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getmedia.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("getmedia.php")).first().queryValue("mname"),
                 QStringLiteral("b.jpg"));
        QTRY_VERIFY(!f.s.impicloading);
        // Alice's waits for her chat.
        QCOMPARE(f.s.impicnum, 1);
        // The queue entry begins with the sender's name, which ties the waiting picture to a chat.
        QVERIFY(f.s.impic.first().startsWith(QStringLiteral("alice:")));
    }

    // Random and cut-off answers and payloads: nothing breaks, and only whole elements count.
    void garbage() {
        ReceiveFixture f;
        f.openChat(QStringLiteral("alice"));
        const QString whole = answerOf({elementXml("alice", "TEXTSE", " (at D) ", "", "one"),
                                        elementXml("alice", "TEXTSE", " (at D) ", "", "two")});
        // Tries each length from nothing to the whole answer, so the cut falls once at every place
        // inside tags, attributes and text.
        for (int cut = 0; cut <= whole.size(); ++cut)
            gotim(f.s, whole.left(cut));
        // A fixed seed gives the same junk in each run, so a failure can be repeated.
        QRandomGenerator rng(32);
        for (int i = 0; i < 400; ++i) {
            QString junk;
            const int n = int(rng.bounded(80));
            // The characters run from 1 to 0x2FE, as the upper bound is excluded. That covers
            // control characters, markup signs and letters beyond ASCII, but no null character.
            for (int k = 0; k < n; ++k)
                junk.append(QChar(char16_t(rng.bounded(1, 0x2FF))));
            // The junk goes in once behind a proper opening tag, to get past the first checks, and
            // once alone. The datagram type runs through 11 to 14.
            gotim(f.s, QStringLiteral("<msgs><msg party=\"alice\">") + junk);
            gotim(f.s, junk);
            gotimBG(f.s, junk);
            gotimUR(f.s, junk);
            incomingIMContent(f.s, qint32(11 + i % 4), QStringLiteral("alice"), junk);
        }
        // Each cut that still holds a whole element logged it once.
        const QStringList lines = f.log(QStringLiteral("alice"));
        for (const QString& line : lines)
            QVERIFY2(line == QLatin1String("alice (at D) one") ||
                         line == QLatin1String("alice (at D) two"),
                     qPrintable(line));
        // The first text counts from the cut that includes its closing tag, 6 characters long, up
        // to the full length. With the tag at index i, that is size - (i + 6) + 1, or size - i - 5
        // cuts.
        QCOMPARE(lines.count(QStringLiteral("alice (at D) one")),
                 int(whole.size() - whole.indexOf(QLatin1String("</msg>")) - 5));
    }
};

// Supplies main() with an application object for the widgets. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(ChatReceiveTest)
#include "chat_receive_test.moc"
