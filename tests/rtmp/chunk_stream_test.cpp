/*
 * Tests the RTMP transport from both ends: what the chunk writer puts on the wire and what the
 * chunk reader makes of it, then aggregates, the client handshake and URL parsing. Tables hold
 * hand-written bytes beside the messages they stand for, and the writer's output is also fed back
 * to a reader. A reader carries state from one call to the next, so the same bytes are given
 * whole, one at a time and through a sequential device, and the messages must come out the same.
 * After a protocol error a reader stays unusable.
 */
#include <QIODevice>
#include <QRandomGenerator>
#include <QTest>

#include "rtmp/chunk_stream.h"
#include "rtmp/handshake.h"
#include "rtmp/rtmp_url.h"

using namespace ozlet::rtmp;

Q_DECLARE_METATYPE(ozlet::rtmp::RtmpMessage)

namespace {

// In a full chunk header the spaced groups are basic header, 3-byte timestamp, 3-byte length, type
// and 4-byte stream id. Unlike timestamp and length, the stream id is little-endian, so 01000000
// is stream 1.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The bytes repeat only after 251, a prime, so they do not line up with chunk sizes such as 128,
// and a lost, doubled or swapped chunk shows. pattern(3, 1) is 1, 14, 27.
QByteArray pattern(int size, int seed) {
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 13 + seed) % 251);
    return out;
}

RtmpMessage message(quint8 type, quint32 csid, quint32 streamId, quint32 timestamp,
                    const QByteArray& payload) {
    RtmpMessage m;
    m.type = type;
    m.chunkStreamId = csid;
    m.streamId = streamId;
    m.timestamp = timestamp;
    m.payload = payload;
    return m;
}

QString describe(const RtmpMessage& m) {
    return QStringLiteral("type %1 csid %2 stream %3 time %4 size %5")
        .arg(m.type)
        .arg(m.chunkStreamId)
        .arg(m.streamId)
        .arg(m.timestamp)
        .arg(m.payload.size());
}

// The sizes are compared first so that indexing want stays in range. A failed check returns from
// this helper only: the test is marked as failed, but the caller goes on. Payloads are compared
// without being printed, as they can run to thousands of bytes.
void compareMessages(const QList<RtmpMessage>& got, const QList<RtmpMessage>& want) {
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(describe(got[i]), describe(want[i]));
        QVERIFY(got[i].payload == want[i].payload);
    }
}

// A socket's receiving side: bytes arrive at its end while the reader takes them from the front.
class ArrivingBytes : public QIODevice {
public:
    ArrivingBytes() { open(QIODevice::ReadOnly); }
    void arrive(QByteArrayView bytes) { m_data.append(bytes); }
    bool isSequential() const override { return true; }
    // The base class counts the bytes it has moved into its own buffer. Those are already behind
    // m_at but not yet handed to the caller, so without them waiting bytes would vanish from the
    // count.
    qint64 bytesAvailable() const override {
        return m_data.size() - m_at + QIODevice::bytesAvailable();
    }

protected:
    // Gives 0, not -1, when nothing waits: for a sequential device 0 means that more may come, -1
    // that nothing more will.
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = qMin<qint64>(max, m_data.size() - m_at);
        if (n > 0)
            memcpy(data, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qsizetype m_at = 0;
};

// Reads all that arrived, as the connection does on each arrival.
bool readArrived(ChunkReader& reader, QIODevice& device, QList<RtmpMessage>& out) {
    // readFrom reports through taken how much it consumed. One call need not empty the device, so
    // the loop goes on until a call takes nothing.
    qint64 taken = 0;
    do {
        if (!reader.readFrom(device, 64 * 1024, out, taken))
            return false;
    } while (taken > 0);
    return true;
}

} // namespace

class ChunkStreamTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the writer puts on the wire, byte for byte; the reader gets the messages back.
    void writerTables_data() {
        QTest::addColumn<quint32>("chunkSize");
        QTest::addColumn<QList<RtmpMessage>>("messages");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray a = pattern(200, 1);
        // 200 bytes go out as 128 and 72. The second chunk's header is the single byte c3: header
        // type 3 in the top two bits, chunk stream 3 in the rest.
        QTest::newRow("split at the chunk size")
            << 128u << QList<RtmpMessage>{message(20, 3, 0, 0, a)}
            << hex("03 000000 0000c8 14 00000000") + a.left(128) + hex("c3") + a.mid(128);
        const QByteArray b = pattern(130, 2);
        // 0x01000000 does not fit the 24-bit field, so that field holds ffffff and the time
        // follows in 4 bytes, repeated after the c6 that opens the second chunk.
        QTest::newRow("extended timestamp, also on the type-3 chunk")
            << 128u << QList<RtmpMessage>{message(9, 6, 1, 0x01000000, b)}
            << hex("06 ffffff 000082 09 01000000 01000000") + b.left(128) + hex("c6 01000000") +
                   b.mid(128);
        // Chunk stream ids from 64 up do not fit the first byte: 0 there announces one more byte,
        // 1 announces two, holding the id less 64. So 319 is 00 ff, and 65599, the largest, is 01
        // ffff.
        QTest::newRow("two-byte basic header")
            << 128u << QList<RtmpMessage>{message(8, 319, 1, 0, hex("aa"))}
            << hex("00 ff 000000 000001 08 01000000 aa");
        QTest::newRow("three-byte basic header")
            << 128u << QList<RtmpMessage>{message(8, 65599, 1, 0, hex("aa"))}
            << hex("01 ffff 000000 000001 08 01000000 aa");
        // A header leaves out what has not changed. The second message has a new length, so 46
        // sends delta 40, length and type; the third changes only the delta, to 50 (86); the
        // fourth repeats even that (c6). A new stream id brings back the full header with the
        // absolute time 1160.
        QTest::newRow("shorter headers as the stream allows")
            << 128u
            << QList<RtmpMessage>{message(9, 6, 1, 1000, hex("01")),
                                  message(9, 6, 1, 1040, hex("0203")),
                                  message(9, 6, 1, 1090, hex("0405")),
                                  message(9, 6, 1, 1140, hex("0607")),
                                  message(9, 6, 2, 1160, hex("08"))}
            << hex("06 0003e8 000001 09 01000000 01  46 000028 000002 09 0203  86 000032 0405  "
                   "c6 0607  06 000488 000001 09 02000000 08");
        // Going from 50 to 10 would need a negative delta, which a header cannot carry, so a full
        // header gives the absolute time.
        QTest::newRow("a timestamp going back starts over")
            << 4096u
            << QList<RtmpMessage>{message(8, 4, 1, 50, hex("01")), message(8, 4, 1, 10, hex("02"))}
            << hex("04 000032 000001 08 01000000 01  04 00000a 000001 08 01000000 02");
        QTest::newRow("empty message") << 128u << QList<RtmpMessage>{message(18, 5, 1, 0, {})}
                                       << hex("05 000000 000000 12 01000000");
    }
    void writerTables() {
        QFETCH(quint32, chunkSize);
        QFETCH(QList<RtmpMessage>, messages);
        QFETCH(QByteArray, bytes);
        ChunkWriter writer;
        writer.setChunkSize(chunkSize);
        QByteArray out;
        for (const auto& m : messages)
            QVERIFY(writer.write(m, out));
        QCOMPARE(out.toHex(' '), bytes.toHex(' '));

        ChunkReader reader;
        QList<RtmpMessage> got;
        // A new reader assumes DefaultChunkSize, so another size must reach it first, in a message
        // of type 1. The reader acts on that message itself and keeps it out of got, or the
        // comparison at the end would fail.
        if (chunkSize != DefaultChunkSize) {
            QVERIFY(reader.feed(
                hex("02 000000 000004 01 00000000") +
                    QByteArray::fromHex(QByteArray::number(chunkSize, 16).rightJustified(8, '0')),
                got));
            QCOMPARE(reader.chunkSize(), chunkSize);
        }
        for (char byte : bytes) // byte by byte, so that every header is split somewhere
            QVERIFY(reader.feed(QByteArrayView(&byte, 1), got));
        compareMessages(got, messages);
    }

    void writerRefusesWhatCannotBeSent() {
        ChunkWriter writer;
        QByteArray out;
        QVERIFY(!writer.write(message(9, 6, 1, 0, QByteArray(MaxMessageSize + 1, 'x')), out));
        // 1 is an escape value in the first header byte and 65600 is one past the largest id. A
        // refusal must add nothing to out, since part of a message would throw the receiver out of
        // step.
        QVERIFY(!writer.write(message(9, 1, 1, 0, hex("00")), out));
        QVERIFY(!writer.write(message(9, 65600, 1, 0, hex("00")), out));
        QVERIFY(out.isEmpty());
    }

    // Streams that other servers send, written out by hand.
    void readerTables_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<RtmpMessage>>("messages");
        const QByteArray a = pattern(300, 3);
        QTest::newRow("set chunk size acts on the next chunk")
            << hex("02 000000 000004 01 00000000 0000012c  04 000000 00012c 09 01000000") + a
            << QList<RtmpMessage>{message(9, 4, 1, 0, a)};
        // Each chunk stream keeps its own half-read message: with size 2, c4 and c5 continue the
        // right ones. Messages come out in the order in which they are completed.
        QTest::newRow("interleaved chunk streams")
            << hex("02 000000 000004 01 00000000 00000002") +
                   hex("04 000010 000004 08 01000000 0102") +
                   hex("05 000020 000003 09 01000000 aabb") + hex("c4 0304") + hex("c5 cc")
            << QList<RtmpMessage>{message(8, 4, 1, 16, hex("01020304")),
                                  message(9, 5, 1, 32, hex("aabbcc"))};
        const QByteArray b = pattern(5, 4);
        // A c6 chunk inside a message repeats its timestamp. After a finished message it starts a
        // new one, and its field is then a delta: 0xff000000 + 0x10 = 0xff000010.
        QTest::newRow("extended timestamp on every chunk, then a type-3 message")
            << hex("02 000000 000004 01 00000000 00000004") +
                   hex("06 ffffff 000005 09 01000000 ff000000") + b.left(4) + hex("c6 ff000000") +
                   b.mid(4) + hex("c6 00000010") + b.left(4) + hex("c6 00000010") + b.mid(4)
            << QList<RtmpMessage>{message(9, 6, 1, 0xff000000, b), message(9, 6, 1, 0xff000010, b)};
        // After the full header at 100 come deltas 10 and 5. The c6 then starts a message with no
        // further header fields, so the last delta counts again: 115 + 5 = 120.
        QTest::newRow("delta headers")
            << hex("06 000064 000001 09 01000000 01  46 00000a 000002 08 0203  86 000005 0405  "
                   "c6 0607")
            << QList<RtmpMessage>{
                   message(9, 6, 1, 100, hex("01")), message(8, 6, 1, 110, hex("0203")),
                   message(8, 6, 1, 115, hex("0405")), message(8, 6, 1, 120, hex("0607"))};
        // The abort, type 2, names chunk stream 4 and is itself split by the chunk size of 2.
        // Without it the next full header would fall inside an unfinished message, which is an
        // error.
        QTest::newRow("abort drops the message in progress")
            << hex("02 000000 000004 01 00000000 00000002") +
                   hex("04 000000 000004 09 01000000 0102") +
                   hex("02 000000 000004 02 00000000 0000 c2 0004") +
                   hex("04 000000 000002 09 01000000 0506")
            << QList<RtmpMessage>{message(9, 4, 1, 0, hex("0506"))};
        QTest::newRow("empty message")
            << hex("05 000007 000000 12 01000000") << QList<RtmpMessage>{message(18, 5, 1, 7, {})};
        QTest::newRow("largest chunk stream id")
            << hex("01 ffff 000000 000001 08 01000000 aa")
            << QList<RtmpMessage>{message(8, 65599, 1, 0, hex("aa"))};
        QTest::newRow("timestamps wrap")
            << hex("06 ffffff 000001 09 01000000 fffffffe 01  86 000003 02")
            << QList<RtmpMessage>{message(9, 6, 1, 0xfffffffe, hex("01")),
                                  message(9, 6, 1, 1, hex("02"))};
    }
    void readerTables() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<RtmpMessage>, messages);
        ChunkReader whole;
        QList<RtmpMessage> got;
        QVERIFY2(whole.feed(bytes, got), qPrintable(whole.error()));
        compareMessages(got, messages);
        ChunkReader split;
        got.clear();
        for (char byte : bytes)
            QVERIFY(split.feed(QByteArrayView(&byte, 1), got));
        compareMessages(got, messages);
        // From a device, byte by byte and all at once, and after a header begun the old way.
        for (qsizetype step : {qsizetype(1), bytes.size()}) {
            ChunkReader reader;
            ArrivingBytes device;
            got.clear();
            for (qsizetype at = 0; at < bytes.size(); at += step) {
                device.arrive(QByteArrayView(bytes).sliced(at, qMin(step, bytes.size() - at)));
                QVERIFY2(readArrived(reader, device, got), qPrintable(reader.error()));
            }
            compareMessages(got, messages);
        }
        // The first byte goes in through feed and the rest through readFrom, so both must work on
        // the same half-read header.
        ChunkReader handed;
        ArrivingBytes device;
        got.clear();
        QVERIFY(handed.feed(bytes.first(1), got));
        device.arrive(bytes.sliced(1));
        QVERIFY(readArrived(handed, device, got));
        compareMessages(got, messages);
    }

    void protocolErrors_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("type 1 without a header before") << hex("44 000000 000001 08 00");
        QTest::newRow("type 3 without a header before") << hex("c4 00");
        QTest::newRow("chunk size 0") << hex("02 000000 000004 01 00000000 00000000");
        QTest::newRow("chunk size with the top bit")
            << hex("02 000000 000004 01 00000000 80000000");
        QTest::newRow("chunk size cut short") << hex("02 000000 000002 01 00000000 0001");
        // The length is 0x81 = 129, so one byte is still due when a second full header arrives on
        // the same chunk stream.
        QTest::newRow("new header inside a message") << hex("04 000000 000081 09 01000000") +
                                                            QByteArray(128, 'x') +
                                                            hex("04 000000 000001 09 01000000 01");
        // 00 and one byte are the two-byte form, so the ids on the wire start at 64 + 3 = 67; what
        // matters is that they differ. The messages are empty and complete at once, so a chunk
        // stream counts towards the limit even with nothing in progress.
        QByteArray many;
        for (int csid = 3; csid < 3 + MaxChunkStreams + 1; ++csid)
            many += hex("00") + char(csid) + hex("000000 000000 08 01000000");
        QTest::newRow("too many chunk streams") << many;
    }
    void protocolErrors() {
        QFETCH(QByteArray, bytes);
        ChunkReader reader;
        QList<RtmpMessage> got;
        QVERIFY(!reader.feed(bytes, got));
        QVERIFY(!reader.error().isEmpty());
        QVERIFY(!reader.feed(hex("02 000000 000000 12 00000000"), got)); // spent
    }

    void sixtyFourChunkStreamsAreFine() {
        QByteArray bytes;
        for (int csid = 3; csid < 3 + MaxChunkStreams; ++csid)
            bytes += hex("00") + char(csid) + hex("000000 000000 08 01000000");
        ChunkReader reader;
        QList<RtmpMessage> got;
        QVERIFY(reader.feed(bytes, got));
        QCOMPARE(got.size(), MaxChunkStreams);
    }

    void messagesInProgressHaveAMemoryLimit() {
        // Three 16 MB messages, each sent up to 15 of its 1 MB chunks: more than 32 MB would
        // wait at once.
        ChunkReader reader;
        QList<RtmpMessage> got;
        QVERIFY(reader.feed(hex("02 000000 000004 01 00000000 00100000"), got));
        const QByteArray chunk(0x100000, 'x');
        // A message of ffffff bytes needs 16 chunks of 1 MB, so 15 leave it unfinished. Two such
        // messages hold 30 MB and are accepted; the third goes past 32 MB on its way. The later
        // chunks carry only the type-3 byte, 0xC0 with the chunk stream id.
        const auto fifteenChunks = [&chunk](char csid) {
            QByteArray out = QByteArray(1, csid) + hex("000000 ffffff 09 01000000") + chunk;
            for (int i = 1; i < 15; ++i)
                out += char(0xC0 | csid) + chunk;
            return out;
        };
        QVERIFY(reader.feed(fifteenChunks(4), got));
        QVERIFY(reader.feed(fifteenChunks(5), got));
        QVERIFY(!reader.feed(fifteenChunks(6), got));
        QVERIFY(got.isEmpty());
    }

    void writerAndReaderAgree() {
        QRandomGenerator random(29);
        for (quint32 chunkSize : {1u, 7u, 128u, 4096u, 65536u}) {
            ChunkWriter writer;
            writer.setChunkSize(chunkSize);
            ChunkReader reader;
            QList<RtmpMessage> sent, got;
            QByteArray wire;
            const QByteArray size =
                QByteArray::fromHex(QByteArray::number(chunkSize, 16).rightJustified(8, '0'));
            QVERIFY(reader.feed(hex("02 000000 000004 01 00000000") + size, got));
            quint32 time = 0;
            for (int i = 0; i < 60; ++i) {
                // About one step in three jumps by 0x1000000, so that absolute times and deltas
                // need the extended field. Even sixty such jumps stay below the 32-bit limit, so
                // time does not wrap or go back.
                time += random.bounded(3) == 0 ? 0x1000000 : random.bounded(100);
                const RtmpMessage m =
                    message(quint8(8 + random.bounded(2)), 3 + random.bounded(3),
                            1 + random.bounded(2), time, pattern(random.bounded(9000), i));
                QVERIFY(writer.write(m, wire));
                sent << m;
            }
            qsizetype pos = 0;
            while (pos < wire.size()) {
                const qsizetype n = qMin<qsizetype>(1 + random.bounded(5000), wire.size() - pos);
                QVERIFY(reader.feed(QByteArrayView(wire).sliced(pos, n), got));
                pos += n;
            }
            compareMessages(got, sent);

            // The same wire read from a device as it arrives in pieces.
            ChunkReader fromDevice;
            ArrivingBytes device;
            QList<RtmpMessage> read;
            device.arrive(hex("02 000000 000004 01 00000000") + size);
            for (pos = 0; pos < wire.size();) {
                const qsizetype n = qMin<qsizetype>(1 + random.bounded(5000), wire.size() - pos);
                device.arrive(QByteArrayView(wire).sliced(pos, n));
                QVERIFY(readArrived(fromDevice, device, read));
                pos += n;
            }
            compareMessages(read, sent);
        }
    }

    // A tag is type, 3-byte size, time as three low bytes and then the high one, 3-byte stream id,
    // data, and 4 bytes holding 11 + size (0d for 2 bytes). Times shift together so that the first
    // tag lands on the aggregate's 500; the second, 0x20 later, gets 532. Parts take both stream
    // ids from the aggregate, not the 0 in the tag.
    void aggregates_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QList<RtmpMessage>>("parts");
        // Two tags whose own times start at 0x01000010; the aggregate sits at 500.
        QTest::newRow("two tags")
            << hex("09 000002 000010 01 000000 aabb 0000000d  08 000001 000030 01 000000 cc "
                   "0000000c")
            << true
            << QList<RtmpMessage>{message(9, 7, 3, 500, hex("aabb")),
                                  message(8, 7, 3, 532, hex("cc"))};
        // The second tag claims 5 bytes and has 1. The result is false, but the part read before
        // it is still given.
        QTest::newRow("cut in the second tag")
            << hex("09 000002 000010 01 000000 aabb 0000000d  08 000005 000030 01 000000 cc")
            << false << QList<RtmpMessage>{message(9, 7, 3, 500, hex("aabb"))};
        QTest::newRow("header cut") << hex("09 0000") << false << QList<RtmpMessage>{};
    }
    void aggregates() {
        QFETCH(QByteArray, payload);
        QFETCH(bool, whole);
        QFETCH(QList<RtmpMessage>, parts);
        QList<RtmpMessage> got;
        QCOMPARE(splitAggregate(message(22, 7, 3, 500, payload), got), whole);
        compareMessages(got, parts);
    }

    // C0 is the version byte 3; C1 is 4 bytes of time, 4 zero bytes and 1528 of filling, together
    // 1 + 1536 = 1537 bytes.
    void handshake() {
        ClientHandshake h;
        const QByteArray c0c1 = h.start(0x01020304);
        QCOMPARE(c0c1.size(), 1537);
        QCOMPARE(c0c1.left(9).toHex(' '), hex("03 01020304 00000000").toHex(' '));
        QVERIFY(c0c1.mid(9) != QByteArray(1528, '\0'));

        const QByteArray s1 = pattern(1536, 5);
        QByteArray in = hex("03") + s1.left(1000);
        QByteArray out;
        QCOMPARE(h.feed(in, out), ClientHandshake::Step::More);
        QVERIFY(out.isEmpty());
        in += s1.mid(1000) + c0c1.mid(1, 1000);
        QCOMPARE(h.feed(in, out), ClientHandshake::Step::More);
        // The answer is ready as soon as S1 is whole, without waiting for S2; the last check shows
        // that it is not added a second time.
        QCOMPARE(out, s1); // C2 echoes S1
        in += c0c1.mid(1001) + hex("0203");
        QCOMPARE(h.feed(in, out), ClientHandshake::Step::Done);
        QCOMPARE(in, hex("0203")); // what follows S2 stays for the chunk reader
        QCOMPARE(out, s1);
    }

    void handshakeRefusesAnotherVersion() {
        ClientHandshake h;
        h.start(0);
        // One byte is enough: the version comes first, so a wrong one fails before S1 arrives.
        QByteArray in = hex("06");
        QByteArray out;
        QCOMPARE(h.feed(in, out), ClientHandshake::Step::Failed);
    }

    // Without a port in the URL, rtmp gets 1935 and rtmps 443. The app is the first path segment
    // only. Invalid rows fill the remaining columns with values that are not compared.
    void urls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("app");
        QTest::newRow("plain") << "rtmp://media.example.net/VideoCall" << true << false
                               << "media.example.net" << 1935 << "VideoCall";
        QTest::newRow("secure") << "rtmps://media.example.net/VideoCall" << true << true
                                << "media.example.net" << 443 << "VideoCall";
        QTest::newRow("port and more path")
            << "rtmps://h:8443/VideoCall/room/7" << true << true << "h" << 8443 << "VideoCall";
        QTest::newRow("upper-case scheme")
            << "RTMP://h/App" << true << false << "h" << 1935 << "App";
        QTest::newRow("no application") << "rtmp://h/" << false << false << "" << 0 << "";
        QTest::newRow("no host") << "rtmp:///VideoCall" << false << false << "" << 0 << "";
        QTest::newRow("http") << "http://h/VideoCall" << false << false << "" << 0 << "";
        QTest::newRow("empty") << "" << false << false << "" << 0 << "";
        QTest::newRow("bad port") << "rtmp://h:99999/VideoCall" << false << false << "" << 0 << "";
    }
    void urls() {
        QFETCH(QString, url);
        QFETCH(bool, valid);
        const auto parsed = parseRtmpUrl(url);
        QCOMPARE(bool(parsed), valid);
        if (!valid)
            return;
        QFETCH(bool, secure);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, app);
        QCOMPARE(parsed->secure, secure);
        QCOMPARE(parsed->host, host);
        QCOMPARE(int(parsed->port), port);
        QCOMPARE(parsed->app, app);
        // The URL is kept exactly as given, with the path after the app and an upper-case scheme.
        QCOMPARE(parsed->tcUrl, url);
    }
};

QTEST_GUILESS_MAIN(ChunkStreamTest)
#include "chunk_stream_test.moc"
