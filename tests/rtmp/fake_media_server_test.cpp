/*
 * Holds the fake server's AMF0 coder, chunk writer and reader, handshake and connect answer
 * against bytes spelled out in hex. The table tests go both ways: a value or list of messages must
 * encode to exactly the written bytes, and reading those bytes must give it back. The later tests
 * talk to a running server, first through a plain socket that plays the client by hand, then
 * through rtmpdump if it is installed. In the socket test the order counts, since C2 has to echo
 * the S1 received before it.
 */
#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>

#include "support/fake_media_server.h"

using namespace ozlet::test;
using fakertmp::Message;

// Lets lists of messages be a test data column. The macro specialises a template, so it has to
// stay at global scope and ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(fakertmp::Message)

namespace {

// fromHex skips characters that are not hex digits, so the spaces in the literals only mark off
// the fields.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The values repeat only after 251 bytes, which is no multiple of a 128-byte chunk, so a chunk
// that is lost, doubled or swapped shows. For seed 1 the bytes start 1, 8, 15.
QByteArray pattern(int size, int seed) {
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 7 + seed) % 251);
    return out;
}

Message message(quint8 type, quint32 csid, quint32 streamId, quint32 timestamp,
                const QByteArray& payload) {
    Message m;
    m.type = type;
    m.chunkStream = csid;
    m.streamId = streamId;
    m.timestamp = timestamp;
    m.payload = payload;
    return m;
}

bool same(const Message& a, const Message& b) {
    return a.type == b.type && a.chunkStream == b.chunkStream && a.streamId == b.streamId &&
           a.timestamp == b.timestamp && a.payload == b.payload;
}

} // namespace

