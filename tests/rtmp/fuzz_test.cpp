/*
 * Feeds damaged server input to the client's handshake, chunk and AMF0 readers, and to a whole
 * connection over a socket. The first step records the bytes a fake server sends in one normal
 * session, and the tests then cut that recording, change bytes in it or add random bytes to it.
 * Direct calls to the readers mostly have their results ignored, since returning at all is what
 * counts there. The connection tests replay the bytes from a server and check the statuses
 * reported. The random generators have fixed seeds, so a failing input comes back on the next run.
 */
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>

#include "rtmp/amf0.h"
#include "rtmp/chunk_stream.h"
#include "rtmp/handshake.h"
#include "rtmp/media_connection.h"
#include "support/fake_media_server.h"
#include "support/manual_clock.h"

using namespace ozlet;
using namespace ozlet::rtmp;
using ozlet::test::FakeMediaServer;
namespace fakeamf = ozlet::test::fakeamf;
namespace fakertmp = ozlet::test::fakertmp;

namespace {

// S0 is one byte, S1 and S2 are one packet each; with RTMP's packets of 1536 bytes that makes
// 3073.
constexpr int HandshakeBytes = 1 + 2 * HandshakePacketSize;

QByteArray randomBytes(QRandomGenerator& random, int size) {
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char(random.bounded(256));
    return out;
}

// Bytes that look like AMF0 often enough to get past the first marker.
QByteArray amfLike(QRandomGenerator& random, int size) {
    QByteArray out;
    while (out.size() < size) {
        switch (random.bounded(6)) {
        case 0:
            out += char(random.bounded(0x12)); // a marker
            break;
        case 1:
            out += QByteArray::fromHex("0000"); // a short length or an empty name
            break;
        case 2:
            out += QByteArray::fromHex("0009"); // an object end
            break;
        case 3:
            out += char(random.bounded(4)); // a small length byte
            break;
        default:
            out += char(random.bounded(256));
        }
    }
    return out;
}

// Whatever the reader makes of the bytes, the messages in it go through the AMF0 reader, whole
// and cut at every length.
void throughTheReaders(const QByteArray& chunked) {
    ChunkReader reader;
    QList<RtmpMessage> messages;
    // The return value is left alone on purpose: messages completed before the reader gave up are
    // still worth passing on.
    reader.feed(chunked, messages);
    for (const auto& m : messages) {
        // The AMF3 message types have one format byte ahead of their values. On an empty payload
        // mid(1) is simply empty.
        const qsizetype skip = m.type == CommandAmf3Type || m.type == DataAmf3Type ? 1 : 0;
        const QByteArray payload = m.payload.mid(skip);
        amf0::readAll(payload);
        QList<RtmpMessage> parts;
        if (m.type == AggregateType)
            splitAggregate(m, parts);
    }
}

struct Outcome {
    QStringList statuses;
    // Failed alone, or Success first and Closed last, once; stream codes may come between.
    bool final() const {
        // Success, NetStream.Play.Stop, Closed is final; Success alone is not yet, and Failed
        // after Success never is. The waits below poll this until it holds.
        return statuses == QStringList{ConnectFailed} ||
               (statuses.size() >= 2 && statuses.first() == ConnectSuccess &&
                statuses.last() == ConnectClosed && statuses.count(ConnectClosed) == 1 &&
                statuses.count(ConnectSuccess) == 1 && !statuses.contains(ConnectFailed));
    }
};

} // namespace

