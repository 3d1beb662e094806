/*
 * Drives the UDP peer channel through real loopback sockets while clock, files and alerts come
 * from a fake platform. A test builds a logged-in App, appends contact rows to its list, sends
 * datagrams from FakePeer sockets or calls the channel functions directly, then checks the replies
 * and what changed in the row. The tick in blinkercounter is the "now" against which a row's
 * KACounter is measured, so both must be set together. Time-outs are reached by advancing the fake
 * clock. Checks that nothing happened lean on settle(), which shows that the app has already
 * worked through the earlier datagrams.
 */
#include <QRandomGenerator>
#include <QTest>
#include <QUdpSocket>
#include <memory>

#include "contacts/contact_store.h"
#include "link/cipher.h"
#include "link/escape.h"
#include "link/logout.h"
#include "link/peer_channel.h"
#include "messaging/chat_log.h"
#include "model/contact_fields.h"
#include "screens/im_panel.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "shell/utils.h"
#include "support/contact_rows.h"
#include "support/counting_network.h"
#include "support/fake_peer.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "ui/stage.h"

using namespace ozlet;
using ozlet::test::FakePeer;

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");
// The app's own public address in these tests. A row with this EXIP counts as being behind the
// same router as we are, and is matched and reached through its INIP and INPORT instead.
const QString kOwnPublic = QStringLiteral("198.51.100.7");
const QString kOwnLan = QStringLiteral("10.9.8.7");

// A contact record as the contact list builds it.
Record contact(const QString& user, const QString& version, const QString& exip,
               const QString& export_, const QString& inip = QStringLiteral(""),
               const QString& inport = QStringLiteral(""),
               const QString& status = QStringLiteral("1"),
               const QString& heard = QStringLiteral("100"),
               const QString& transport = QStringLiteral("P")) {
    // The defaults make a contact that is online ("1"), direct ("P") and heard at tick 100, which
    // is also App's starting blinkercounter. Such a row is 0 ticks old and so fresh. A test that
    // moves the counter has to pass its own heard value, or the row ages with it: at tick 1000 it
    // would be 900 ticks old.
    return test::ContactRow(user)
        .version(version)
        .status(status)
        .secure(QStringLiteral("T"))
        .external(exip, export_)
        .internal(inip, inport)
        .heard(heard)
        .transport(transport);
}

// One logged-in app with its own platform and screens; its socket is bound on a port the system
// picks.
struct App {
    // Ends with a bound socket, so each step before startudpsocket() has to be in place by then.
    // The fake platform is handed to the state in the initializer, which works because fake is
    // declared before s.
    explicit App(const QString& name) : s(fake.platform()) {
        // Runs before the assignments below, so that the values of this test setup are the ones
        // that stay.
        setStartValues(s);
        createPanels(s, stage);
        s.user = name;
        s.epwd = QStringLiteral("hash-of-") + name;
        // Has to be true before startudpsocket(), which binds nothing for a user who is not logged
        // in (see bindsOnlyWhileLoggedIn).
        s.loggedin = true;
        // keepalive() and both notice senders send nothing while this is false.
        s.netconnected = true;
        s.externalIP = kOwnPublic;
        s.localIP = kOwnLan; // loopback counts as a public address
        s.blinkercounter = 100;
        // Port 0 lets the system choose a free one, so two Apps can run side by side. The real
        // number is then read from the socket through port().
        s.localPort = 0;
        startudpsocket(s);
    }
    // Gives 0 when there is no socket, which twoAppsFindEachOther uses as its sign that binding
    // failed.
    quint16 port() const { return s.datagramSocket ? s.datagramSocket->localPort() : 0; }
    QList<PendingCall> calls(const QString& name) const { return s.pending.calls(name); }
    // The index goes to at() unchecked, so ask just for a user who is in the list. Looking up by
    // name keeps a test independent of the rows that settle() appends.
    Record contact(const QString& user) const {
        return s.dpclistControl.at(s.dpclistControl.indexOf(contactfield::RUserName, user));
    }

    // Members are built in this order and destroyed in reverse. The state takes its platform from
    // fake, so fake has to come first and go last.
    FakePlatform fake;
    AppState s; // outlives the stage
    ui::Stage stage;
};

// Body of a ping or pong: name, status, version and flag, split by bars. The receiver copies the
// last three into the sender's row, so "ann|1|5400|F" sets SWVer to 5400 and Secure to F.
QString status(const QString& user) {
    return user + QStringLiteral("|1|5341|T");
}

} // namespace

// Qt Test runs each private slot as a test of its own, with the slot named like it plus _data
// supplying the rows. The class has no data members, so nothing carries over from one test to the
// next. settle() and addBarrier() stand outside the slots section and are not run as tests.
class PeerChannelTest : public QObject {
    Q_OBJECT

    // After a probe datagram, a ping from a second, matched contact: once its pong is back, the
    // app has handled everything sent before it. A sender's pings are answered once in two
    // seconds, so each barrier pings under a name of its own.
    void settle(App& app, FakePeer& barrier) {
        // The list length makes the name new each time, because every call also appends a row:
        // with two rows present the name is zed2, then zed3, and so on. The new rows go to the
        // end, so index 0 keeps pointing at the contact under test, but the length of the list no
        // longer tells anything about it.
        const QString name = QStringLiteral("zed%1").arg(app.s.dpclistControl.length());
        app.s.dpclistControl.append(
            contact(name, QStringLiteral("5341"), kLoopback, barrier.portText()));
        barrier.send(peertype::Ping, status(name), app.port());
        // Runs the event loop while it waits, and this is when the app gets to read its socket. A
        // failure in here returns from settle() alone: the test is marked as failed, yet the
        // calling code goes on.
        QTRY_VERIFY(barrier.hasPending());
        QVERIFY(barrier.collect() > 0);
        QCOMPARE(barrier.received().last().type, peertype::Pong);
        // Empties the barrier's list, so the next call judges its own pong and not this one.
        barrier.clear();
    }
    void addBarrier(App& app, FakePeer& barrier) {
        app.s.dpclistControl.append(
            contact(QStringLiteral("zed"), QStringLiteral("5341"), kLoopback, barrier.portText()));
    }

private Q_SLOTS:
    // The wire form is a signed 32-bit type with the highest byte first, followed by the text in
    // UTF-8 with no length and no terminator. So 0x01020304 with an empty text is exactly the four
    // bytes 01 02 03 04, and -1 is four times ff.
    void wireForm_data() {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The size is given because the bytes contain zeros, at which a plain C string would end:
        // 4 for the type and 12 for the text make 16. The literal is split after \x01 since the
        // "a" of "ann" is a hex digit and would otherwise be read as part of the escape.
        QTest::newRow("ping") << 1 << QStringLiteral("ann|1|5341|T")
                              << QByteArray("\x00\x00\x00\x01"
                                            "ann|1|5341|T",
                                            16);
        QTest::newRow("negative") << -1 << QStringLiteral("a|b")
                                  << QByteArray("\xff\xff\xff\xff"
                                                "a|b",
                                                7);
        QTest::newRow("big") << 0x01020304 << QStringLiteral("")
                             << QByteArray("\x01\x02\x03\x04", 4);
        // Lengths count bytes, not characters: the text has five characters, but the two accented
        // or special ones take 2 and 3 bytes, so 4 + 8 = 12.
        QTest::newRow("utf8") << 11 << QStringLiteral("zo\u00eb|\u20ac")
                              << QByteArray("\x00\x00\x00\x0b"
                                            "zo\xc3\xab|\xe2\x82\xac",
                                            12);
    }
    void wireForm() {
        QFETCH(qint32, type);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Both directions are checked against the same fixed bytes. A round trip alone would also
        // pass if encoder and decoder shared the same wrong byte order.
        QCOMPARE(encodePeerDatagram(type, text), bytes);
        const auto back = decodePeerDatagram(bytes);
        QVERIFY(back);
        QCOMPARE(back->type, type);
        QCOMPARE(back->text, text);
    }