// The fake media server's wire code, checked against bytes written out by hand, so that it can
// in turn check the client.
class FakeMediaServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amfTables_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("number 1") << QVariant(1.0) << hex("00 3ff0000000000000");
        QTest::newRow("string connect")
            << QVariant(QStringLiteral("connect")) << hex("02 0007 636f6e6e656374");
        QTest::newRow("empty object") << fakeamf::object({}) << hex("03 0000 09");
        QTest::newRow("false") << QVariant(false) << hex("01 00");
        QTest::newRow("null") << fakeamf::null() << hex("05");
        QTest::newRow("undefined") << QVariant() << hex("06");
        QTest::newRow("object") << fakeamf::object({{QStringLiteral("app"), QStringLiteral("V")}})
                                << hex("03 0003 617070 02 0001 56 0000 09");
        QTest::newRow("strict array")
            << QVariant(QVariantList{2.0, true}) << hex("0a 00000002 00 4000000000000000 01 01");
        FakeAmfObject ecma;
        ecma.ecmaArray = true;
        ecma.properties = {{QStringLiteral("a"), QStringLiteral("b")}};
        QTest::newRow("ecma array")
            << QVariant::fromValue(ecma) << hex("08 00000001 0001 61 02 0001 62 0000 09");
        // A date is its milliseconds since 1970 as a double, then a two-byte time zone of 0. This
        // one is 1710496800000 ms.
        QTest::newRow("date") << QVariant(
                                     QDateTime(QDate(2024, 3, 15), QTime(10, 0), QTimeZone::utc()))
                              << hex("0b 4278e418ddd00000 0000");
        // 70000 is above 65535, the most a two-byte length can hold, so the value needs marker 0c
        // and a four-byte length, here 00011170.
        const QString longText(70000, QLatin1Char('x'));
        QTest::newRow("long string")
            << QVariant(longText) << hex("0c 00011170") + QByteArray(70000, 'x');
    }
    void amfTables() {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(fakeamf::encode({value}).toHex(' '), bytes.toHex(' '));
        const auto back = fakeamf::decode(bytes);
        QVERIFY(back);
        QCOMPARE(back->size(), 1);
        // Comparing bytes once more avoids having to compare variants that hold an object.
        QCOMPARE(fakeamf::encode(*back), bytes);
    }

    void amfReadsWhatItDoesNotWrite() {
        // A long string of only 3 bytes, an XML document (0f) and a typed object (10), whose class
        // name T stands before its properties.
        const auto values = fakeamf::decode(hex("0c 00000003 616263  0f 00000002 3c61  "
                                                "10 0001 54 0001 6e 00 3ff0000000000000 0000 09"));
        QVERIFY(values);
        QCOMPARE(values->size(), 3);
        QCOMPARE(values->at(0).toString(), QStringLiteral("abc"));
        QCOMPARE(values->at(1).toString(), QStringLiteral("<a"));
        const auto typed = values->at(2).value<FakeAmfObject>();
        QCOMPARE(typed.className, QStringLiteral("T"));
        QCOMPARE(typed.value(QStringLiteral("n")).toDouble(), 1.0);
        // Cut input has to be refused, not returned in part: the string announces 5 bytes and has
        // 2, the property name below announces 3 and has 1.
        QVERIFY(!fakeamf::decode(hex("02 0005 6162")));
        QVERIFY(!fakeamf::decode(hex("03 0001 61")));
    }

    void chunkTables_data() {
        QTest::addColumn<QList<Message>>("messages");
        QTest::addColumn<QList<int>>("headerTypes");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray a = pattern(200, 1);
        // The top two bits of the first byte are the header type, the rest the chunk stream: 03 is
        // a full header on stream 3, c3 a header with no fields. The length c8 is 200, so 128
        // bytes go in the first chunk and 72 in the second.
        QTest::newRow("one message in two chunks")
            << QList<Message>{message(20, 3, 0, 0, a)} << QList<int>{}
            << hex("03 000000 0000c8 14 00000000") + a.left(128) + hex("c3") + a.mid(128);
        const QByteArray b = pattern(130, 2);
        // A timestamp of ffffff or more puts ffffff in its three-byte field and the real value in
        // four bytes after the header. The second chunk repeats those four bytes, and a reader
        // that missed this would take them for payload.
        QTest::newRow("extended timestamp on every chunk")
            << QList<Message>{message(9, 4, 1, 0x01020304, b)} << QList<int>{}
            << hex("04 ffffff 000082 09 01000000 01020304") + b.left(128) + hex("c4 01020304") +
                   b.mid(128);
        // Chunk streams 64 to 319 put 0 in the low bits and the id less 64 in the next byte: 70
        // gives 06.
        QTest::newRow("two-byte basic header")
            << QList<Message>{message(8, 70, 1, 5, hex("aa"))} << QList<int>{}
            << hex("00 06 000005 000001 08 01000000 aa");
        // Higher ids put 1 in the low bits and use two bytes, low byte first: 400 - 64 = 336 =
        // 0x150, written 50 01.
        QTest::newRow("three-byte basic header")
            << QList<Message>{message(8, 400, 1, 5, hex("bb"))} << QList<int>{}
            << hex("01 5001 000005 000001 08 01000000 bb");
        // Each header type leaves out more of what the chunk stream already knows: 46 has a delta
        // and a length, 86 only the delta, c6 nothing. The last message so reuses length 2 and
        // delta 40, and 1080 + 40 = 1120.
        QTest::newRow("delta headers")
            << QList<Message>{message(9, 6, 1, 1000, hex("01")),
                              message(9, 6, 1, 1040, hex("0203")),
                              message(9, 6, 1, 1080, hex("0405")),
                              message(9, 6, 1, 1120, hex("0607"))}
            << QList<int>{0, 1, 2, 3}
            << hex("06 0003e8 000001 09 01000000 01  46 000028 000002 09 0203  86 000028 0405  "
                   "c6 0607");
        const QByteArray c = pattern(3, 3);
        const QByteArray d = pattern(3, 4);
        Message first = message(9, 4, 1, 7, c);
        Message second = message(8, 5, 1, 7, d);
        QTest::newRow("interleaved at chunk size 2")
            << QList<Message>{first, second} << QList<int>{}
            << hex("04 000007 000003 09 01000000") + c.left(2) +
                   hex("05 000007 000003 08 01000000") + d.left(2) + hex("c4") + c.mid(2) +
                   hex("c5") + d.mid(2);
    }
    void chunkTables() {
        QFETCH(QList<Message>, messages);
        QFETCH(QList<int>, headerTypes);
        QFETCH(QByteArray, bytes);
        // The row's name picks the mode, so a renamed interleaved row would be written at chunk
        // size 128, one message after the other.
        const bool interleave = QByteArray(QTest::currentDataTag()).startsWith("interleaved");
        fakertmp::Chunker chunker(interleave ? 2 : 128);
        QCOMPARE(chunker.chunks(messages, headerTypes, interleave).toHex(' '), bytes.toHex(' '));

        fakertmp::Dechunker reader;
        QList<Message> out;
        if (interleave) {
            // A new reader starts at chunk size 128 and has to be told of size 2 first. It hands
            // this message out too, hence the clear before the real ones are counted.
            QVERIFY(reader.feed(hex("02 000000 000004 01 00000000 00000002"), out));
            QCOMPARE(reader.chunkSize(), 2);
            QCOMPARE(out.size(), 1);
            out.clear();
        }
        // Byte by byte, so every header is split somewhere.
        for (char byte : bytes)
            QVERIFY(reader.feed(QByteArray(1, byte), out));
        QCOMPARE(out.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(same(out[i], messages[i]), qPrintable(QString::number(i)));
    }

    void dechunkerRefusesAHeaderItNeverHad() {
        fakertmp::Dechunker reader;
        QList<Message> out;
        // c3 refers back to an earlier header on chunk stream 3, and a new reader has none to take
        // a length or type from.
        QVERIFY(!reader.feed(hex("c3 00"), out));
    }

    void handshakeAndConnectOnTheWire() {
        FakeMediaServer server;
        server.setWindow(5000);
        QVERIFY(server.isListening());
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.port());
        QTRY_COMPARE(client.state(), QAbstractSocket::ConnectedState);
        const QByteArray c1 = hex("00000001 00000000") + pattern(1528, 9);
        client.write(hex("03") + c1);
        QByteArray got;
        // The condition reads while it waits. S0, S1 and S2 are 3073 bytes together, and whatever
        // came behind them is kept for the reader below.
        QTRY_VERIFY((got += client.readAll()).size() >= 1 + 1536 + 1536);
        QCOMPARE(got.at(0), char(3));
        const QByteArray s1 = got.mid(1, 1536);
        QCOMPARE(s1.mid(4, 4), hex("00000000"));
        QCOMPARE(got.mid(1537, 1536), c1);
        QCOMPARE(server.c0c1(), hex("03") + c1);

        const QByteArray connect = hex("02 0007 636f6e6e656374  00 3ff0000000000000"
                                       "03 0003 617070 02 0009 566964656f43616c6c 0000 09"
                                       "02 0005 616c696365");
        // Guards the length 000030 in the header below: 10 bytes of name, 9 of transaction, 21 of
        // object and 8 of argument make 48.
        QCOMPARE(connect.size(), 0x30);
        client.write(s1 + hex("03 000000 000030 14 00000000") + connect);
        QTRY_VERIFY(server.connectSeen());
        QCOMPARE(server.c2(), s1);
        QCOMPARE(server.connectObject().names(), QStringList{QStringLiteral("app")});
        QCOMPARE(server.connectObject().value(QStringLiteral("app")).toString(),
                 QStringLiteral("VideoCall"));
        QCOMPARE(server.connectArguments(), QVariantList{QStringLiteral("alice")});

        // Set Chunk Size 128, Window Acknowledgement Size 5000, then the bandwidth and the answer.
        const QByteArray opening = hex("02 000000 000004 01 00000000 00000080"
                                       "02 000000 000004 05 00000000 00001388"
                                       "02 000000 000005 06 00000000");
        fakertmp::Dechunker reader;
        QList<Message> answer;
        QByteArray after = got.mid(3073);
        QVERIFY(reader.feed(after, answer));
        // Feeds only the fresh bytes, because the reader keeps its state between calls, while
        // after collects all of them for the comparison with opening.
        const auto pull = [&] {
            const QByteArray fresh = client.readAll();
            after += fresh;
            return reader.feed(fresh, answer) && answer.size() >= 5;
        };
        QTRY_VERIFY(pull());
        QCOMPARE(after.left(opening.size()).toHex(' '), opening.toHex(' '));
        // The values of the answer are its name, the transaction, the command object and, at index
        // 3, the information object.
        const auto result = fakeamf::decode(answer[4].payload);
        QVERIFY(result);
        QCOMPARE(result->value(0).toString(), QStringLiteral("_result"));
        QCOMPARE(result->value(3).value<FakeAmfObject>().value(QStringLiteral("code")).toString(),
                 QStringLiteral("NetConnection.Connect.Success"));
    }

    // rtmpdump, an independent client, connects to the fixture: its connect object and extra
    // arguments are recorded, and it takes the answer (it asks for a stream next).
    void rtmpdumpConnects() {
        const QString rtmpdump = QStandardPaths::findExecutable(QStringLiteral("rtmpdump"));
        if (rtmpdump.isEmpty())
            QSKIP("rtmpdump is not installed (scripts/setup installs it)");
        FakeMediaServer server;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Each -C adds one argument to the connect command, with a letter for its type: S string,
        // N number, B boolean.
        process.start(rtmpdump,
                      {QStringLiteral("-r"), server.url() + QStringLiteral("/stream"),
                       QStringLiteral("-C"), QStringLiteral("S:alice"), QStringLiteral("-C"),
                       QStringLiteral("N:7"), QStringLiteral("-C"), QStringLiteral("B:1"),
                       QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("--live"),
                       QStringLiteral("-q")});
        // The wait also stops when the process has ended, so an early exit fails at once and shows
        // its output.
        QTRY_VERIFY_WITH_TIMEOUT(server.commandNames().contains(QStringLiteral("createStream")) ||
                                     process.state() == QProcess::NotRunning,
                                 20000);
        QVERIFY2(server.commandNames().contains(QStringLiteral("createStream")),
                 process.readAll().constData());
        const FakeAmfObject o = server.connectObject();
        QCOMPARE(o.value(QStringLiteral("app")).toString(), QStringLiteral("VideoCall"));
        QCOMPARE(o.value(QStringLiteral("tcUrl")).toString(), server.url());
        QCOMPARE(server.connectArguments(), (QVariantList{QStringLiteral("alice"), 7.0, true}));
        QCOMPARE(server.commandNames().first(), QStringLiteral("connect"));
        QVERIFY(!server.readFailed());
        // Closing the socket makes rtmpdump exit, so that the process is gone before its QProcess
        // is destroyed.
        server.closeClient();
        QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 20000);
    }
};

QTEST_GUILESS_MAIN(FakeMediaServerTest)
#include "fake_media_server_test.moc"
