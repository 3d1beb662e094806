/*
 * Runs the client's media connection against a fake server over loopback sockets and compares what
 * each side received. A Client holds the connection and the manual clock it runs on, and its
 * handlers append to lists that the tests look at. The server is set up before connect, and tests
 * of normal traffic wait for ConnectSuccess before they send. To show that something did not
 * happen, a test sends a ping last and waits for its answer, or runs the event loop once more, and
 * only then looks at the lists. Time limits are reached by advancing the clock.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpServer>
#include <QTest>

#include "rtmp/media_connection.h"
#include "support/fake_media_server.h"
#include "support/manual_clock.h"
#include "support/probes.h"

using namespace ozlet;
using namespace ozlet::rtmp;
using amf0::Value;
using ozlet::test::FakeAmfObject;
using ozlet::test::FakeMediaServer;
namespace fakeamf = ozlet::test::fakeamf;
namespace fakertmp = ozlet::test::fakertmp;

// Test data columns use these types, Message inside a list. The macros have to stand at global
// scope, ahead of the first column that needs them.
Q_DECLARE_METATYPE(ozlet::test::FakeMediaServer::CloseAt)
Q_DECLARE_METATYPE(ozlet::test::FakeMediaServer::Tls)
Q_DECLARE_METATYPE(ozlet::test::fakertmp::Message)

using ozlet::test::closedPort;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// 31 and 253 have no common factor, so the bytes repeat only after 253. That is no multiple of
// 128, so swapped or lost chunks change the payload, and the seed tells messages of equal length
// apart.
QByteArray pattern(int size, int seed) {
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 31 + seed) % 253);
    return out;
}

// Chunk stream and message stream are both quint32 and stand side by side, so the compiler accepts
// them in the wrong order.
fakertmp::Message fakeMessage(quint8 type, quint32 csid, quint32 streamId, quint32 timestamp,
                              const QByteArray& payload) {
    fakertmp::Message m;
    m.type = type;
    m.chunkStream = csid;
    m.streamId = streamId;
    m.timestamp = timestamp;
    m.payload = payload;
    return m;
}

const QStringList fiveArgs{QStringLiteral("alice"), QStringLiteral("9f86d081884c7d65"),
                           QStringLiteral("bob"), QStringLiteral("auth.php"),
                           QStringLiteral("authid.php")};

// Turns plain texts into AMF string values, in the same order, since connect takes its extra
// arguments as values.
QList<Value> strings(const QStringList& texts) {
    QList<Value> out;
    for (const auto& t : texts)
        out << Value::string(t);
    return out;
}

// A connection on the manual clock with every handler recording what it got.
struct Client {
    // Declared before nc, which is built with a reference to it; members are destroyed in reverse
    // order, so the clock also outlives the connection.
    ManualClock clock;
    MediaConnection nc{clock};
    QStringList statuses;
    int asyncErrors = 0;
    // One handler call adds to both lists, so messages[i] and messageValues[i] belong together.
    QList<RtmpMessage> messages;
    QList<QList<Value>> messageValues;
    QList<QPair<MediaConnection::StreamEvent, quint32>> events;

    // The handlers keep the address of this object, so a Client has to stay where it was made and
    // must not be copied.
    Client() {
        nc.setStatusHandler([this](const QString& code) { statuses << code; });
        nc.setAsyncErrorHandler([this] { ++asyncErrors; });
        nc.setMessageHandler([this](const RtmpMessage& m, const QList<Value>& values) {
            messages << m;
            messageValues << values;
        });
        nc.setStreamEventHandler([this](MediaConnection::StreamEvent e, quint32 id) {
            events.append({e, id});
        });
    }
};

// Every answer of the client that came before the ping's answer is in by then.
bool settled(FakeMediaServer& server, quint32 mark) {
    return server.pingResponses().contains(mark);
}

// Picks out what the client sent in reply to server calls. Its own connect and calls go under
// other names and are left out.
QList<FakeMediaServer::Command> answers(const FakeMediaServer& server) {
    QList<FakeMediaServer::Command> out;
    for (const auto& c : server.commands()) {
        if (c.name == QLatin1String("_result") || c.name == QLatin1String("_error"))
            out << c;
    }
    return out;
}

} // namespace

class MediaConnectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectSendsAppTcUrlAndArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("five strings") << fiveArgs;
        QTest::newRow("no arguments") << QStringList();
    }
    void connectSendsAppTcUrlAndArguments() {
        QFETCH(QStringList, args);
        FakeMediaServer server;
        Client c;
        c.nc.connect(server.url(), strings(args));
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        QVERIFY(c.nc.isConnected());
        const FakeAmfObject o = server.connectObject();
        QCOMPARE(o.value(QStringLiteral("app")).toString(), QStringLiteral("VideoCall"));
        QCOMPARE(o.value(QStringLiteral("tcUrl")).toString(), server.url());
        // 0 tells the server that the client wants AMF0, the only encoding these tests expect back
        // for commands.
        QCOMPARE(o.value(QStringLiteral("objectEncoding")), QVariant(0.0));
        // Only the presence of these fields is checked, not their values.
        for (const char* field :
             {"flashVer", "fpad", "capabilities", "audioCodecs", "videoCodecs", "videoFunction"})
            QVERIFY2(o.value(QLatin1String(field)).isValid(), field);
        // The server keeps arguments as a list of variants, so the string list is converted before
        // comparing. For the row with no arguments both sides are empty.
        QCOMPARE(server.connectArguments(), QVariant(args).toList());
        // connect is the first command and has transaction 1; callsGetTheirResultsByTransaction
        // relies on the numbers going on from 2.
        QCOMPARE(server.commands().first().transaction, 1.0);
        // Our chunk size is announced first and then used.
        QCOMPARE(server.protocolMessages().first().type, quint8(1));
        // 0x1000 is 4096, the size the server must then be reading with.
        QCOMPARE(server.protocolMessages().first().payload, hex("00001000"));
        QCOMPARE(server.clientChunkSize(), 4096);
        // C0 and C1: version 3, the time, four zero bytes; C2 echoes S1.
        QCOMPARE(server.c0c1().size(), 1537);
        QCOMPARE(server.c0c1().at(0), char(3));
        // Byte 0 is C0 and bytes 1 to 4 are the time, so the four zero bytes begin at 5.
        QCOMPARE(server.c0c1().mid(5, 4), hex("00000000"));
        QCOMPARE(server.c2(), server.s1());
        QVERIFY(!server.readFailed());
    }

    void rejected() {
        FakeMediaServer server;
        server.setAnswer(FakeMediaServer::Answer::Reject);
        Client c;
        c.nc.connect(server.url(), strings(fiveArgs));
        QTRY_COMPARE(c.statuses, QStringList{ConnectRejected});
        QTRY_VERIFY(server.clientGone());
        // Looked at again once the socket is gone: the end of a refused connection is not reported
        // as Closed or Failed on top of Rejected.
        QCOMPARE(c.statuses, QStringList{ConnectRejected});
        QVERIFY(!c.nc.isConnected());
    }

    // The first row fails at the socket, the other three already because of the address. All have
    // to look the same to the caller: one ConnectFailed, reported later.
    void connectFails_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("closed port")
            << QStringLiteral("rtmp://127.0.0.1:%1/VideoCall").arg(closedPort());
        QTest::newRow("not rtmp") << QStringLiteral("http://127.0.0.1/VideoCall");
        QTest::newRow("no application") << QStringLiteral("rtmp://127.0.0.1:1/");
        QTest::newRow("empty") << QString();
    }
    void connectFails() {
        QFETCH(QString, url);
        Client c;
        c.nc.connect(url);
        QVERIFY(c.statuses.isEmpty()); // never from inside connect
        QTRY_COMPARE(c.statuses, QStringList{ConnectFailed});
        // No time limit may stay behind on the clock, or it could fire after the failure was
        // reported.
        QCOMPARE(c.clock.activeCount(), 0);
    }

    void noAnswerFailsAtTwentySeconds_data() {
        QTest::addColumn<bool>("holdHandshake");
        QTest::newRow("handshake held") << true;
        QTest::newRow("connect not answered") << false;
    }
    // One limit of 20 seconds covers the handshake and the wait for the answer. The clock stands
    // still until advanced, so both rows count from the call to connect.
    void noAnswerFailsAtTwentySeconds() {
        QFETCH(bool, holdHandshake);
        FakeMediaServer server;
        server.setHoldHandshake(holdHandshake);
        server.setAnswer(FakeMediaServer::Answer::Silent);
        Client c;
        c.nc.connect(server.url());
        // The client has to have reached the phase under test before time moves on, otherwise both
        // rows could end up testing a connection that has not got that far.
        if (holdHandshake)
            QTRY_VERIFY(!server.c0c1().isEmpty());
        else
            QTRY_VERIFY(server.connectSeen());
        // 19999 ms must not be enough, and the one further millisecond must be, which pins the
        // limit to exactly 20000.
        c.clock.advance(19999);
        QCoreApplication::processEvents();
        QVERIFY(c.statuses.isEmpty());
        c.clock.advance(1);
        QCOMPARE(c.statuses, QStringList{ConnectFailed});
        QTRY_VERIFY(server.clientGone());
        // Far beyond the limit nothing more may be reported, neither by a second timer nor for the
        // closed socket.
        c.clock.advance(60000);
        QCOMPARE(c.statuses, QStringList{ConnectFailed});
    }

    void serverClosesAnywhere_data() {
        QTest::addColumn<FakeMediaServer::CloseAt>("at");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("on C0 and C1")
            << FakeMediaServer::CloseAt::OnC0C1 << QStringList{ConnectFailed};
        QTest::newRow("after S1, before S2")
            << FakeMediaServer::CloseAt::AfterS1 << QStringList{ConnectFailed};
        QTest::newRow("before the answer")
            << FakeMediaServer::CloseAt::OnConnect << QStringList{ConnectFailed};
        // Only here has the client been told of a success, so only here does the end count as
        // Closed and not as Failed.
        QTest::newRow("after the answer")
            << FakeMediaServer::CloseAt::AfterAnswer << QStringList{ConnectSuccess, ConnectClosed};
    }
    void serverClosesAnywhere() {
        QFETCH(FakeMediaServer::CloseAt, at);
        QFETCH(QStringList, statuses);
        FakeMediaServer server;
        server.setCloseAt(at);
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, statuses);
        QCoreApplication::processEvents();
        // Goes past the 20-second limit, to show that the timer of a connection which has already
        // ended does not report a second failure.
        c.clock.advance(30000);
        QCOMPARE(c.statuses, statuses);
        QVERIFY(!c.nc.isConnected());
    }

    void anotherVersionFails() {
        FakeMediaServer server;
        // The server answers with version 6 where the client expects 3. The client has to stop
        // there and not send its connect command.
        server.setVersion(6);
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectFailed});
        QVERIFY(!server.connectSeen());
    }

    void closedOnceAfterSuccess() {
        FakeMediaServer server;
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // The server's own word that it closes does not make a second report.
        server.sendCommand(QStringLiteral("onStatus"), 0,
                           {fakeamf::object({{QStringLiteral("level"), QStringLiteral("status")},
                                             {QStringLiteral("code"), ConnectClosed}})});
        server.closeClient();
        QTRY_COMPARE(c.statuses, (QStringList{ConnectSuccess, ConnectClosed}));
        QCoreApplication::processEvents();
        QCOMPARE(c.statuses, (QStringList{ConnectSuccess, ConnectClosed}));
        // After the end, call returns false, so the caller learns that nothing was sent.
        QVERIFY(!c.nc.call(QStringLiteral("late"), {}));
    }

    void ownCloseAndReconnectReportNothing() {
        FakeMediaServer first, second;
        Client c;
        c.nc.connect(first.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // A second connect on a live connection drops the first one without a report: the list
        // shows two successes and no Closed between them.
        c.nc.connect(second.url());
        QTRY_VERIFY(first.clientGone());
        QTRY_COMPARE(c.statuses, (QStringList{ConnectSuccess, ConnectSuccess}));
        // close() is the owner's own wish, so it adds no status either, even after the server has
        // seen the socket go.
        c.nc.close();
        QTRY_VERIFY(second.clientGone());
        QCoreApplication::processEvents();
        QCOMPARE(c.statuses, (QStringList{ConnectSuccess, ConnectSuccess}));
    }

    void rtmps_data() {
        QTest::addColumn<FakeMediaServer::Tls>("tls");
        QTest::addColumn<bool>("testCa");
        QTest::addColumn<QString>("status");
        // The three rows change one thing at a time: the first has the right name and a known CA,
        // the second a wrong name, the third a CA the client was not given.
        QTest::newRow("loopback certificate, test CA")
            << FakeMediaServer::Tls::Loopback << true << ConnectSuccess;
        QTest::newRow("certificate for another name")
            << FakeMediaServer::Tls::OtherName << true << ConnectFailed;
        QTest::newRow("loopback certificate, system roots")
            << FakeMediaServer::Tls::Loopback << false << ConnectFailed;
    }
    void rtmps() {
        QFETCH(FakeMediaServer::Tls, tls);
        QFETCH(bool, testCa);
        QFETCH(QString, status);
        FakeMediaServer server(tls);
        QVERIFY(server.url().startsWith(QLatin1String("rtmps://127.0.0.1:")));
        Client c;
        if (testCa) {
            QCOMPARE(FakeMediaServer::caCertificates().size(), 1);
            c.nc.setCaCertificates(FakeMediaServer::caCertificates());
        }
        c.nc.connect(server.url(), strings(fiveArgs));
        QTRY_COMPARE(c.statuses, QStringList{status});
        // With a refused certificate the server must see no connect at all, because that command
        // carries the arguments.
        QCOMPARE(server.connectSeen(), status == ConnectSuccess);
        if (server.connectSeen())
            QCOMPARE(server.connectArguments(), QVariant(fiveArgs).toList());
    }

    void messagesArriveWhole_data() {
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<QList<fakertmp::Message>>("sent");
        QTest::addColumn<QList<int>>("headerTypes");
        QTest::addColumn<bool>("interleave");
        const QList<fakertmp::Message> big{
            fakeMessage(9, 6, 1, 40, pattern(100000, 1)),
            fakeMessage(8, 4, 1, 60, pattern(700, 2)),
        };
        // At size 1 every payload byte has a chunk of its own. At 65536 the video message of
        // 100000 bytes still needs two chunks, so joining is tested at each size.
        for (int size : {1, 128, 65536})
            QTest::addRow("chunk size %d", size) << size << big << QList<int>{} << false;
        // The second message has a type 1 header, which carries a delta: 0x02000005 - 0x01000005 =
        // 0x01000000. That is above ffffff as well, so the extended field here holds a delta and
        // not a time.
        QTest::newRow("extended timestamps")
            << 128
            << QList<fakertmp::Message>{fakeMessage(9, 6, 1, 0x01000005, pattern(300, 3)),
                                        fakeMessage(9, 6, 1, 0x02000005, pattern(301, 4))}
            << QList<int>{0, 1} << false;
        // The messages finish in another order than they start: at 128 bytes a chunk, 300 bytes
        // take 3 chunks, 1000 take 8 and 5000 take 40. Chunk stream 70 also brings in the two-byte
        // basic header.
        QTest::newRow("interleaved chunk streams")
            << 128
            << QList<fakertmp::Message>{fakeMessage(9, 6, 1, 10, pattern(5000, 5)),
                                        fakeMessage(8, 4, 1, 11, pattern(300, 6)),
                                        fakeMessage(9, 70, 2, 12, pattern(1000, 7))}
            << QList<int>{} << true;
    }
    void messagesArriveWhole() {
        QFETCH(int, chunkSize);
        QFETCH(QList<fakertmp::Message>, sent);
        QFETCH(QList<int>, headerTypes);
        QFETCH(bool, interleave);
        FakeMediaServer server;
        server.setChunkSize(chunkSize);
        Client c;
        QHash<QString, MediaConnection::Handler> calls;
        QList<QList<Value>> called;
        calls.insert(QStringLiteral("callState"),
                     [&called](const QList<Value>& args) { called << args; });
        c.nc.setServerCalls(calls);
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        server.send(sent, headerTypes, interleave);
        const QString longText(70000, QLatin1Char('z'));
        // Sent last, so once the call has run, all the messages before it have been read and can
        // be counted without a further wait. Its text is longer than 65535 bytes and needs the
        // long string form.
        server.sendCommand(QStringLiteral("callState"), 0, {longText});
        QTRY_COMPARE(called.size(), 1);
        QCOMPARE(called.first().first().toString(), longText);
        QCOMPARE(c.messages.size(), sent.size());
        // Searches the whole list for each message, because interleaved ones do not arrive in the
        // order of sent.
        for (const auto& want : sent) {
            bool found = false;
            for (const auto& got : c.messages) {
                found = found || (got.type == want.type && got.streamId == want.streamId &&
                                  got.timestamp == want.timestamp && got.payload == want.payload);
            }
            QVERIFY2(found, qPrintable(QString::number(want.timestamp)));
        }
        QVERIFY(c.statuses == QStringList{ConnectSuccess});
    }

    void ourLargeCommandArrivesWhole() {
        FakeMediaServer server;
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // Hex digits make a text with one byte per character; the 140000 digits are cut to 70000.
        // This exceeds both a two-byte string length and the client's chunk size of 4096.
        const QString text = QString::fromLatin1(pattern(70000, 9).toHex()).left(70000);
        QVERIFY(c.nc.call(QStringLiteral("store"), {Value::string(text), Value::number(3)}));
        QTRY_VERIFY(server.commandNames().contains(QStringLiteral("store")));
        const auto command = server.commands().last();
        QCOMPARE(command.transaction, 0.0); // no handler, no answer asked for
        QCOMPARE(command.args, (QVariantList{text, 3.0}));
        QVERIFY(!server.readFailed());
    }

    void acknowledgementsFollowTheWindow() {
        FakeMediaServer server;
        // Must be larger than the handshake and connect answer together, or the check for an empty
        // list below would fail.
        server.setWindow(4000);
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        QVERIFY(server.acknowledgements().isEmpty()); // the opening is shorter than the window
        // Bursts longer than the window, each read before the next is sent.
        for (int burst = 0; burst < 4; ++burst) {
            // Five payloads of 1000 bytes exceed the window of 4000, so every burst calls for at
            // least one acknowledgement, whatever was left over from the burst before.
            for (int i = 0; i < 5; ++i)
                server.send({fakeMessage(9, 6, 1, quint32(i), pattern(1000, i))});
            // Without this wait the bursts could be read in one go and be covered by a single
            // acknowledgement, and the count of four at the end would not hold.
            QTRY_COMPARE(c.messages.size(), 5 * (burst + 1));
        }
        // Once all is read, fewer bytes than one window may remain unacknowledged.
        QTRY_VERIFY(!server.acknowledgements().isEmpty() &&
                    server.bytesSent() - server.acknowledgements().last() < 4000);
        quint32 before = 0;
        for (quint32 ack : server.acknowledgements()) {
            // Each acknowledgement gives the total received so far, so it must be at least one
            // window above the last one, and never more than the server has sent.
            QVERIFY(ack >= before + 4000);
            QVERIFY(ack <= server.bytesSent());
            before = ack;
        }
        QVERIFY(server.acknowledgements().size() >= 4);
    }

    void peerBandwidthIsAnsweredWithOurWindow() {
        FakeMediaServer server;
        server.setPeerBandwidth(1234567, 2);
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        server.sendPing(5);
        QTRY_VERIFY(settled(server, 5));
        // Message type 5 is Window Acknowledgement Size. Comparing the whole list also shows that
        // the client answers once, with the same value it was given: 1234567 is 0x0012d687.
        QList<QByteArray> windows;
        for (const auto& m : server.protocolMessages()) {
            if (m.type == 5)
                windows << m.payload;
        }
        QCOMPARE(windows, QList<QByteArray>{hex("0012d687")});
    }

    void pingsAreAnswered() {
        FakeMediaServer server;
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // The four bytes differ from each other, so a wrong byte order in the answer would show.
        // The list comparison also demands the order in which the pings were sent.
        server.sendPing(0x01020304);
        server.sendPing(7);
        QTRY_COMPARE(server.pingResponses(), (QList<quint32>{0x01020304, 7}));
    }

    // A server that floods pings and never reads: the answers stop at the limit and the
    // connection ends as on any protocol error.
    void aPingFloodUnreadEndsTheConnection() {
        FakeMediaServer server;
        server.setRecordMessages(false);
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // Only now, after the connect has been answered: from here on the client's answers pile up
        // in its own write buffer.
        server.setReading(false);
        QList<fakertmp::Message> pings;
        // Event 0006 is a ping request, followed by the four bytes the client has to send back.
        for (quint32 i = 0; i < 100000; ++i)
            pings << fakertmp::control(4, hex("0006") + fakertmp::u32(i));
        server.send(pings);
        qint64 most = 0;
        // Real time, not the manual clock, because sockets have to move the data. It only keeps a
        // failing test from running forever.
        QDeadlineTimer deadline(60000);
        while (!c.statuses.contains(ConnectClosed) && !deadline.hasExpired()) {
            // Short turns of at most 20 ms let the backlog be sampled while it grows.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            most = qMax(most, c.nc.bytesToWrite());
        }
        QCOMPARE(c.statuses, (QStringList{ConnectSuccess, ConnectClosed}));
        // A ping answer with a full header is 12 + 6 = 18 bytes, so the 64 leave room for a few of
        // them above the limit.
        QVERIFY2(most <= MaxAnswerBacklog + 64, qPrintable(QString::number(most)));
        QCOMPARE(c.nc.state(), MediaConnection::State::Ended);
    }

    // A server sending nothing but unreadable messages fills no log: the first is logged, the
    // rest counted when the connection ends.
    void aFloodOfUnreadableMessagesLogsLittle() {
        // A message handler is a plain function pointer, so the lambda cannot capture and the list
        // has to be static. It is cleared because a static outlives one run of the test.
        static QStringList logged;
        logged.clear();
        const auto previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& text) {
                // Counts only lines of the connection's own categories, so that output from Qt or
                // the test does not spoil the limit of three.
                if (QByteArray(context.category).startsWith("ozlet.rtmp"))
                    logged << text;
            });
        {
            // The inner block destroys client and server while the handler is still installed, so
            // lines they log on the way out are counted too.
            FakeMediaServer server;
            server.setRecordMessages(false);
            Client c;
            c.nc.connect(server.url());
            QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
            QList<fakertmp::Message> junk;
            for (int i = 0; i < 10000; ++i)
                junk << fakeMessage(18, 5, 0, 0, hex("02"));
            server.send(junk);
            server.sendPing(9);
            QTRY_VERIFY_WITH_TIMEOUT(settled(server, 9), 30000);
            // The log is held back but the handler is not: it is called for each one of the
            // messages.
            QCOMPARE(c.asyncErrors, 10000);
            c.nc.close();
        }
        qInstallMessageHandler(previous);
        QVERIFY2(logged.size() <= 3, qPrintable(logged.join(u'\n')));
        // The last line comes with the end of the connection and has to name the total.
        QVERIFY(logged.last().contains(QLatin1String("10000")));
    }

    void serverCalls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("transaction");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("answer");
        // A transaction other than 0 asks for an answer and 0 does not, whether the method is
        // known or not. A known method with id 0 still runs.
        QTest::newRow("known, id 7") << "callState" << 7.0 << 1 << "_result";
        QTest::newRow("known, id 0") << "callState" << 0.0 << 1 << "";
        // Differs from the registered name incoming by one letter at the end, so a match on the
        // beginning of a name would be caught here.
        QTest::newRow("unknown, id 9") << "incomingx" << 9.0 << 0 << "_error";
        QTest::newRow("unknown, id 0") << "incomingx" << 0.0 << 0 << "";
    }
    void serverCalls() {
        QFETCH(QString, name);
        QFETCH(double, transaction);
        QFETCH(int, runs);
        QFETCH(QString, answer);
        FakeMediaServer server;
        Client c;
        QList<QList<Value>> called;
        c.nc.setServerCalls(
            {{QStringLiteral("callState"), [&called](const QList<Value>& args) { called << args; }},
             {QStringLiteral("incoming"),
              [&called](const QList<Value>& args) { called << args; }}});
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        server.sendCommand(name, transaction,
                           {QStringLiteral("onUaCallClosed"), 2.0, fakeamf::null()});
        // The client answers in order, so when this ping is answered, an answer to the call must
        // already be there, or there is none.
        server.sendPing(1);
        QTRY_VERIFY(settled(server, 1));
        QCOMPARE(called.size(), runs);
        if (runs) {
            // The handler gets the arguments alone, without transaction or command object, and the
            // null at the end is kept as a value.
            QCOMPARE(called.first(), (QList<Value>{Value::string(QStringLiteral("onUaCallClosed")),
                                                   Value::number(2), Value::null()}));
        }
        const auto sent = answers(server);
        if (answer.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().name, answer);
        QCOMPARE(sent.first().transaction, transaction);
        QVERIFY(fakeamf::isNull(sent.first().commandObject));
        if (answer == QLatin1String("_error")) {
            // A refused call carries an object as its first argument, with the reason under code.
            const auto info = sent.first().args.value(0).value<FakeAmfObject>();
            QCOMPARE(info.value(QStringLiteral("code")).toString(), CallFailed);
        }
    }

    void serverCallsWaitForTheConnect() {
        FakeMediaServer server;
        // The server sees connect but does not answer it, which holds the client in the state
        // between handshake and success.
        server.setAnswer(FakeMediaServer::Answer::Silent);
        Client c;
        int runs = 0;
        c.nc.setServerCalls(
            {{QStringLiteral("callState"), [&runs](const QList<Value>&) { ++runs; }}});
        c.nc.connect(server.url());
        QTRY_VERIFY(server.connectSeen());
        server.sendCommand(QStringLiteral("callState"), 4, {QStringLiteral("x")});
        server.sendPing(2);
        // Pings are answered even in this state, so the empty lists below mean the call was
        // dropped and not just still on its way.
        QTRY_VERIFY(settled(server, 2));
        QCOMPARE(runs, 0);
        QVERIFY(answers(server).isEmpty());
    }

    void callsGetTheirResultsByTransaction() {
        FakeMediaServer server;
        server.setCallAnswer(QStringLiteral("echo"));
        // The second argument makes the server answer this method with _error; echo gets _result.
        server.setCallAnswer(QStringLiteral("refuse"), true);
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        QList<QList<Value>> results, errors;
        const auto onResult = [&results](const QList<Value>& v) { results << v; };
        const auto onError = [&errors](const QList<Value>& v) { errors << v; };
        QVERIFY(c.nc.call(QStringLiteral("echo"), {Value::string(QStringLiteral("a"))}, onResult,
                          onError));
        QVERIFY(c.nc.call(QStringLiteral("refuse"), {Value::number(5)}, onResult, onError));
        QVERIFY(c.nc.call(QStringLiteral("echo"), {Value::boolean(true)}, onResult, onError));
        QTRY_COMPARE(results.size() + errors.size(), 3);
        // The two echo calls arrive in the order they were made, and the refused one between them
        // reaches only the error handler.
        QCOMPARE(results, (QList<QList<Value>>{{Value::string(QStringLiteral("a"))},
                                               {Value::boolean(true)}}));
        QCOMPARE(errors, QList<QList<Value>>{{Value::number(5)}});
        const auto ids = server.commands();
        // ids[0] is the connect with transaction 1, so the three calls have 2, 3 and 4.
        QCOMPARE(ids[1].transaction, 2.0);
        QCOMPARE(ids[2].transaction, 3.0);
        QCOMPARE(ids[3].transaction, 4.0);
        // An answer to nothing we asked, or a second answer, is dropped.
        server.sendCommand(QStringLiteral("_result"), 99, {1.0});
        // Transaction 2 has had its answer, so its handler must be gone by now and not run twice.
        server.sendCommand(QStringLiteral("_result"), 2, {1.0});
        server.sendPing(3);
        QTRY_VERIFY(settled(server, 3));
        QCOMPARE(results.size() + errors.size(), 3);
        // Stray answers are well-formed messages, so they do not count as asynchronous errors.
        QCOMPARE(c.asyncErrors, 0);
    }

    void onStatusOnStreamZeroPassesItsCode() {
        FakeMediaServer server;
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // A code other than ConnectClosed is handed on as it is and leaves the connection open.
        server.sendCommand(
            QStringLiteral("onStatus"), 0,
            {fakeamf::object({{QStringLiteral("level"), QStringLiteral("status")},
                              {QStringLiteral("code"), QStringLiteral("NetStream.Play.Stop")}})});
        QTRY_COMPARE(c.statuses,
                     (QStringList{ConnectSuccess, QStringLiteral("NetStream.Play.Stop")}));
    }

    void undecodableMessagesGoToTheAsyncErrorHandler() {
        FakeMediaServer server;
        Client c;
        int runs = 0;
        c.nc.setServerCalls(
            {{QStringLiteral("callState"), [&runs](const QList<Value>&) { ++runs; }}});
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // Types 20 and 18 hold AMF0 values directly, while type 17 has a format byte before them.
        server.send({fakeMessage(20, 3, 0, 0, hex("02 0005 6162")),        // cut string
                     fakeMessage(20, 3, 0, 0, hex("00 3ff0000000000000")), // no name
                     fakeMessage(18, 5, 1, 0, hex("11 0a")),               // AMF3 inside
                     fakeMessage(17, 3, 0, 0,
                                 hex("05") + fakeamf::encode({QStringLiteral("callState"), 0.0})),
                     fakeMessage(17, 3, 0, 0,
                                 hex("00") + fakeamf::encode({QStringLiteral("callState"), 0.0,
                                                              fakeamf::null()}))});
        server.sendPing(4);
        QTRY_VERIFY(settled(server, 4));
        QCOMPARE(c.asyncErrors, 3);
        QCOMPARE(runs, 1); // the AMF3 command whose format byte says AMF0
        // An unreadable message is not a protocol error: the connection stays up, and nothing of
        // it reaches the message handler.
        QVERIFY(c.nc.isConnected());
        QVERIFY(c.messages.isEmpty());
    }

    void streamTrafficGoesUp() {
        FakeMediaServer server;
        Client c;
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // Two tags with times 0x01000010 and 0x01000030, the fourth time byte being the high one.
        // Each ends with its length without this field: 11 + 2 = 0d and 11 + 1 = 0c.
        const QByteArray tags = hex("09 000002 000010 01 000000 aabb 0000000d"
                                    "08 000001 000030 01 000000 cc 0000000c");
        server.send(
            {fakertmp::control(4, hex("0000 00000001")), fakertmp::control(4, hex("0001 00000001")),
             fakertmp::control(4, hex("0002 00000003")),
             fakeMessage(18, 5, 1, 9,
                         fakeamf::encode(
                             {QStringLiteral("onMetaData"),
                              fakeamf::object({{QStringLiteral("user"), QStringLiteral("bob")}})})),
             fakeMessage(20, 5, 1, 0, fakeamf::encode({QStringLiteral("onStatus"), 0.0})),
             fakeMessage(22, 7, 1, 500, tags), fakeMessage(15, 5, 1, 0, hex("01 02"))});
        // The aggregate does not come up itself but as its two tags, which with the data message
        // and the onStatus on stream 1 makes four.
        QTRY_COMPARE(c.messages.size(), 4);
        using E = MediaConnection::StreamEvent;
        // The first event, Begin for stream 0, is not among those sent above: it comes with the
        // server's opening. The other three keep the order they were sent in.
        QCOMPARE(c.events, (QList<QPair<E, quint32>>{
                               {E::Begin, 0}, {E::Begin, 1}, {E::Eof, 1}, {E::Dry, 3}}));
        QCOMPARE(c.messages[0].type, quint8(DataType));
        QCOMPARE(c.messageValues[0].at(1).property(QStringLiteral("user")).toString(),
                 QStringLiteral("bob"));
        QCOMPARE(c.messages[1].type, quint8(CommandType));
        // On a stream other than 0 an onStatus goes to the message handler with its values, not to
        // the status handler as in onStatusOnStreamZeroPassesItsCode.
        QCOMPARE(c.messageValues[1].first().toString(), QStringLiteral("onStatus"));
        QCOMPARE(c.messages[2].type, quint8(VideoType));
        QCOMPARE(c.messages[2].timestamp, 500u);
        QCOMPARE(c.messages[2].payload, hex("aabb"));
        QCOMPARE(c.messages[3].type, quint8(AudioType));
        // The first tag takes the aggregate's time, 500, and the others keep their distance to it:
        // 0x30 - 0x10 = 32, so 532.
        QCOMPARE(c.messages[3].timestamp, 532u);
        // The tags themselves say stream 0; the stream id is that of the aggregate.
        QCOMPARE(c.messages[3].streamId, 1u);
    }

    void ourMessagesReachTheServer() {
        FakeMediaServer server;
        Client c;
        RtmpMessage video;
        video.type = VideoType;
        video.streamId = 1;
        // Above ffffff, so the header needs the extended timestamp, and 9000 bytes at chunk size
        // 4096 make three chunks that have to agree on it.
        video.timestamp = 0x01000001;
        video.payload = pattern(9000, 8);
        QVERIFY(!c.nc.send(video)); // not up yet
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        QVERIFY(c.nc.send(video));
        // A second message on the same stream, 40 ms later: the server has to arrive at the full
        // time again, however the header expresses it.
        video.timestamp += 40;
        QVERIFY(c.nc.send(video));
        QTRY_COMPARE(server.messages().size(), 2);
        QCOMPARE(server.messages()[0].payload, video.payload);
        QCOMPARE(server.messages()[1].timestamp, video.timestamp);
        QCOMPARE(server.messages()[1].streamId, 1u);
        // A chunk size of 0 could never carry a payload, so it is refused and the old size stays
        // in use.
        QVERIFY(!c.nc.setChunkSize(0));
        QVERIFY(c.nc.setChunkSize(128));
        video.payload = pattern(1000, 9);
        QVERIFY(c.nc.send(video));
        QTRY_COMPARE(server.messages().size(), 3);
        // The server has to hear of the new size before the first chunk that uses it, or it would
        // split the 1000 bytes in the wrong places.
        QCOMPARE(server.clientChunkSize(), 128);
        QCOMPARE(server.messages()[2].payload, video.payload);
        QVERIFY(!server.readFailed());
    }

    void aHandlerMayCloseInItsOwnEvent() {
        FakeMediaServer server;
        Client c;
        int runs = 0;
        c.nc.setServerCalls({{QStringLiteral("callState"), [&](const QList<Value>&) {
                                  ++runs;
                                  c.nc.close();
                              }}});
        c.nc.connect(server.url());
        QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
        // Call and ping go out in one send, so the ping may already be in the client's hands when
        // the handler closes the connection. It must be left unanswered, and so must transaction
        // 5.
        server.send(
            {fakeMessage(20, 3, 0, 0,
                         fakeamf::encode({QStringLiteral("callState"), 5.0, fakeamf::null()})),
             fakertmp::control(4, hex("0006 00000009"))});
        QTRY_VERIFY(server.clientGone());
        QCOMPARE(runs, 1);
        QVERIFY(server.pingResponses().isEmpty());
        QVERIFY(answers(server).isEmpty());
        QCOMPARE(c.statuses, QStringList{ConnectSuccess});
    }

    void aHandlerMayDropItsConnection() {
        FakeMediaServer server;
        ManualClock clock;
        // The pointer turns null when the object is deleted, which is how the test sees that the
        // deletion has happened.
        QPointer<MediaConnection> nc = new MediaConnection(clock);
        QStringList statuses;
        nc->setStatusHandler([&](const QString& code) {
            statuses << code;
            // The handler runs inside the connection's own code, so the object must live until
            // that returns; deleteLater leaves the deletion to the event loop.
            nc->deleteLater();
        });
        nc->connect(server.url());
        QTRY_VERIFY(nc.isNull());
        // Being deleted counts as the owner's own act, so no Closed follows, though the server
        // does see the socket go.
        QCOMPARE(statuses, QStringList{ConnectSuccess});
        QTRY_VERIFY(server.clientGone());
        QCOMPARE(clock.activeCount(), 0);
    }

    void argumentsAreNeverLogged() {
        static QStringList logged;
        logged.clear();
        // Turns on debug output in every category, so that lines normally hidden are searched as
        // well.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const auto previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& text) {
                logged << QString::fromUtf8(context.category) + QLatin1Char(' ') + text;
            });
        // Each text has an unusual ending, so a hit in the log can hardly be chance. The first
        // five go into connect, the sixth into a call.
        const QStringList secrets{
            QStringLiteral("alice-7d1"),     QStringLiteral("9f86d081884c7d65"),
            QStringLiteral("bob-0c2"),       QStringLiteral("auth-3f.php"),
            QStringLiteral("authid-5e.php"), QStringLiteral("call-arg-81")};
        {
            FakeMediaServer server;
            Client c;
            c.nc.connect(server.url(), strings(secrets.mid(0, 5)));
            QTRY_COMPARE(c.statuses, QStringList{ConnectSuccess});
            c.nc.call(QStringLiteral("store"), {Value::string(secrets[5])});
            QTRY_VERIFY(server.commandNames().contains(QStringLiteral("store")));
            server.closeClient();
            // One client goes through all the ways to end, and the growing number of statuses
            // marks the steps: Success and Closed, then Rejected as the third and Failed as the
            // fourth.
            QTRY_COMPARE(c.statuses.size(), 2);

            FakeMediaServer refusing;
            refusing.setAnswer(FakeMediaServer::Answer::Reject);
            c.nc.connect(refusing.url(), strings(secrets.mid(0, 5)));
            QTRY_COMPARE(c.statuses.size(), 3);
            c.nc.connect(QStringLiteral("rtmp://127.0.0.1:%1/VideoCall").arg(closedPort()),
                         strings(secrets.mid(0, 5)));
            QTRY_COMPARE(c.statuses.size(), 4);
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // An empty log would pass the search below without having shown anything.
        QVERIFY(!logged.isEmpty()); // the log was on
        for (const auto& line : logged) {
            for (const auto& secret : secrets)
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }
};

// Starts a QCoreApplication without a display; its event loop drives the sockets and the QTRY
// waits.
QTEST_GUILESS_MAIN(MediaConnectionTest)
#include "media_connection_test.moc"
