/*
 * Types texts into the chat composer of a fixture app and reads back what leaves it, either as a
 * datagram to a fake peer or as a form post to sendim.php. The version recorded for alice decides
 * the road and the form of the text, so the tables sit on versions where the form changes. Two
 * reader functions undo the encipherment from the receiver's side, and the first slot checks them
 * on fixed payloads before later slots lean on them. Network results come through the event loop
 * and are therefore waited for.
 */
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "link/escape.h"
#include "messaging/chat_log.h"
#include "messaging/chat_send.h"
#include "model/contact_fields.h"
#include "screens/group_post_panel.h"
#include "screens/toast_panel.h"
#include "support/chat_fixture.h"
#include "support/mcrypt_oracle.h"
#include "ui/label.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Root = FileStore::Root;

// Form B as a peer reads it: Base64, then each byte shifted back by a key character, the
// first byte by the last key character.
QString peerFormB(const QString& payload, const QString& key) {
    // Traced for "n50=" under "40417": the bytes are 0x9f and 0x9d. The first takes index (0 + 5 -
    // 1) % 5 = 4, the character '7' (0x37), and gives 0x68, 'h'. The second takes index 0, '4'
    // (0x34), and gives 0x69, 'i'.
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    const QByteArray k = key.toLatin1();
    QString out;
    for (int i = 0; i < bytes.size(); ++i) {
        // An empty key means no shift; without this case the modulo would divide by zero.
        const int shift = k.isEmpty() ? 0 : k.at((i + k.size() - 1) % k.size());
        // Adding 256 keeps the difference from going negative before the modulo, so byte 0x10 less
        // '4' (0x34) is 220 and not -36.
        out.append(QChar((uchar(bytes.at(i)) - shift + 256) % 256));
    }
    return out;
}

// Form R as a peer reads it: a vector and blocks in hex, through libmcrypt, zero fill cut off.
QString peerFormR(const QString& payload, const QString& key) {
    const QByteArray raw = QByteArray::fromHex(payload.toLatin1());
    // The vector takes 32 bytes and the shortest cipher text one block of 32, so anything under 64
    // bytes can't be a message and reads as a null string.
    if (raw.size() < 64)
        return QString();
    QByteArray plain = mcryptRun(false, zeroFilledKey(key.toLatin1()), raw.left(32), raw.mid(32));
    while (plain.endsWith('\0'))
        plain.chop(1);
    return QString::fromLatin1(plain);
}

const QString kText = QStringLiteral("hi \u00e9");      // typed
const QString kSent = QStringLiteral("hi \u00e9 ");     // with its blank
// The accent is one Latin-1 byte, %E9, where UTF-8 escaping would give %C3%A9.
const QString kEscaped = QStringLiteral("hi%20%E9%20"); // escaped by hand

} // namespace

class ChatSendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void peerRulesReadFixedPayloads() {
        // Made outside the app: "hi" under "40417" is 0x9f 0x9d.
        QCOMPARE(peerFormB(QStringLiteral("n50="), QStringLiteral("40417")), QStringLiteral("hi"));
        const QByteArray iv(32, 'v');
        // The same oracle enciphers and deciphers here, so this proves the layout, vector first
        // and zero fill removed, and not the cipher itself.
        const QByteArray cipher = mcryptRun(true, zeroFilledKey("k"), iv, padded("hello"));
        QCOMPARE(peerFormR(QString::fromLatin1((iv + cipher).toHex()), QStringLiteral("k")),
                 QStringLiteral("hello"));
    }

    // The rows stand on both sides of each change: 4915 and 4916, 4917 and 4918, 5039 and 5040,
    // 5043 and 5044. A limit that is off by one therefore fails a row.
    void directRoad_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("form"); // clear, B-account, B-escaped, BK, RK
        QTest::newRow("4900") << "4900"
                              << "clear";
        QTest::newRow("4915") << "4915"
                              << "clear";
        QTest::newRow("4916") << "4916"
                              << "B-plain";
        QTest::newRow("4917") << "4917"
                              << "B-plain";
        QTest::newRow("4918") << "4918"
                              << "B-escaped";
        QTest::newRow("5039") << "5039"
                              << "B-escaped";
        QTest::newRow("5040") << "5040"
                              << "BK";
        QTest::newRow("5043") << "5043"
                              << "BK";
        QTest::newRow("5044") << "5044"
                              << "RK";
        QTest::newRow("5341") << "5341"
                              << "RK";
    }
    void directRoad() {
        QFETCH(QString, version);
        QFETCH(QString, form);
        ChatFixture f;
        f.startPeer();
        f.setAlice(version);
        f.type(kText);
        QTRY_VERIFY(f.peer->hasPending());
        // Collecting fills received(), so it has to come before first() below, and its result
        // shows that one text made one datagram.
        QCOMPARE(f.peer->collect(), 1);
        const FakePeer::Datagram got = f.peer->received().first();
        QVERIFY(got.text.startsWith(QStringLiteral("me|")));
        // Cuts the three characters of "me|" rather than splitting, since a payload in clear could
        // hold a '|' of its own.
        const QString payload = got.text.mid(3);
        // Alice's mirror key: the type, our part (TOS to her), her own key.
        const QString key =
            QString::number(got.type) + ChatFixture::ownTextKey() + ChatFixture::aliceKey();
        if (form == QLatin1String("clear")) {
            QCOMPARE(got.type, 11);
            QCOMPARE(payload, kSent);
        } else if (form == QLatin1String("B-plain")) {
            QCOMPARE(got.type, 11);
            QCOMPARE(peerFormB(payload, ChatFixture::accountId()), kSent);
        } else if (form == QLatin1String("B-escaped")) {
            QCOMPARE(got.type, 11);
            QCOMPARE(peerFormB(payload, ChatFixture::accountId()), kEscaped);
        } else if (form == QLatin1String("BK")) {
            // From 5040 on the type is one of four and goes into the key as decimal digits, so
            // types 12 and 13 give different keys. A reader can build the key only after it has
            // seen the type.
            QVERIFY(got.type >= 11 && got.type <= 14);
            QCOMPARE(peerFormB(payload, key), kEscaped);
        } else {
            QVERIFY(got.type >= 11 && got.type <= 14);
            QCOMPARE(peerFormR(payload, key), kEscaped);
        }
        QCOMPARE(f.s.smcount, 1);
        // That no request comes can't be waited for, so a wrongly sent one gets 50 ms to arrive
        // before the count is read.
        QTest::qWait(50);
        QCOMPARE(f.server.requestCount(), 0);
    }

    // A datagram from alice's address may raise her version but never lower it: a forged pong
    // must not turn the next text to clear or to a weaker form.
    void pongKeepsTheRecordedVersion_data() {
        QTest::addColumn<QString>("claimed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("4900") << "4900"
                              << "5341";
        QTest::newRow("4916") << "4916"
                              << "5341";
        QTest::newRow("5040") << "5040"
                              << "5341";
        QTest::newRow("5044") << "5044"
                              << "5341";
        QTest::newRow("higher") << "5400"
                                << "5400";
    }
    void pongKeepsTheRecordedVersion() {
        QFETCH(QString, claimed);
        QFETCH(QString, kept);
        ChatFixture f;
        f.startPeer();
        // A marker value: the pong copies the counter into alice's KACounter, so seeing 777 there
        // proves it was handled, even where the version stays unchanged.
        f.s.blinkercounter = 777;
        f.peer->send(2, QStringLiteral("alice|1|") + claimed + QStringLiteral("|T"),
                     f.s.datagramSocket->localPort());
        // Looks the row up anew at each call, because QTRY_COMPARE evaluates it again and again
        // until the pong has been handled.
        const auto alice = [&f] {
            return f.s.dpclistControl.at(
                f.s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("alice")));
        };
        // Heard from: the pong was taken.
        QTRY_COMPARE(alice().str(contactfield::KACounter), QStringLiteral("777"));
        QCOMPARE(alice().str(contactfield::SWVer), kept);

        f.type(kText);
        QTRY_VERIFY(f.peer->hasPending());
        QCOMPARE(f.peer->collect(), 1);
        const FakePeer::Datagram got = f.peer->received().first();
        // Both kept versions lie above 5044, so the next text still has to go out in form R.
        QVERIFY(got.type >= 11 && got.type <= 14);
        const QString key =
            QString::number(got.type) + ChatFixture::ownTextKey() + ChatFixture::aliceKey();
        QCOMPARE(peerFormR(got.text.mid(3), key), kEscaped);
    }

    // 4899 is one below the lowest version that gets datagrams, so the text takes the server road
    // although a peer is listening.
    void belowDirectVersionGoesToServer() {
        ChatFixture f;
        f.startPeer();
        f.setAlice(QStringLiteral("4899"));
        f.type(QStringLiteral("hi"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        QVERIFY(!f.peer->hasPending());
    }

    // If the four types are drawn evenly, a given one is absent from 40 texts with a chance of
    // 0.75 to the 40th, about 1 in 100000, so 40 texts are enough to expect all four.
    void everyChatTypeOccurs() {
        ChatFixture f;
        f.startPeer();
        f.setAlice(QStringLiteral("5044"));
        QSet<qint32> types;
        for (int i = 0; i < 40; ++i)
            f.type(QStringLiteral("x"), false);
        // The comma expression collects on every retry before it counts, since the datagrams may
        // arrive bit by bit. The inner parentheses keep its comma from splitting the macro's
        // arguments.
        QTRY_COMPARE((f.peer->collect(), int(f.peer->received().size())), 40);
        for (const FakePeer::Datagram& d : f.peer->received())
            types.insert(d.type);
        QCOMPARE(types, (QSet<qint32>{11, 12, 13, 14}));
    }

    // 5315 is enciphered while 5314 and 5316 are not, so the rule isn't a single lower limit; 7199
    // to 7201 are enciphered again. A media tag, a version that isn't a number and a peer missing
    // from the list go in clear.
    void serverRoad_data() {
        QTest::addColumn<QString>("version"); // "" for a peer not in the list
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enciphered");
        QTest::newRow("5314") << "5314"
                              << "hi" << false;
        QTest::newRow("5315") << "5315"
                              << "hi" << true;
        QTest::newRow("5316") << "5316"
                              << "hi" << false;
        QTest::newRow("7199") << "7199"
                              << "hi" << true;
        QTest::newRow("7200") << "7200"
                              << "hi" << true;
        QTest::newRow("7201") << "7201"
                              << "hi" << true;
        QTest::newRow("media at 7201") << "7201"
                                       << "<pic>http://h/p.jpg</pic>" << false;
        QTest::newRow("not a number") << "v7201"
                                      << "hi" << false;
        QTest::newRow("unknown peer") << ""
                                      << "hi" << false;
    }
    void serverRoad() {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QFETCH(bool, enciphered);
        ChatFixture f;
        // startPeer() isn't called, so even versions far above 4900 post to the server. An empty
        // version clears the whole contact list instead of giving alice an empty one.
        if (version.isEmpty())
            f.s.dpclistControl.clear();
        else
            f.setAlice(version);
        f.type(text);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("sendim.php")).first();
        QStringList names;
        for (const auto& pair : r.form)
            names.append(pair.first);
        QCOMPARE(names, (QStringList{"u", "p", "disp", "lang", "wu", "mtype", "msg"}));
        QCOMPARE(r.formValue("u"), QStringLiteral("me"));
        QCOMPARE(r.formValue("p"), f.s.epwd);
        QCOMPARE(r.formValue("disp"), QStringLiteral("mobi"));
        QCOMPARE(r.formValue("lang"), QStringLiteral("en"));
        QCOMPARE(r.formValue("wu"), QStringLiteral("alice"));
        const QString sent = isChatMediaTag(text) ? text : text + QLatin1Char(' ');
        // The server road has no datagram type, so the message is read with aliceTextKey() alone,
        // with no type in front.
        if (enciphered) {
            QCOMPARE(r.formValue("mtype"), QStringLiteral("TEXTCE"));
            QCOMPARE(peerFormR(r.formValue("msg"), ChatFixture::aliceTextKey()),
                     QStringLiteral("hi%20"));
        } else {
            QCOMPARE(r.formValue("mtype"), QStringLiteral("TEXTSE"));
            QCOMPARE(r.formValue("msg"), sent);
        }
    }

    void textPreparation_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("sent"); // null: nothing sent
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("one blank") << " "
                                   << "  ";
        QTest::newRow("two blanks") << "  "
                                    << "   ";
        QTest::newRow("hi") << "hi"
                            << "hi ";
        QTest::newRow("media tag") << "<vid>http://h/v.mp4</vid>"
                                   << "<vid>http://h/v.mp4</vid>";
    }
    // A text that isn't a media tag gets one blank appended and isn't trimmed, so " " is sent as
    // two blanks. An empty input stops before the blank is added, or it would go out as " ".
    void textPreparation() {
        QFETCH(QString, input);
        QFETCH(QString, sent);
        ChatFixture f;
        f.setAlice(QStringLiteral("5314"));
        f.type(input, false);
        if (sent.isNull()) {
            QTest::qWait(50);
            QCOMPARE(f.server.requestCount(), 0);
            QCOMPARE(f.s.smcount, 0);
            return;
        }
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).first().formValue("msg"), sent);
        // Without a bubble the composer is left alone and nothing is logged.
        QCOMPARE(f.s.IMTab->IMmsg->text(), input);
        QVERIFY(!f.fp.files.exists(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")));
    }

    void sentTextIsOneLogLine() {
        ChatFixture f;
        f.setAlice(QStringLiteral("5314"));
        f.type(QStringLiteral("hi"));
        f.type(QStringLiteral("\u00e9t\u00e9 \u20ac"));
        // A newline stands between lines and not after the last one; a closing newline would give
        // split() a third, empty part.
        const QStringList lines =
            QString::fromUtf8(
                f.fp.files.read(Root::AppStorage, QStringLiteral("Quomar/logs/me/alice.log")))
                .split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // Each group of 64 hex digits is 32 bytes, so two groups are the least: the vector and one
        // block. The anchors also refuse any stray character before or after them.
        const QRegularExpression formR(QStringLiteral("\\A(?:[0-9a-f]{64}){2,}\\z"));
        QVERIFY(formR.match(lines.at(0)).hasMatch());
        QCOMPARE(unescape(peerFormR(lines.at(0), ChatFixture::ownKey())),
                 QStringLiteral("me: (at 5-DEC-25 9:05) hi "));
        // The line was escaped before it was enciphered, which is how the euro sign survives a
        // reader that knows Latin-1 only.
        QCOMPARE(unescape(peerFormR(lines.at(1), ChatFixture::ownKey())),
                 QStringLiteral("me: (at 5-DEC-25 9:05) \u00e9t\u00e9 \u20ac "));
        QCOMPARE(f.s.IMTab->IMmsg->text(), QString());
        QCOMPARE(f.s.imBox.size(), 2);
        // Alice's row keeps the first text as the latest activity: the second came in the same
        // millisecond, so it is not newer.
        const int at = f.s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("alice"));
        QVERIFY(at >= 0);
        const Record alice = f.s.dpclistControl.at(at);
        QCOMPARE(alice.value(contactfield::LastTextText).toString(), QStringLiteral("Me: hi "));
        QCOMPARE(alice.value(contactfield::LastText).toLongLong(), f.fp.clock.nowMs());
    }

    void failedServerTextIsQueued() {
        ChatFixture f;
        f.setAlice(QStringLiteral("5314"));
        f.server.fail(QStringLiteral("sendim.php"), 500);
        f.type(QStringLiteral("hi"));
        QTRY_VERIFY(!f.s.netconnected);
        // The queued text already carries its closing blank, so a later flush must not add
        // another.
        QCOMPARE(f.s.imDMsg, (QList<QueuedChatMessage>{{"alice", "hi "}}));
        QCOMPARE(f.alerts.shown.size(), 0);
    }

    void answeredTextAsksForTheUnreadCount() {
        ChatFixture f;
        f.setAlice(QStringLiteral("5314"));
        ui::show(f.s.IMTab);
        f.type(QStringLiteral("hi"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getimunread.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("getimunread.php")).first().formValue("wu"),
                 QStringLiteral("alice"));
    }

    void offlineTextShowsQueued() {
        ChatFixture f;
        f.s.netconnected = false;
        f.type(QStringLiteral("hi"));
        QCOMPARE(f.s.toastTab->toastTitle->text(), QStringLiteral("message queued"));
        QCOMPARE(f.s.imBox.size(), 1);
        QCOMPARE(f.s.IMTab->IMmsg->text(), QString());
    }

    // The slot carries group posts: their answer and failure queue nothing.
    void groupPostHandlers() {
        ChatFixture f;
        // Which panel is shown decides how the shared handlers read an answer: with the group post
        // panel up they don't treat it as a chat text.
        ui::show(f.s.groupPostTab);
        sendimmsgSuccess(f.s, QStringLiteral("1"));
        QVERIFY(f.alerts.last() != nullptr);
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Post Sent"));
        QCOMPARE(f.alerts.last()->alert.text, QStringLiteral("Post sent to group members."));
        sendimmsgError(f.s, TransportError::Stream);
        QVERIFY(!f.s.netconnected);
        QVERIFY(f.s.imDMsg.isEmpty());
        QCOMPARE(f.alerts.shown.size(), 1);
    }

    void failedServerMediaIsReported() {
        ChatFixture f;
        f.setAlice(QStringLiteral("5314"));
        f.server.fail(QStringLiteral("sendim.php"), 500);
        f.type(QStringLiteral("<pic>http://h/p.jpg</pic>"), false);
        QTRY_VERIFY(!f.s.netconnected);
        // Unlike a text, a failed media tag isn't kept for later, so the user has to be told.
        QVERIFY(f.s.imDMsg.isEmpty());
        QVERIFY(f.alerts.last() != nullptr);
        QCOMPARE(f.alerts.last()->alert.text, f.s.errorloginnetwork);
    }

    void offlineMediaIsRefused() {
        ChatFixture f;
        f.s.netconnected = false;
        f.type(QStringLiteral("<aud>http://h/a.mp3</aud>"), false);
        QVERIFY(f.alerts.last() != nullptr);
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("Error Sending - Not connected to network - Please try again."));
        QVERIFY(f.s.imDMsg.isEmpty());
    }

    void mediaEntryPoints() {
        ChatFixture f;
        sendimfile(f.s);
        takeimmedia(f.s, QStringLiteral("VIDEO"));
        QCOMPARE(f.fp.picker.opened, (QStringList{"image", "camera-video"}));
        QCOMPARE(f.s.maxsendfilesize, 30000000);
        QCOMPARE(f.s.sendfiletype, QStringLiteral("IM"));
        f.s.netconnected = false;
        sendimfile(f.s);
        // Still two: offline, the call stops before it reaches the picker.
        QCOMPARE(f.fp.picker.opened.size(), 2);
        QVERIFY(f.alerts.last()->alert.text.startsWith(
            QStringLiteral("You must be connected to the network to send media.")));
    }
};

QTEST_MAIN(ChatSendTest)
#include "chat_send_test.moc"