    // Fewer than four bytes cannot hold a type, so decoding yields no value. Text that is not
    // valid UTF-8 is no reason to refuse a datagram: each of the two bad bytes here becomes one
    // replacement character and the name before the bar stays readable.
    void shortOrBrokenDatagrams() {
        QVERIFY(!decodePeerDatagram(QByteArray()));
        QVERIFY(!decodePeerDatagram(QByteArray("\x00\x00\x01", 3)));
        const auto broken = decodePeerDatagram(QByteArray("\x00\x00\x00\x01"
                                                          "ann|\xff\xc3",
                                                          10));
        QVERIFY(broken);
        QCOMPARE(broken->text, QStringLiteral("ann|\ufffd\ufffd"));
    }

    // A ping is answered when the sender's name is a contact's exact, non-empty name, the recorded
    // version is at least 4900, and the source address is the one on record for the contact's
    // side. The rows break these conditions one at a time. A refused ping must also leave the row
    // as it was.
    void pingFromMatchedContact_data() {
        QTest::addColumn<Record>("record");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("portField"); // the side whose port the ping renews
        // EXPORT/INPORT "9" are never where the probe listens: a pong goes to the source port.
        QTest::newRow("4900") << contact(QStringLiteral("ann"), QStringLiteral("4900"), kLoopback,
                                         QStringLiteral("9"))
                              << QStringLiteral("ann") << kLoopback << true << contactfield::EXPORT;
        // One below the limit. The ping itself claims 5400, so this row also shows that the
        // recorded version decides and not the one in the datagram.
        QTest::newRow("4899") << contact(QStringLiteral("ann"), QStringLiteral("4899"), kLoopback,
                                         QStringLiteral("9"))
                              << QStringLiteral("ann") << kLoopback << false << QString();
        QTest::newRow("not a contact") << contact(QStringLiteral("ann"), QStringLiteral("5341"),
                                                  kLoopback, QStringLiteral("9"))
                                       << QStringLiteral("bob") << kLoopback << false << QString();
        QTest::newRow("name differs in case")
            << contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback,
                       QStringLiteral("9"))
            << QStringLiteral("Ann") << kLoopback << false << QString();
        // Name and version would do, but the ping comes from an address that is not in the row.
        // Without this check, anyone who knows a contact's name could speak for it.
        QTest::newRow("other source address")
            << contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback,
                       QStringLiteral("9"))
            << QStringLiteral("ann") << QStringLiteral("127.0.0.2") << false << QString();
        // The list really holds a contact with an empty name, so a plain lookup would find a
        // match. The empty sender has to be turned away for its own sake.
        QTest::newRow("empty sender")
            << contact(QStringLiteral(""), QStringLiteral("5341"), kLoopback, QStringLiteral("9"))
            << QStringLiteral("") << kLoopback << false << QString();
        // EXIP equals our own public address, so the source is compared with INIP and the renewed
        // port is INPORT. pingFromMatchedContact() recognises this row by its tag to give localIP
        // a loopback address; rename the tag in both places, or the row turns into a copy of the
        // next one.
        QTest::newRow("same public address, LAN source")
            << contact(QStringLiteral("ann"), QStringLiteral("5341"), kOwnPublic,
                       QStringLiteral("9"), kLoopback, QStringLiteral("9"))
            << QStringLiteral("ann") << kLoopback << true << contactfield::INPORT;
        QTest::newRow("same public address, LAN source on another subnet")
            << contact(QStringLiteral("ann"), QStringLiteral("5341"), kOwnPublic,
                       QStringLiteral("9"), kLoopback, QStringLiteral("9"))
            << QStringLiteral("ann") << kLoopback << true << contactfield::INPORT;
        // Sharing our public address is not enough by itself: the source has to be the INIP of
        // this very contact.
        QTest::newRow("same public address, other LAN source")
            << contact(QStringLiteral("ann"), QStringLiteral("5341"), kOwnPublic,
                       QStringLiteral("9"), QStringLiteral("127.0.0.2"), QStringLiteral("9"))
            << QStringLiteral("ann") << kLoopback << false << QString();
        // The source equals INIP, but EXIP is not our public address. INIP then has no say, since
        // private addresses repeat from one network to the next.
        QTest::newRow("public address while the LAN one is recorded")
            << contact(QStringLiteral("ann"), QStringLiteral("5341"), QStringLiteral("127.0.0.2"),
                       QStringLiteral("9"), kLoopback, QStringLiteral("9"))
            << QStringLiteral("ann") << kLoopback << false << QString();
    }
    void pingFromMatchedContact() {
        QFETCH(Record, record);
        QFETCH(QString, sender);
        QFETCH(QString, from);
        QFETCH(bool, answered);
        QFETCH(QString, portField);
        App app(QStringLiteral("me"));
        // Whether the LAN source shares our subnet plays no part: sharing our public address does.
        if (QByteArray(QTest::currentDataTag()) == "same public address, LAN source")
            app.s.localIP = QStringLiteral("127.0.0.9");
        FakePeer probe(from);
        FakePeer barrier;
        // Some systems refuse to bind the second loopback address that one row sends from. Failing
        // here keeps that apart from an unanswered ping, which the rows with answered = false
        // would take for success.
        QVERIFY(probe.isBound() && barrier.isBound());
        // Appended first, so that it is the row read back at index 0 after settle() has added its
        // own.
        app.s.dpclistControl.append(record);
        addBarrier(app, barrier);

        // A version above every record's: a datagram may raise a version, never lower it.
        probe.send(peertype::Ping, sender + QStringLiteral("|1|5400|F"), app.port());
        settle(app, barrier);

        probe.collect();
        const Record after = app.s.dpclistControl.at(0);
        if (!answered) {
            QVERIFY(probe.received().isEmpty());
            // Compares the whole record, so a change to a field that no one thought of fails as
            // well.
            QCOMPARE(after, record);
            return;
        }
        QCOMPARE(probe.received().size(), 1);
        QCOMPARE(probe.received().first().type, peertype::Pong);
        // The pong carries our own name, status, version and flag; the 5400 and F of the ping do
        // not come back.
        QCOMPARE(probe.received().first().text, QStringLiteral("me|1|5341|T"));
        // The contact's status, version and flag from the ping, on the side it came from.
        Record want = record;
        want.set(contactfield::SWVer, QStringLiteral("5400"));
        want.set(contactfield::Secure, QStringLiteral("F"));
        want.set(contactfield::KACounter, QStringLiteral("100"));
        // Just the port on the side the ping came from is renewed, from "9" to the probe's real
        // source port. The other side keeps its "9", which the full comparison below checks.
        want.set(portField, probe.portText());
        want.set(contactfield::Sort, QStringLiteral("0"));         // online
        want.set(contactfield::Ago, QStringLiteral("0 days ago")); // no last-seen date
        QCOMPARE(after, want);
    }

    // Shows what a pong changes when it reports status "0": the status is taken over and the
    // transport goes from "S" to "P", but KACounter stays at 60 although the tick is 100. With
    // status "1" the counter is renewed, as pongFromBehindOurAddress shows.
    void pongMarksDirectWithoutAnswer() {
        App app(QStringLiteral("me"));
        FakePeer probe;
        FakePeer barrier;
        app.s.dpclistControl.append(contact(QStringLiteral("ann"), QStringLiteral("5000"),
                                            kLoopback, probe.portText(), QStringLiteral(""),
                                            QStringLiteral(""), QStringLiteral("1"),
                                            QStringLiteral("60"), QStringLiteral("S")));
        addBarrier(app, barrier);
        probe.send(peertype::Pong, QStringLiteral("ann|0|5000|T"), app.port());
        settle(app, barrier);
        // A pong must not cause another datagram, otherwise two apps would answer each other
        // without end.
        QCOMPARE(probe.collect(), 0);
        // Offline now, reached directly, and not counted as heard from.
        const Record ann = app.contact(QStringLiteral("ann"));
        QCOMPARE(ann.str(contactfield::Status), QStringLiteral("0"));
        QCOMPARE(ann.str(contactfield::KAType), QStringLiteral("P"));
        QCOMPARE(ann.str(contactfield::KACounter), QStringLiteral("60"));
    }

    // A contact behind our own public address, its LAN address on another subnet than ours: the
    // channel and the record agree on its side, so a pong the channel takes keeps it direct and
    // one it refuses changes nothing.
    void pongFromBehindOurAddress_data() {
        QTest::addColumn<QString>("recordedLan");
        QTest::addColumn<bool>("taken");
        QTest::newRow("its LAN address") << kLoopback << true;
        QTest::newRow("another LAN address") << QStringLiteral("127.0.0.2") << false;
    }
    void pongFromBehindOurAddress() {
        QFETCH(QString, recordedLan);
        QFETCH(bool, taken);
        App app(QStringLiteral("me"));
        FakePeer probe;
        FakePeer barrier;
        QVERIFY(probe.isBound() && barrier.isBound());
        // EXIP is ours, so INIP decides whether the pong is taken. Both ports start as "9", a port
        // where the probe does not listen, so a renewed one is easy to tell from an old one.
        const Record before =
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kOwnPublic, QStringLiteral("9"),
                    recordedLan, QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("60"),
                    QStringLiteral("P"));
        app.s.dpclistControl.append(before);
        addBarrier(app, barrier);
        // Moves the tick away from App's starting 100 and from the recorded 60, so the 130
        // expected below can only come from this pong.
        app.s.blinkercounter = 130;

        probe.send(peertype::Pong, QStringLiteral("ann|1|5341|T"), app.port());
        settle(app, barrier);

        const Record after = app.contact(QStringLiteral("ann"));
        if (!taken) {
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(after.str(contactfield::KAType), QStringLiteral("P"));
        QCOMPARE(after.str(contactfield::KACounter), QStringLiteral("130"));
        // INPORT is renewed and EXPORT is left alone, because the pong came from the contact's
        // private side.
        QCOMPARE(after.str(contactfield::INPORT), probe.portText());
        QCOMPARE(after.str(contactfield::EXPORT), QStringLiteral("9"));
        // Direct texts go where the pong came from.
        QCOMPARE(getuserkatype(app.s, QStringLiteral("ann")), QStringLiteral("P"));
        // The getters must choose the same side as the channel did when it took the pong. If they
        // returned EXIP and EXPORT here, direct texts would go to our own public address at port
        // 9.
        QCOMPARE(getuserip(app.s, QStringLiteral("ann")), kLoopback);
        QCOMPARE(getuserport(app.s, QStringLiteral("ann")), qint32(probe.portText().toInt()));
    }

    void messageTypes_data() {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("inCall");
        // A null string means that nothing may be left among the pending calls, and "chat" that
        // the text must turn up in the log. Another name would be looked for among the pending
        // calls, with the arguments in the next column.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("99 dropped")
            << 99 << QStringLiteral("update") << false << QString() << QStringList();
        QTest::newRow("-1 dropped")
            << -1 << QStringLiteral("update") << false << QString() << QStringList();
        QTest::newRow("3 ignored")
            << 3 << QStringLiteral("x") << false << QString() << QStringList();
        QTest::newRow("98 ignored")
            << 98 << QStringLiteral("x") << false << QString() << QStringList();
        QTest::newRow("0 ignored")
            << 0 << QStringLiteral("x") << false << QString() << QStringList();
        // Chat texts (enciphered below as ann's app does) reach the chat: during a call they
        // wait unread in ann's log.
        QTest::newRow("chat 11") << 11 << QStringLiteral("hello|there") << true
                                 << QStringLiteral("chat") << QStringList();
        QTest::newRow("chat 14") << 14 << QStringLiteral("foo") << true << QStringLiteral("chat")
                                 << QStringList();
    }
    void messageTypes() {
        QFETCH(qint32, type);
        QFETCH(QString, payload);
        QFETCH(bool, inCall);
        QFETCH(QString, call);
        QFETCH(QStringList, args);
        App app(QStringLiteral("me"));
        app.s.injjcall = inCall;
        FakePeer probe;
        FakePeer barrier;
        // The row needs a TOS value because it is part of the key for chat texts. The receiver
        // takes it from this row, so it must be set before the row is appended.
        Record ann =
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, probe.portText());
        ann.set(contactfield::TOS, QStringLiteral("ann-tos"));
        app.s.dpclistControl.append(ann);
        addBarrier(app, barrier);
        const bool chat = call == QLatin1String("chat");
        app.s.mkey = QStringLiteral("own-key");
        // The text is escaped first, then enciphered with a key joined from the type number, the
        // contact's TOS and our own mkey, for type 11 "11ann-tosown-key". As the type is in the
        // key, a text enciphered for 11 is not readable as 14. The escaping matters for
        // "hello|there", whose bar is also the field separator.
        const QString sent =
            chat ? encrypt(escape(payload), QString::number(type) + "ann-tos" + app.s.mkey,
                           QStringLiteral("R"))
                 : payload;

        probe.send(type, QStringLiteral("ann|") + sent, app.port());
        settle(app, barrier);

        QCOMPARE(probe.collect(), 0); // only pings are answered
        if (chat) {
            // The log lies under our own user name and is named after the contact. It is stored
            // enciphered, so it has to go through decryptLogLine() before it can be compared; the
            // file holds a single line here, so its whole content can be passed.
            const QByteArray log = app.fake.files.read(FileStore::Root::AppStorage,
                                                       QStringLiteral("Quomar/logs/me/ann.log"));
            // The expected time stamp is worked out after the event. It still agrees with the
            // stored one because the fake clock stands still during this test.
            QCOMPARE(decryptLogLine(app.s, QString::fromUtf8(log)),
                     QStringLiteral("ann (at ") + getDate(app.s, app.s.platform.clock->now()) +
                         QStringLiteral(") ") + payload);
            return;
        }
        const QStringList seen = app.s.pending.names();
        if (call.isNull()) {
            // Prints the names of the calls found, since a bare failure would not tell which
            // message type was acted upon.
            QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u',')));
            return;
        }
        QCOMPARE(seen, QStringList{call});
        QCOMPARE(app.calls(call).first().args, args);
    }

    // A contact that has just logged in asks for a presence poll at once.
    void loginNoticePollsPresence() {
        test::FakeOperatorServer server;
        QVERIFY(server.isListening());
        App app(QStringLiteral("me"));
        app.s.statusurl = server.baseUrl();
        makeContactSlots(app.s);
        FakePeer probe;
        FakePeer barrier;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, probe.portText()));
        addBarrier(app, barrier);
        probe.send(peertype::LoginNotice, QStringLiteral("ann|update"), app.port());
        settle(app, barrier);
        // settle() has shown that the notice was handled, but the request still has to travel over
        // HTTP to the test server. This needs its own wait.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("contactstatusxml.php")).size(), 1);
        QCOMPARE(server.requestsTo(QStringLiteral("contactstatusxml.php"))
                     .first()
                     .formValue(QStringLiteral("u")),
                 QStringLiteral("me"));
    }

    // A contact leaving the front asks to be reached through the server; nothing else changes.
    void useServerNotice() {
        App app(QStringLiteral("me"));
        FakePeer probe;
        FakePeer barrier;
        const Record ann =
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, probe.portText());
        app.s.dpclistControl.append(ann);
        addBarrier(app, barrier);
        probe.send(peertype::UseServer, QStringLiteral("ann|update"), app.port());
        settle(app, barrier);
        // Starts from the row as it was and changes one field. The comparison therefore fails if
        // the notice also touches the status, a port or KACounter.
        Record want = ann;
        want.set(contactfield::KAType, QStringLiteral("S"));
        QCOMPARE(app.contact(QStringLiteral("ann")), want);
        QCOMPARE(probe.collect(), 0);
    }

    // A call nudge makes the app poll the activity script at once, which then reports the call.
    void callNudges_data() {
        // A nudge counts when the payload is exactly the word that belongs to its type, "jcall"
        // for 20 and "vcall" for 30, and no call is in progress. The callFlag column names the one
        // AppState flag to switch on; an empty value leaves all three off.
        QTest::addColumn<qint32>("type");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("callFlag");
        QTest::addColumn<bool>("polls");
        QTest::newRow("jcall") << 20 << QStringLiteral("jcall") << QString() << true;
        QTest::newRow("vcall") << 30 << QStringLiteral("vcall") << QString() << true;
        QTest::newRow("jcall in a voice call")
            << 20 << QStringLiteral("jcall") << QStringLiteral("injjcall") << false;
        QTest::newRow("jcall in a video call")
            << 20 << QStringLiteral("jcall") << QStringLiteral("invcall") << false;
        QTest::newRow("vcall in a phone call")
            << 30 << QStringLiteral("vcall") << QStringLiteral("incall") << false;
        QTest::newRow("20 with vcall") << 20 << QStringLiteral("vcall") << QString() << false;
        QTest::newRow("30 with jcall") << 30 << QStringLiteral("jcall") << QString() << false;
        // Everything after the first bar is the payload, so this one is "jcall|x" and does not
        // equal "jcall".
        QTest::newRow("jcall with more") << 20 << QStringLiteral("jcall|x") << QString() << false;
    }
    void callNudges() {
        QFETCH(qint32, type);
        QFETCH(QString, payload);
        QFETCH(QString, callFlag);
        QFETCH(bool, polls);
        test::FakeOperatorServer server;
        QVERIFY(server.isListening());
        App app(QStringLiteral("me"));
        app.s.activityurl = server.baseUrl();
        makeMainRequestSlots(app.s);
        app.s.injjcall = callFlag == QLatin1String("injjcall");
        app.s.invcall = callFlag == QLatin1String("invcall");
        app.s.incall = callFlag == QLatin1String("incall");
        FakePeer probe;
        FakePeer barrier;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, probe.portText()));
        addBarrier(app, barrier);

        probe.send(type, QStringLiteral("ann|") + payload, app.port());
        settle(app, barrier);

        if (!polls) {
            // A request may have left and not yet reached the server, so a request count of 0
            // would not settle the matter alone. The number is drawn when the poll starts and
            // shows it at once.
            QCOMPARE(app.s.arnum, QStringLiteral("")); // no poll drew a number
            QCOMPARE(server.requestCount(), 0);
            return;
        }
        QTRY_COMPARE(server.requestsTo(QStringLiteral("activity.php")).size(), 1);
        QCOMPARE(server.requestsTo(QStringLiteral("activity.php"))
                     .first()
                     .formValue(QStringLiteral("u")),
                 QStringLiteral("me"));
        // Looks at all requests together, so a nudge that also called some other script would fail
        // here.
        QCOMPARE(server.requestCount(), 1);
    }

    // However many nudges a contact sends, the app polls at most once in two seconds.
    void aStormOfNudgesPollsOnce() {
        test::FakeOperatorServer server;
        App app(QStringLiteral("me"));
        test::CountingNetwork network;
        // Counts requests on the app's side, which is why the checks below can read the number
        // straight after settle() without waiting for the server.
        app.fake.bundle.network = &network;
        app.s.activityurl = server.baseUrl();
        makeMainRequestSlots(app.s);
        FakePeer ann;
        FakePeer barrier;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, ann.portText()));
        addBarrier(app, barrier);
        // Settling after each nudge makes the app handle it at the present fake time. If the
        // datagrams were left queued while the clock moved on, they would all be handled at the
        // last time and the limits would not be tested.
        const auto nudge = [&](qint32 type, const QString& payload) {
            ann.send(type, QStringLiteral("ann|") + payload, app.port());
            settle(app, barrier);
        };
        const QString script = QStringLiteral("activity.php");

        // The first nudge polls at 0 ms and the loop ends at 50 x 20 = 1000 ms. The 999 added
        // later gives 1999, still within the two seconds, and 1 more gives 2000, where the next
        // poll is due.
        for (int i = 0; i < 50; ++i) {
            nudge(peertype::VoiceCallNudge, QStringLiteral("jcall"));
            app.fake.clock.advance(20);
        }
        QCOMPARE(network.count(script), 1);
        // A video-call nudge shares the window.
        nudge(peertype::VideoCallNudge, QStringLiteral("vcall"));
        QCOMPARE(network.count(script), 1);
        app.fake.clock.advance(999); // 1999 ms after the poll
        nudge(peertype::VoiceCallNudge, QStringLiteral("jcall"));
        QCOMPARE(network.count(script), 1);
        app.fake.clock.advance(1);
        nudge(peertype::VoiceCallNudge, QStringLiteral("jcall"));
        QCOMPARE(network.count(script), 2);
        // The second poll has started a new window, so a nudge at the same instant is held back
        // again.
        nudge(peertype::VoiceCallNudge, QStringLiteral("jcall"));
        QCOMPARE(network.count(script), 2);
    }

    // Login notices and pings from a contact, however many: one presence poll, one pong, in
    // each two seconds; another contact's ping in that time is still answered.
    void aStormOfNoticesAndPingsIsAnsweredOnce() {
        test::FakeOperatorServer server;
        App app(QStringLiteral("me"));
        test::CountingNetwork network;
        app.fake.bundle.network = &network;
        app.s.statusurl = server.baseUrl();
        makeContactSlots(app.s);
        FakePeer ann;
        FakePeer bob;
        FakePeer barrier;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, ann.portText()));
        app.s.dpclistControl.append(
            contact(QStringLiteral("bob"), QStringLiteral("5341"), kLoopback, bob.portText()));
        const QString script = QStringLiteral("contactstatusxml.php");

        // Round i is sent at i x 39 ms, so the last goes out at 49 x 39 = 1911 and the clock
        // stands at 1950 after the loop. Adding 50 later brings it to exactly 2000, the first
        // moment at which both are due again.
        for (int i = 0; i < 50; ++i) {
            ann.send(peertype::LoginNotice, QStringLiteral("ann|update"), app.port());
            ann.send(peertype::Ping, status(QStringLiteral("ann")), app.port());
            settle(app, barrier);
            app.fake.clock.advance(39); // 50 of each within 1951 ms
        }
        QCOMPARE(network.count(script), 1);
        QCOMPARE(ann.collect(), 1);
        QCOMPARE(ann.received().first().type, peertype::Pong);
        // Sent at 1950 ms, inside ann's window. A limit shared by all senders would leave bob
        // without a pong.
        bob.send(peertype::Ping, status(QStringLiteral("bob")), app.port());
        QTRY_VERIFY(bob.hasPending());
        QCOMPARE(bob.collect(), 1);

        app.fake.clock.advance(50); // two seconds after the first of each
        ann.send(peertype::LoginNotice, QStringLiteral("ann|update"), app.port());
        ann.send(peertype::Ping, status(QStringLiteral("ann")), app.port());
        settle(app, barrier);
        QCOMPARE(network.count(script), 2);
        QCOMPARE(ann.collect(), 1);
    }

    void locationRequestNamesTheReceiver() {
        App app(QStringLiteral("me"));
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, QStringLiteral("9")));
        // Calls the handler directly, without a datagram or a wait. Address and port are given as
        // those in ann's row, so the message passes as hers.
        processReceived(app.s, peertype::LocationRequest, QStringLiteral("ann|locationrequest"),
                        kLoopback, 9);
        QCOMPARE(app.s.sharelocationwuser, QStringLiteral("ann"));
        // Cleared so that the next check shows the Location message setting the name by itself,
        // and not a value left from the request.
        app.s.sharelocationwuser = QString();
        processReceived(app.s, peertype::Location, QStringLiteral("ann|0"), kLoopback, 9);
        QCOMPARE(app.s.sharelocationwuser, QStringLiteral("ann"));
        // "0" with no longitude is no position: no prompt.
        QCOMPARE(app.fake.alerts.shown.size(), 0);
    }

    void sharedLocationIsOffered() {
        App app(QStringLiteral("me"));
        FakePeer probe;
        FakePeer barrier;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, probe.portText()));
        addBarrier(app, barrier);
        probe.send(peertype::Location, QStringLiteral("ann|50.08|14.42"), app.port());
        settle(app, barrier);
        QCOMPARE(app.fake.alerts.shown.size(), 1);
        QCOMPARE(app.fake.alerts.shown.at(0).alert.text,
                 QStringLiteral("Open shared location of ann?"));
        QCOMPARE(app.fake.alerts.shown.at(0).alert.title, QStringLiteral("Shared Location"));
        // The position is kept as the text that arrived and is not turned into a number and back.
        QCOMPARE(app.s.sharelocationlat, QStringLiteral("50.08"));
        QCOMPARE(app.s.sharelocationlong, QStringLiteral("14.42"));
    }

    void garbageIsSurvived() {
        App app(QStringLiteral("me"));
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, QStringLiteral("9")));
        // A chat text that happens to decipher waits in ann's log while bob's chat is open.
        app.s.wuser = QStringLiteral("bob");
        app.s.IMTab->show();
        auto* rng = QRandomGenerator::global();
        for (int i = 0; i < 3000; ++i) {
            // Lengths run from 0 to 39 bytes, so datagrams too short to hold a type are among
            // them.
            QByteArray bytes(int(rng->bounded(40)), Qt::Uninitialized);
            for (char& c : bytes)
                c = char(rng->bounded(256));
            // Pure noise would almost always fail at the sender's name. Every odd round with at
            // least four bytes therefore gets a type from 0 to 99 and "ann|" behind it, which
            // takes the random rest past the sender check and into the handlers.
            if (i % 2 && bytes.size() >= 4) {
                bytes[0] = bytes[1] = bytes[2] = 0;
                bytes[3] = char(rng->bounded(100));
                bytes.insert(4, "ann|");
            }
            // Comes in from ann's recorded address, so that the source check does not stop the
            // prepared datagrams before they reach a handler.
            dataReceived(app.s, bytes, kLoopback, 9);
        }
        QCOMPARE(app.s.pending.names(), QStringList());
        // Whatever the pings said, the contact stays where the server put it.
        QCOMPARE(app.contact(QStringLiteral("ann")).str(contactfield::EXIP), kLoopback);
        // No message may add or remove a contact. The list can be counted here because settle() is
        // not used in this test.
        QCOMPARE(app.s.dpclistControl.length(), 1);
    }

    // Two app states on loopback: a keepalive is answered and both sides learn the other is direct.
    void twoAppsFindEachOther() {
        App ann(QStringLiteral("ann"));
        App bob(QStringLiteral("bob"));
        // Both sockets must be bound before the rows are written, since each row holds the other
        // app's port.
        QVERIFY(ann.port() && bob.port());
        // Each knows the other through the server only, heard from a while ago.
        ann.s.dpclistControl.append(
            contact(QStringLiteral("bob"), QStringLiteral("5341"), kLoopback,
                    QString::number(bob.port()), QStringLiteral(""), QStringLiteral(""),
                    QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("S")));
        bob.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback,
                    QString::number(ann.port()), QStringLiteral(""), QStringLiteral(""),
                    QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("S")));
        // Only ann starts. Her row for bob is 100 - 90 = 10 ticks old and therefore fresh, so he
        // is pinged even though he is marked "S". Bob learns that ann is direct from her ping, and
        // ann learns it about bob from his pong.
        keepalive(ann.s);
        for (App* app : {&ann, &bob}) {
            const QString other = app == &ann ? QStringLiteral("bob") : QStringLiteral("ann");
            QTRY_COMPARE(app->contact(other).str(contactfield::KAType), QStringLiteral("P"));
            // Up from 90 to the current tick on both sides, so a ping as well as a pong counts as
            // having been heard from.
            QCOMPARE(app->contact(other).str(contactfield::KACounter), QStringLiteral("100"));
            QCOMPARE(app->contact(other).str(contactfield::EXIP), kLoopback);
            QCOMPARE(app->contact(other).str(contactfield::EXPORT),
                     QString::number((app == &ann ? bob : ann).port()));
        }
    }

    void keepaliveChoosesWhomToPing() {
        App app(QStringLiteral("me"));
        // With the tick at 1000 a row heard at 961 is 39 ticks old and still fresh, while one
        // heard at 960 is 40 ticks old and stale. The heard values below are picked around this
        // limit.
        app.s.blinkercounter = 1000;
        FakePeer fresh39, stale40, staleServer, staleOffline, old, lan, emptyHeard;
        auto& list = app.s.dpclistControl;
        list.append(contact(QStringLiteral("fresh"), QStringLiteral("4900"), kLoopback,
                            fresh39.portText(), QStringLiteral(""), QStringLiteral(""),
                            QStringLiteral("1"), QStringLiteral("961")));
        list.append(contact(QStringLiteral("stale"), QStringLiteral("5341"), kLoopback,
                            stale40.portText(), QStringLiteral(""), QStringLiteral(""),
                            QStringLiteral("2"), QStringLiteral("960")));
        // Just as stale, but already marked "S": it is not pinged, and its KACounter is not
        // renewed either.
        list.append(contact(QStringLiteral("viaserver"), QStringLiteral("5341"), kLoopback,
                            staleServer.portText(), QStringLiteral(""), QStringLiteral(""),
                            QStringLiteral("1"), QStringLiteral("900"), QStringLiteral("S")));
        list.append(contact(QStringLiteral("offline"), QStringLiteral("5341"), kLoopback,
                            staleOffline.portText(), QStringLiteral(""), QStringLiteral(""),
                            QStringLiteral("0"), QStringLiteral("900")));
        // Heard at the default 100, so 900 ticks old. Being below version 4900, it is passed over
        // entirely: no ping, and no move to the server, which the list of "S" rows below confirms.
        list.append(
            contact(QStringLiteral("old"), QStringLiteral("4899"), kLoopback, old.portText()));
        // Has our public address, so the ping must go to INIP and INPORT. EXPORT is "9", so a ping
        // sent to the other side would be missed by this peer.
        list.append(contact(QStringLiteral("lan"), QStringLiteral("5341"), kOwnPublic,
                            QStringLiteral("9"), kLoopback, lan.portText(), QStringLiteral("1"),
                            QStringLiteral("999")));
        // An empty KACounter is treated as stale, not as just heard.
        list.append(contact(QStringLiteral("noheard"), QStringLiteral("5341"), kLoopback,
                            emptyHeard.portText(), QStringLiteral(""), QStringLiteral(""),
                            QStringLiteral("1"), QStringLiteral("")));
        // This row and the next are fresh and online but have no address that could be used. The
        // pass must get over them and leave their transport as "P".
        list.append(contact(QStringLiteral("zeroaddr"), QStringLiteral("5341"),
                            QStringLiteral("0.0.0.0"), QStringLiteral("9"), QStringLiteral(""),
                            QStringLiteral(""), QStringLiteral("1"), QStringLiteral("999")));
        list.append(contact(QStringLiteral("noaddr"), QStringLiteral("5341"), QStringLiteral(""),
                            QStringLiteral("9"), QStringLiteral(""), QStringLiteral(""),
                            QStringLiteral("1"), QStringLiteral("999")));

        keepalive(app.s);

        // Two pings each to the fresh ones; the datagrams are already in the loopback queues.
        for (FakePeer* p : {&fresh39, &lan}) {
            QCOMPARE(p->collect(), 2);
            for (const auto& d : p->received()) {
                QCOMPARE(d.type, peertype::Ping);
                QCOMPARE(d.text, QStringLiteral("me|1|5341|T"));
            }
        }
        for (FakePeer* p : {&stale40, &staleServer, &staleOffline, &old, &emptyHeard})
            QCOMPARE(p->collect(), 0);

        // Stale, online and direct: moved to the server with its recorded status, and pinged
        // again from now on; the others keep their transport.
        QStringList throughServer;
        for (const Record& r : app.s.dpclistControl.rows()) {
            if (r.str(contactfield::KAType) == QLatin1String("S"))
                throughServer << r.str(contactfield::RUserName);
        }
        // The names come in list order. offline, old, zeroaddr and noaddr are absent because they
        // kept "P".
        QCOMPARE(throughServer, (QStringList{QStringLiteral("stale"), QStringLiteral("viaserver"),
                                             QStringLiteral("noheard")}));
        for (const char* user : {"stale", "noheard"}) {
            const Record r = app.contact(QString::fromLatin1(user));
            // Moving a contact to the server also stamps it with the current tick. That makes it
            // fresh again, so later passes ping it and can discover that it is reachable directly.
            QCOMPARE(r.str(contactfield::KACounter), QStringLiteral("1000"));
            QCOMPARE(r.str(contactfield::Status),
                     user == QByteArray("stale") ? QStringLiteral("2") : QStringLiteral("1"));
        }
    }

    // The main loop's clocks drive it: a keepalive every 20 s, fresh within 40 ticks.
    void keepaliveTiming() {
        App app(QStringLiteral("me"));
        // These peers do not reply, so the heard values 0 and 1 change through the keepalive
        // passes alone and the ages below can be reckoned exactly.
        FakePeer ann, bob;
        app.s.blinkercounter = 0;
        app.s.activityint = 1000000; // no activity polls in this test
        app.s.dpclistControl.append(contact(
            QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, ann.portText(),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral("1"), QStringLiteral("0")));
        app.s.dpclistControl.append(contact(
            QStringLiteral("bob"), QStringLiteral("5341"), kLoopback, bob.portText(),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral("1"), QStringLiteral("1")));
        startBlinker(app.s); // first, so a tick due with a frame runs before it
        startFrameScheduler(app.s);

        // A pass is due at 20000 ms, so one millisecond earlier nothing may have gone out. Ticks
        // come once a second: at tick 20 ann is 20 and bob 19 ticks old, and both are pinged
        // twice.
        app.fake.clock.advance(19999);
        QCOMPARE(ann.collect() + bob.collect(), 0);
        app.fake.clock.advance(1);
        QCOMPARE(app.s.blinkercounter, 20);
        QCOMPARE(ann.collect(), 2);
        QCOMPARE(bob.collect(), 2);

        // Tick 40: ann was heard 40 ticks ago and goes to the server, bob (39) is pinged.
        app.fake.clock.advance(20000);
        QCOMPARE(app.s.blinkercounter, 40);
        QCOMPARE(ann.collect(), 0);
        QCOMPARE(bob.collect(), 2);
        QCOMPARE(app.contact(QStringLiteral("ann")).str(contactfield::KAType), QStringLiteral("S"));
        QCOMPARE(app.contact(QStringLiteral("ann")).str(contactfield::KACounter),
                 QStringLiteral("40"));
        QCOMPARE(app.contact(QStringLiteral("bob")).str(contactfield::KAType), QStringLiteral("P"));
        // Through the server and fresh again: pinged at the next pass, not moved again.
        app.fake.clock.advance(20000);
        // At tick 60 ann is 60 - 40 = 20 ticks old, counted from the stamp she got when she was
        // moved.
        QCOMPARE(ann.collect(), 2);
    }

    void keepaliveNeedsServerAndSocket() {
        App app(QStringLiteral("me"));
        FakePeer peer;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, peer.portText()));
        app.s.netconnected = false;
        keepalive(app.s);
        sendloginupdatemsg(app.s);
        sendsettoservermsg(app.s);
        QCOMPARE(peer.collect(), 0);
        app.s.netconnected = true;
        datagramSocketClose(app.s);
        // With the socket closed, keepalive() neither sends nor opens a new one. This differs from
        // sendMessage(), which binds when it finds none (see sendBindsAnUnboundSocket), so the
        // check has to come before the sending.
        keepalive(app.s);
        QCOMPARE(peer.collect(), 0);
        QVERIFY(!datagramSocketBound(app.s));
        QVERIFY(app.s.pending.calls().isEmpty());
    }

    // Logging out: the status "0" goes out twice to each fresh direct contact.
    void statusZeroPings() {
        App app(QStringLiteral("me"));
        FakePeer peer;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, peer.portText()));
        // The user's own status is the second field of a ping, so peers learn of the change from
        // the ordinary keepalive and need no special message.
        app.s.ustatus = QStringLiteral("0");
        keepalive(app.s);
        QCOMPARE(peer.collect(), 2);
        QCOMPARE(peer.received().first().text, QStringLiteral("me|0|5341|T"));
    }

    // The status "0" pings go out before the logout request leaves, under the user's name.
    void logoutTellsPeersFirst() {
        test::FakeOperatorServer server;
        QVERIFY(server.isListening());
        App app(QStringLiteral("me"));
        app.s.homeurls = server.baseUrl();
        makeMainRequestSlots(app.s);
        FakePeer ann, old;
        app.s.dpclistControl.append(
            contact(QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, ann.portText()));
        app.s.dpclistControl.append(
            contact(QStringLiteral("old"), QStringLiteral("4899"), kLoopback, old.portText()));
        // Stays at -1 if the logout request does not arrive, which keeps that case apart from a
        // request that came before any ping, where it would be 0.
        int pingsBeforeRequest = -1;
        // Runs at the moment the server receives the request and counts what is waiting in ann's
        // socket by then. Counting after the test's own wait would not show which of the two came
        // first.
        connect(&server, &test::FakeOperatorServer::requestReceived, this, [&](int index) {
            if (server.requests().at(index).path.endsWith(QLatin1String("clientlogout.php")))
                pingsBeforeRequest = ann.collect();
        });

        logout(app.s, false);

        QTRY_COMPARE(server.requestsTo(QStringLiteral("clientlogout.php")).size(), 1);
        QCOMPARE(pingsBeforeRequest, 2);
        // The test leaves ustatus alone, so the "0" in these texts is logout()'s own doing.
        for (const auto& d : ann.received()) {
            QCOMPARE(d.type, peertype::Ping);
            QCOMPARE(d.text, QStringLiteral("me|0|5341|T"));
        }
        QCOMPARE(old.collect(), 0);
        // Logging out leaves the socket open.
        QVERIFY(datagramSocketBound(app.s));
    }

    void noticesByVersion_data() {
        QTest::addColumn<bool>("login");
        QTest::addColumn<qint32>("type");
        // Each notice has a lowest version: 5092 for the login notice and 5289 for the request to
        // use the server. The versions stand just below and on these limits, with one far above.
        QTest::addColumn<QList<bool>>("reached"); // for versions 5091, 5092, 5288, 5289, 7000
        QTest::newRow("login notice")
            << true << peertype::LoginNotice << QList<bool>{false, true, true, true, true};
        QTest::newRow("use the server")
            << false << peertype::UseServer << QList<bool>{false, false, false, true, true};
    }
    void noticesByVersion() {
        QFETCH(bool, login);
        QFETCH(qint32, type);
        QFETCH(QList<bool>, reached);
        App app(QStringLiteral("me"));
        const QStringList versions{QStringLiteral("5091"), QStringLiteral("5092"),
                                   QStringLiteral("5288"), QStringLiteral("5289"),
                                   QStringLiteral("7000")};
        // Held through pointers, so a peer stays in place while the vector grows.
        std::vector<std::unique_ptr<FakePeer>> peers;
        for (const QString& v : versions) {
            peers.push_back(std::make_unique<FakePeer>());
            app.s.dpclistControl.append(
                contact(QStringLiteral("u") + v, v, kLoopback, peers.back()->portText()));
        }
        FakePeer staleOne;
        // Heard at 60 with the tick at 100 makes 40 ticks, the same limit as for keepalive(). Its
        // version is high enough for both notices, so age is the one thing that keeps it out.
        app.s.dpclistControl.append(contact(
            QStringLiteral("stale"), QStringLiteral("7000"), kLoopback, staleOne.portText(),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral("1"), QStringLiteral("60")));
        login ? sendloginupdatemsg(app.s) : sendsettoservermsg(app.s);
        for (int i = 0; i < versions.size(); ++i) {
            // A notice is sent once, while a keepalive ping goes out twice.
            QCOMPARE(peers[i]->collect(), reached[i] ? 1 : 0);
            if (reached[i]) {
                QCOMPARE(peers[i]->received().first().type, type);
                QCOMPARE(peers[i]->received().first().text, QStringLiteral("me|update"));
            }
        }
        QCOMPARE(staleOne.collect(), 0);
    }

    void bindsOnlyWhileLoggedIn() {
        // Builds the state by hand because App's constructor logs in and binds, and this test
        // needs the time before that.
        FakePlatform fake;
        AppState s(fake.platform());
        quint16 port = 0;
        {
            // Lets the system find a free port. The inner scope closes the probe again, so that
            // the app can bind the same number afterwards.
            QUdpSocket probe;
            QVERIFY(probe.bind(QHostAddress::AnyIPv4, 0));
            port = probe.localPort();
        }
        s.localPort = port;
        startudpsocket(s);
        QVERIFY(!datagramSocketBound(s));
        // Sending while logged out binds nothing either, and fails quietly.
        sendMessage(s, peertype::Ping, QStringLiteral("me|1|5341|T"), kLoopback, 9);
        QVERIFY(!datagramSocketBound(s));

        s.loggedin = true;
        startudpsocket(s);
        QVERIFY(datagramSocketBound(s));
        QCOMPARE(s.datagramSocket->localPort(), port);
        QCOMPARE(s.datagramSocket->localAddress(), QHostAddress(QHostAddress::AnyIPv4));

        // Taken by someone else: left unbound, and bound on the same port once it is free.
        datagramSocketClose(s);
        QVERIFY(!datagramSocketBound(s));
        auto squatter = std::make_unique<QUdpSocket>();
        QVERIFY(squatter->bind(QHostAddress::AnyIPv4, port));
        // The failed attempt must leave localPort as it is. The retry below is then able to get
        // the same port, the one that contacts may already have on record.
        startudpsocket(s);
        QVERIFY(!datagramSocketBound(s));
        squatter.reset();
        startudpsocket(s);
        QVERIFY(datagramSocketBound(s));
        QCOMPARE(s.datagramSocket->localPort(), port);
    }

    void sendBindsAnUnboundSocket() {
        App app(QStringLiteral("me"));
        FakePeer peer;
        datagramSocketClose(app.s);
        QVERIFY(!datagramSocketBound(app.s));
        // App is logged in, so sending opens the missing socket and the text still goes out. The
        // logged-out case, where it stays closed, is in bindsOnlyWhileLoggedIn.
        sendMessage(app.s, 12, QStringLiteral("me|secret text"), kLoopback, peer.port());
        QVERIFY(datagramSocketBound(app.s));
        QCOMPARE(peer.collect(), 1);
        QCOMPARE(peer.received().first().bytes,
                 encodePeerDatagram(12, QStringLiteral("me|secret text")));
        // The state keeps the bytes of the datagram it sent last.
        QCOMPARE(app.s.data, peer.received().first().bytes);
        // Bad destinations are lost without complaint.
        sendMessage(app.s, 12, QStringLiteral("me|x"), QStringLiteral(""), peer.port());
        sendMessage(app.s, 12, QStringLiteral("me|x"), QStringLiteral("not an address"),
                    peer.port());
        // Port 0 is no destination, and 70000 in the next call is beyond 65535, the highest port
        // UDP has.
        sendMessage(app.s, 12, QStringLiteral("me|x"), kLoopback, 0);
        sendMessage(app.s, 12, QStringLiteral("me|x"), kLoopback, 70000);
        QCOMPARE(peer.collect(), 0);
    }

    // Two steps follow once the app leaves the front: the notice to use the server at 10 s and the
    // closing of the socket at 11 s. The return times fall before the first, between the two, and
    // after both.
    void goingBehind_data() {
        QTest::addColumn<int>("backAfterMs"); // 0: stays behind
        QTest::addColumn<bool>("noticeSent");
        QTest::addColumn<bool>("closed");
        QTest::newRow("back after 5 s") << 5000 << false << false;
        QTest::newRow("back after 10.5 s") << 10500 << true << false;
        QTest::newRow("back after 12 s") << 12000 << true << true;
        QTest::newRow("stays behind") << 0 << true << true;
    }
    void goingBehind() {
        QFETCH(int, backAfterMs);
        QFETCH(bool, noticeSent);
        QFETCH(bool, closed);
        App app(QStringLiteral("me"));
        FakePeer peer;
        app.s.dpclistControl.append(contact(
            QStringLiteral("ann"), QStringLiteral("5341"), kLoopback, peer.portText(),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral("1"), QStringLiteral("90")));
        handleDeactivate(app.s);

        if (backAfterMs == 0) {
            // Stops one millisecond short of each step and then takes the last one, so a step that
            // comes early fails as well as one that comes late.
            app.fake.clock.advance(9999);
            QCOMPARE(peer.collect(), 0);
            app.fake.clock.advance(1);
            QCOMPARE(peer.collect(), 1);
            QCOMPARE(peer.received().first().type, peertype::UseServer);
            QCOMPARE(peer.received().first().text, QStringLiteral("me|update"));
            QVERIFY(datagramSocketBound(app.s));
            // The notice tells the contacts, but our own rows stay direct until the socket really
            // closes one second later.
            QCOMPARE(app.contact(QStringLiteral("ann")).str(contactfield::KAType),
                     QStringLiteral("P"));
            app.fake.clock.advance(999);
            QVERIFY(datagramSocketBound(app.s));
            app.fake.clock.advance(1);
            QVERIFY(!datagramSocketBound(app.s));
            QCOMPARE(app.contact(QStringLiteral("ann")).str(contactfield::KAType),
                     QStringLiteral("S"));
            // A further minute with nothing pending shows that the two steps do not repeat.
            app.fake.clock.advance(60000);
            QVERIFY(app.s.pending.calls().isEmpty());
            return;
        }

        app.fake.clock.advance(backAfterMs);
        QCOMPARE(peer.collect(), noticeSent ? 1 : 0);
        QCOMPARE(datagramSocketBound(app.s), !closed);
        // A tick that differs from the recorded 90, so a row stamped on reopening can be told from
        // one left alone.
        app.s.blinkercounter = 112;
        // Offline, so the return's activity poll binds nothing and the reopening is ours.
        app.s.netconnected = false;
        handleActivate(app.s);
        app.s.netconnected = true;
        QVERIFY(datagramSocketBound(app.s));
        // Long enough for both steps to have come due. A timer that survived the return would send
        // the notice or close the socket in this minute.
        app.fake.clock.advance(60000);
        QVERIFY(datagramSocketBound(app.s));
        QCOMPARE(peer.collect(), 0);
        // Closing moved every contact to the server; a reopened socket counts every contact as
        // heard now and leaves its transport alone.
        const Record r = app.s.dpclistControl.at(0);
        QCOMPARE(r.str(contactfield::KACounter),
                 closed ? QStringLiteral("112") : QStringLiteral("90"));
        QCOMPARE(r.str(contactfield::KAType), closed ? QStringLiteral("S") : QStringLiteral("P"));

        // The reopened socket works: a keepalive reaches the contact again.
        keepalive(app.s);
        QCOMPARE(peer.collect(), 2);
    }

    void goingBehindWithoutSocketArmsNothing() {
        App app(QStringLiteral("me"));
        datagramSocketClose(app.s);
        handleDeactivate(app.s);
        // 0 stands for no timer. With no socket there is nothing to close and no one to notify,
        // but coming back to the front still opens one.
        QCOMPARE(app.s.sockettimer, 0u);
        handleActivate(app.s);
        QVERIFY(datagramSocketBound(app.s));
    }
};

// Supplies main() with an application object, which the sockets need for their events. The moc
// file is included below because the class with Q_OBJECT is defined in a .cpp and not in a header.
QTEST_MAIN(PeerChannelTest)
#include "peer_channel_test.moc"
