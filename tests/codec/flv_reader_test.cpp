/*
 * Builds FLV streams byte by byte, or loads a recorded one, and checks how FlvReader splits them
 * into tags. Bytes go in through append and tags come out of next until it needs more or fails;
 * endsCleanly then tells whether the stream stopped at a tag boundary. The table cases run with
 * several chunk sizes, since the result must not depend on how the bytes arrive.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "codec/flv_reader.h"

using namespace ozlet::codec;

namespace {

// Empty when the file cannot be opened, which reads_data checks before it uses the bytes.
QByteArray fixture(const QString& name) {
    QFile f(qEnvironmentVariable("OZLET_TEST_DATA") + QStringLiteral("/flv/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 9 header bytes, with flags 5 for sound and video and the header's own size 9, then the four
// zero bytes of the first back size.
QByteArray header() {
    return QByteArray("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
}

// size is what the tag claims and data what it holds, so a case can make the two differ.
QByteArray tag(quint8 type, quint32 size, quint32 time, const QByteArray& data) {
    QByteArray t;
    t.append(char(type));
    t.append(char(size >> 16)).append(char(size >> 8)).append(char(size));
    // The low 24 bits go first and the high byte last: 0x01020304 is written as 02 03 04 01.
    t.append(char(time >> 16)).append(char(time >> 8)).append(char(time)).append(char(time >> 24));
    t.append(QByteArray(3, '\0'));
    t.append(data);
    const quint32 back = 11 + quint32(data.size());
    t.append(char(back >> 24)).append(char(back >> 16)).append(char(back >> 8)).append(char(back));
    return t;
}

struct ReadResult {
    int tags = 0;
    bool failed = false;
    bool clean = false;
};

// Takes out all whole tags after each chunk and stops at the first failure. chunk must be at least
// 1, or the loop would not move on.
ReadResult readAll(const QByteArray& bytes, int chunk) {
    FlvReader reader;
    ReadResult r;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        reader.append(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(chunk, bytes.size() - at)));
        FlvTag t;
        FlvReader::Result res;
        while ((res = reader.next(t)) == FlvReader::Result::Tag)
            ++r.tags;
        if (res == FlvReader::Result::Failed) {
            r.failed = true;
            break;
        }
    }
    r.clean = reader.endsCleanly();
    return r;
}

} // namespace

class FlvReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void tagsAndTimes();
    void randomBytes();
};

void FlvReaderTest::reads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tags");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("clean");

    const QByteArray whole = fixture(QStringLiteral("flv1_nellymoser.flv"));
    QVERIFY(!whole.isEmpty());
    // A negative tag count stands for a range: -1 asks for more than 50 tags, -2 for more than 10
    // but fewer than the whole file has.
    QTest::newRow("whole file") << whole << -1 << false << true;
    QTest::newRow("cut file") << whole.left(whole.size() * 2 / 3) << -2 << false << false;
    QTest::newRow("wrong signature")
        << QByteArray("FLX\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13) << 0 << true << false;
    QTest::newRow("header only") << header() << 0 << false << true;
    // 31 bytes are the 11-byte tag header and 20 of the claimed 1000 data bytes. The reader keeps
    // waiting for the rest, so this is no failure, but no clean end either.
    QTest::newRow("size past the end")
        << header() + tag(9, 1000, 0, QByteArray(20, 'x')).left(31) << 0 << false << false;
    // 0xFFFFFF is the largest size the 24-bit field can hold; the reader refuses it at once and
    // does not wait for 16777215 bytes.
    QTest::newRow("size above 16 MB")
        << header() + tag(9, 0xFFFFFF, 0, QByteArray(20, 'x')) << 0 << true << false;
    QTest::newRow("unknown tag skipped")
        << header() + tag(7, 3, 0, "abc") + tag(8, 2, 10, QByteArray("\x3e\x00", 2)) << 1 << false
        << true;
    // 0x29 is type 9 with the filter bit 0x20 set, which marks an encrypted tag in FLV.
    QTest::newRow("encrypted tag skipped")
        << header() + tag(0x29, 3, 0, "abc") + tag(9, 2, 10, QByteArray("\x12\x00", 2)) << 1
        << false << true;
    QTest::newRow("absurd header size")
        << QByteArray("FLV\x01\x05\x7f\x00\x00\x00\x00\x00\x00\x00", 13) << 0 << true << false;
}

void FlvReaderTest::reads() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, tags);
    QFETCH(bool, failed);
    QFETCH(bool, clean);
    const ReadResult whole = readAll(bytes, int(qMax<qsizetype>(1, bytes.size())));
    // The same, whatever the chunks the bytes arrive in.
    for (const int chunk : {1, 7, 4096}) {
        const ReadResult r = readAll(bytes, chunk);
        QCOMPARE(r.tags, whole.tags);
        QCOMPARE(r.failed, failed);
        QCOMPARE(r.clean, clean);
    }
    if (tags >= 0)
        QCOMPARE(whole.tags, tags);
    else if (tags == -1)
        QVERIFY(whole.tags > 50);
    else
        QVERIFY(whole.tags > 10 && whole.tags < readAll(fixture("flv1_nellymoser.flv"), 4096).tags);
}

void FlvReaderTest::tagsAndTimes() {
    FlvReader reader;
    reader.append(header() + tag(18, 3, 0, "abc") +
                  tag(9, 2, 0x01020304, QByteArray("\x12\x00", 2)));
    FlvTag t;
    QCOMPARE(reader.next(t), FlvReader::Result::Tag);
    QCOMPARE(t.type, quint8(18));
    QCOMPARE(t.payload, QByteArray("abc"));
    QCOMPARE(reader.next(t), FlvReader::Result::Tag);
    QCOMPARE(t.type, quint8(9));
    // The fourth time byte holds the high bits.
    QCOMPARE(t.timestamp, quint32(0x01020304));
    QCOMPARE(reader.next(t), FlvReader::Result::NeedMore);
    QVERIFY(reader.endsCleanly());
    // No sound tag was sent, only types 18 and 9, so this answer can only come from the flags in
    // the header.
    QVERIFY(reader.hasAudio());
    QVERIFY(reader.hasVideo());
}

void FlvReaderTest::randomBytes() {
    // The fixed seed makes a failing round repeatable.
    QRandomGenerator random(38);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(int(random.bounded(1, 4000)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        if (round % 2)
            bytes.replace(0, 3, "FLV"); // past the signature, into the tags
        // The upper bound is exclusive, so chunks are 1 to 599 bytes and never 0.
        const ReadResult r = readAll(bytes, int(random.bounded(1, 600)));
        QVERIFY(r.tags >= 0);
        // Random bytes may fail or run out, but a failed stream must not also count as cleanly
        // ended.
        QVERIFY(!(r.failed && r.clean));
    }
}

QTEST_GUILESS_MAIN(FlvReaderTest)
#include "flv_reader_test.moc"