// Garbage and cut-off sessions through every reader of server input: nothing a sanitizer
// finds, and a connection always ends as Failed or Closed.
class RtmpFuzzTest : public QObject {
    Q_OBJECT
    QByteArray m_session; // what a server sent in a whole session, handshake included

private Q_SLOTS:
    // Runs once before the tests and before their data functions, which all build on m_session.
    void initTestCase() {
        FakeMediaServer server;
        server.setWindow(3000);
        server.setChunkSize(100);
        ManualClock clock;
        MediaConnection nc(clock);
        QStringList statuses;
        int messages = 0;
        nc.setStatusHandler([&](const QString& code) { statuses << code; });
        nc.setMessageHandler([&](const RtmpMessage&, const QList<amf0::Value>&) { ++messages; });
        nc.setServerCalls({{QStringLiteral("callState"), [](const QList<amf0::Value>&) {}}});
        nc.connect(server.url());
        QTRY_COMPARE(statuses, QStringList{ConnectSuccess});
        server.sendPing(77);
        // Transaction 3 asks for an answer, so callState has to be registered above to make this
        // an ordinary call.
        server.sendCommand(QStringLiteral("callState"), 3, {QStringLiteral("onUaCallClosed")});
        server.sendCommand(
            QStringLiteral("onStatus"), 0,
            {fakeamf::object({{QStringLiteral("code"), QStringLiteral("NetStream.Play.Stop")},
                              {QStringLiteral("list"), QVariantList{1.0, true, QString()}}})});
        fakertmp::Message video;
        video.type = 9;
        video.chunkStream = 6;
        video.streamId = 1;
        // Above ffffff, so the recording contains extended timestamps. The three messages copied
        // from this one inherit it.
        video.timestamp = 0x01000000;
        video.payload = QByteArray(700, 'v');
        fakertmp::Message audio = video;
        audio.type = 8;
        audio.chunkStream = 4;
        audio.payload = QByteArray(300, 'a');
        fakertmp::Message data = video;
        data.type = 18;
        data.chunkStream = 5;
        data.payload =
            fakeamf::encode({QStringLiteral("onMetaData"),
                             fakeamf::object({{QStringLiteral("user"), QStringLiteral("bob")}})});
        fakertmp::Message aggregate = video;
        aggregate.type = 22;
        aggregate.chunkStream = 7;
        // One video tag: type 09, size 2, time 000010 with the high byte 01, stream 0, the data
        // aabb, and the tag's length 11 + 2 = 0d.
        aggregate.payload = QByteArray::fromHex("09 000002 000010 01 000000 aabb 0000000d");
        // Interleaving needs a chunk stream of its own for each message. It makes many cuts fall
        // where several messages are unfinished at once.
        server.send({video, audio, data, aggregate}, {}, true);
        // Video, audio, data and the one tag inside the aggregate. The call and the onStatus do
        // not reach this handler.
        QTRY_COMPARE(messages, 4);
        QTRY_VERIFY(server.pingResponses().contains(77));
        m_session = server.sentBytes();
        QVERIFY(m_session.size() > HandshakeBytes + 1000);
    }

    void everyPrefixThroughTheReaders() {
        for (qsizetype n = 0; n <= m_session.size(); ++n) {
            const QByteArray prefix = m_session.left(n);
            ClientHandshake handshake;
            handshake.start(0);
            QByteArray in = prefix, out;
            const auto step = handshake.feed(in, out);
            // The handshake must be done from exactly the last byte of S2 on: at 3072 bytes it
            // still waits, at 3073 it is done.
            QCOMPARE(step == ClientHandshake::Step::Done, n >= HandshakeBytes);
            if (n > HandshakeBytes)
                throughTheReaders(prefix.mid(HandshakeBytes));
        }
    }

    void everyPrefixOfEveryValue() {
        ChunkReader reader;
        QList<RtmpMessage> messages;
        QVERIFY(reader.feed(m_session.mid(HandshakeBytes), messages));
        int values = 0;
        for (const auto& m : messages) {
            if (m.type != CommandType && m.type != DataType)
                continue;
            QVERIFY(amf0::readAll(m.payload));
            ++values;
            // The outcome of a cut is not checked, because a cut between two values leaves bytes
            // that are valid in themselves.
            for (qsizetype n = 0; n < m.payload.size(); ++n)
                amf0::readAll(m.payload.left(n));
        }
        // The connect answer, callState, onStatus and onMetaData make four; with fewer the loop
        // would have tested less than it seems to.
        QVERIFY(values >= 4);
    }

    void randomBytesThroughTheReaders() {
        QRandomGenerator random(2029);
        for (int i = 0; i < 3000; ++i) {
            const int size = random.bounded(2000);
            throughTheReaders(randomBytes(random, size));
            amf0::readAll(randomBytes(random, size));
            amf0::readAll(amfLike(random, size));
        }
        // The recorded session with a few bytes changed.
        const QByteArray chunked = m_session.mid(HandshakeBytes);
        for (int i = 0; i < 2000; ++i) {
            QByteArray mutated = chunked;
            // One to eight changes. In a payload they reach the AMF0 reader, in a chunk header
            // they alter lengths, types or stream ids.
            const int flips = 1 + random.bounded(8);
            for (int f = 0; f < flips; ++f)
                mutated[random.bounded(int(mutated.size()))] = char(random.bounded(256));
            throughTheReaders(mutated);
        }
    }

    void cutSessionsThroughTheConnection_data() {
        QTest::addColumn<int>("cut");
        QList<int> cuts{0, 1, 9, 1536, 1537, 1538, 3072, HandshakeBytes, HandshakeBytes + 1};
        const int rest = int(m_session.size()) - HandshakeBytes;
        // Forty cuts spread over the part after the handshake; k % 3 shifts them by 0 to 2 bytes,
        // so they do not keep one even distance.
        for (int k = 1; k <= 40; ++k)
            cuts << HandshakeBytes + rest * k / 41 + k % 3;
        cuts << int(m_session.size());
        for (int cut : cuts)
            QTest::addRow("%d bytes", cut) << cut;
    }
    void cutSessionsThroughTheConnection() {
        QFETCH(int, cut);
        FakeMediaServer server;
        server.setRawSession(m_session.left(cut));
        ManualClock clock;
        MediaConnection nc(clock);
        Outcome outcome;
        nc.setStatusHandler([&](const QString& code) { outcome.statuses << code; });
        nc.setServerCalls({{QStringLiteral("callState"), [](const QList<amf0::Value>&) {}}});
        nc.connect(server.url());
        // The test does not advance the clock, so the end has to come from the bytes or the closed
        // socket, not from the time limit.
        QTRY_VERIFY2(outcome.final(), qPrintable(outcome.statuses.join(QLatin1Char(','))));
        QCoreApplication::processEvents();
        // Checked again after another turn of the event loop, as a second Closed would arrive
        // late.
        QVERIFY(outcome.final());
        if (cut < HandshakeBytes)
            QCOMPARE(outcome.statuses, QStringList{ConnectFailed});
        // The whole recording holds an answer to connect, and it has to satisfy this new client as
        // it did the recorded one.
        if (cut == m_session.size())
            QCOMPARE(outcome.statuses.first(), ConnectSuccess);
    }

    void garbageThroughTheConnection_data() {
        QTest::addColumn<QByteArray>("raw");
        QRandomGenerator random(65599);
        for (int i = 0; i < 6; ++i) {
            QTest::addRow("after the handshake %d", i)
                << m_session.left(HandshakeBytes) + randomBytes(random, 200 + 300 * i);
            QTest::addRow("after the connect %d", i)
                << m_session + randomBytes(random, 200 + 300 * i);
            // A correct version byte, then random packets. The first row is exactly as long as a
            // handshake, the later ones have 500 to 2500 bytes more.
            QByteArray handshake = QByteArray(1, '\3') + randomBytes(random, 3072 + 500 * i);
            QTest::addRow("as the handshake %d", i) << handshake;
        }
    }
    void garbageThroughTheConnection() {
        QFETCH(QByteArray, raw);
        FakeMediaServer server;
        server.setRawSession(raw);
        ManualClock clock;
        MediaConnection nc(clock);
        Outcome outcome;
        int asyncErrors = 0;
        nc.setStatusHandler([&](const QString& code) { outcome.statuses << code; });
        nc.setAsyncErrorHandler([&] { ++asyncErrors; });
        nc.connect(server.url());
        QTRY_VERIFY2(outcome.final(), qPrintable(outcome.statuses.join(QLatin1Char(','))));
        QCoreApplication::processEvents();
        QVERIFY(outcome.final());
        // An ended connection must leave no timer running on the clock.
        QCOMPARE(clock.activeCount(), 0);
    }
};

QTEST_GUILESS_MAIN(RtmpFuzzTest)
#include "fuzz_test.moc"
