/*
 * Plays FLV data from a fake HTTP server through ProgressiveStream and checks its time, sound,
 * pictures, status codes and requests. Rig joins the server, a manual clock, the stream, the
 * player and a recording output. Bytes arrive through the real event loop, but playing time passes
 * only when a test advances the clock, so times can be held to narrow bounds. Rig::run does this
 * tick by tick and waits for the decoder after each one. One test swaps in SlowOutput to show that
 * the stream follows its sound output, and the last two follow a credential in the URL.
 */
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QtTest>

#include "calls/progressive_stream.h"
#include "calls/stream_player.h"
#include "calls/video_view.h"
#include "support/fake_server.h"
#include "support/manual_clock.h"
#include "support/nginx_rtmp.h"
#include "support/pcm_recorder.h"
#include "support/probes.h"

using namespace ozlet;
using ozlet::test::FakeOperatorServer;
using ozlet::test::FakeReply;

namespace {

// An unreadable file gives an empty array and no failure of its own, so a wrong OZLET_TEST_DATA
// shows up only in the checks of the test that plays the file.
QByteArray fixture(const QString& name) {
    QFile f(qEnvironmentVariable("OZLET_TEST_DATA") + QStringLiteral("/flv/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FakeReply flvReply(const QByteArray& body) {
    FakeReply r;
    r.body = body;
    r.contentType = QByteArrayLiteral("video/x-flv");
    return r;
}

// Where in the file the first tag at or after a time starts.
qsizetype offsetOfTime(const QByteArray& file, quint32 ms) {
    QList<test::FlvTag> tags;
    test::readFlv(file, tags);
    // An FLV file starts with a 9-byte header and a 4-byte size field, so the first tag is at 13.
    // Each tag takes 11 header bytes, its payload and a 4-byte size: after a payload of 100 the
    // next tag is at 13 + 115 = 128.
    qsizetype at = 13;
    for (const test::FlvTag& t : tags) {
        // Type 18 is script data, which is passed over so that the metadata tag is never taken for
        // the start of the media. If no tag is late enough, the result is the file size.
        if (t.timestamp >= ms && t.type != 18)
            return at;
        at += 11 + t.payload.size() + 4;
    }
    return file.size();
}

// The pieces of one play: the fake server, the clock, the stream and what it plays into.
struct Rig {
    FakeOperatorServer server;
    ManualClock clock;
    QNetworkAccessManager network;
    test::PcmRecorder out; // outlives the player
    VideoView view;
    StreamPlayer player;
    ProgressiveStream stream{&network, clock, clock};
    QStringList statuses;
    QList<double> durations;

    Rig() {
        player.setView(&view);
        player.setSink(&out);
        stream.attach(&player);
        stream.setStatusHandler([this](const QString& code) { statuses.append(code); });
        // One entry is added for each data event, so the length of durations also tells how many
        // metadata events came.
        stream.setDataHandler([this](const rtmp::amf0::Value& info) {
            durations.append(info.property(QStringLiteral("duration")).toNumber());
        });
    }
    // Lets the download arrive, then moves the clock in ticks, letting decoded media land.
    void run(qint64 ms) {
        // An inactive stream ends the wait at once, so run can also be used after close or a
        // failure. A timeout only warns; the checks of the test then decide.
        if (!QTest::qWaitFor([this] { return stream.queuedBytes() > 0 || !stream.isActive(); }))
            qWarning("no data came");
        // Time moves in whole ticks. The long-file test counts 500 ticks as ten seconds, so a tick
        // is 20 ms and run(1000) makes 50 of them.
        for (qint64 t = 0; t < ms; t += ProgressiveStream::TickMs) {
            clock.advance(ProgressiveStream::TickMs);
            // Decoding takes real time on its own thread while the clock is moved by hand. Without
            // this wait the clock would run ahead of the decoded sound and pictures.
            settle();
        }
        settle();
    }
    // Lets the decoder thread hand back what it holds.
    void settle() {
        if (!QTest::qWaitFor([this] { return !player.decoding(); }))
            qWarning("decoder still busy");
        // Runs after the decoder is idle, so that results it posted last are delivered before the
        // test looks at them.
        QCoreApplication::processEvents();
    }
    // ProgressiveNotFound does not count as an end here. The list is not cleared between plays, so
    // one end keeps this true for the rest of the rig's life.
    bool ended() const {
        return statuses.contains(ProgressivePlayStop) || statuses.contains(ProgressivePlayFailed);
    }
};

// An output that plays at half speed by the manual clock, and tells its position.
class SlowOutput : public test::PcmRecorder {
public:
    explicit SlowOutput(ManualClock& clock) : m_clock(clock) {}
    void write(const codec::PcmBlock& block, double volume) override {
        // The first block starts the running time; later blocks only add to the length written.
        if (m_since < 0)
            m_since = m_clock.nowMs();
        written += block.durationMs();
        PcmRecorder::write(block, volume);
    }
    void setPaused(bool on) override {
        // Pausing moves the running time into the bank, and a second pause finds nothing running
        // and adds nothing. Resuming starts a new stretch, but only if something has been written.
        if (on && m_since >= 0) {
            m_banked += m_clock.nowMs() - m_since;
            m_since = -1;
        } else if (!on && written > 0) {
            m_since = m_clock.nowMs();
        }
        PcmRecorder::setPaused(on);
    }
    // Clears the position as well, so that the next play counts from 0.
    void stop() override {
        m_since = -1;
        m_banked = 0;
        written = 0;
        PcmRecorder::stop();
    }
    qint64 playedMs() const override {
        const qint64 running = m_since >= 0 ? m_clock.nowMs() - m_since : 0;
        // Half the elapsed time has been played, but never more than was written. After 2000 ms
        // with 3000 ms written the position is 1000; with only 600 ms written it is 600. A further
        // 1000 ms after a pause gives (2000 + 1000) / 2 = 1500.
        return qMin(written, (m_banked + running) / 2);
    }
    qint64 written = 0;

private:
    ManualClock& m_clock;
    // -1 marks an output that is not running, since 0 is a possible clock time.
    qint64 m_since = -1;
    qint64 m_banked = 0;
};

} // namespace

// Each test builds its own Rig, so none depends on the state another leaves. The slots ending in
// _data supply the rows for the test of the same name.
class ProgressiveStreamTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playsFixtures_data();
    void playsFixtures();
    void pauseResumeAgainClose();
    void stalledServer();
    void badFiles_data();
    void badFiles();
    void corruptVideoLeavesSound();
    void holdsABoundedPartOfALongFile();
    void soundOutputLeadsTheClock();
    void credentialsStayOutOfTheLog();
    void credentialUrlGoesSecure();
};

void ProgressiveStreamTest::playsFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("duration");
    QTest::addColumn<bool>("video");
    QTest::newRow("flv1 + nellymoser") << "flv1_nellymoser.flv" << 5.0 << true;
    QTest::newRow("h264 + aac") << "h264_aac.flv" << 5.0 << true;
    QTest::newRow("speex") << "speex.flv" << 3.0 << false;
}

void ProgressiveStreamTest::playsFixtures() {
    QFETCH(QString, file);
    QFETCH(double, duration);
    QFETCH(bool, video);
    Rig rig;
    rig.server.enqueue(file, flvReply(fixture(file)));
    rig.stream.play(rig.server.url(file));
    // The start status is checked before any event or tick has run, so play has to report it
    // before it returns.
    QCOMPARE(rig.statuses.value(0), ProgressivePlayStart);
    // Runs half a second past the end, 5500 ms for a 5-second file, to leave room for the stop
    // status.
    rig.run(qint64(duration * 1000) + 500);

    QVERIFY(rig.ended());
    QCOMPARE(rig.statuses.last(), ProgressivePlayStop);
    QCOMPARE(rig.durations.size(), 1);
    QVERIFY(qAbs(rig.durations.first() - duration) < 0.1);
    QVERIFY(qAbs(rig.stream.time() - duration) < 0.2);
    // The tone is at the output, nearly all of it.
    QVERIFY2(qAbs(rig.out.toneHz() - 1000) < 40, qPrintable(QString::number(rig.out.toneHz())));
    QVERIFY(rig.out.level() > 1000);
    // Allows 0.4 s to be missing: a 5-second file must give more than 4600 ms of sound, a 3-second
    // file more than 2600 ms.
    QVERIFY(rig.out.playedMs() > (duration - 0.4) * 1000);
    if (video) {
        QVERIFY(rig.player.picturesShown() >= 45);
        QCOMPARE(rig.view.frame().size(), QSize(160, 120));
    } else {
        QVERIFY(rig.view.frame().isNull());
    }
    QVERIFY(!rig.stream.requestOpen());
    QCOMPARE(rig.clock.activeCount(), 0);
}

void ProgressiveStreamTest::pauseResumeAgainClose() {
    Rig rig;
    const QString file = QStringLiteral("flv1_nellymoser.flv");
    // The file is requested twice in this test, so the reply has to stand.
    rig.server.setStanding(file, flvReply(fixture(file)));
    rig.stream.play(rig.server.url(file));
    rig.run(1000);
    QVERIFY(qAbs(rig.stream.time() - 1.0) < 0.05);

    rig.stream.pause();
    QVERIFY(rig.out.paused);
    const double at = rig.stream.time();
    const quint64 bytes = rig.player.audioBytes();
    const quint64 pictures = rig.player.picturesShown();
    const QByteArray played = rig.out.played;
    // The clock goes on for 1500 ms while the stream is paused, and nothing may move: not the
    // time, the bytes decoded, the pictures or the sound.
    rig.run(1500);
    QCOMPARE(rig.stream.time(), at);
    QCOMPARE(rig.player.audioBytes(), bytes);
    QCOMPARE(rig.player.picturesShown(), pictures);
    QCOMPARE(rig.out.played, played);

    rig.stream.resume();
    QVERIFY(!rig.out.paused);
    rig.run(1000);
    // 1.0 s before the pause and 1.0 s after it make 2.0. Had the paused time been counted, it
    // would be 3.5.
    QVERIFY(qAbs(rig.stream.time() - 2.0) < 0.05);
    QVERIFY(rig.player.audioBytes() > bytes);
    QVERIFY(rig.player.picturesShown() > pictures);

    // Play again: a new request, from time 0.
    rig.stream.play(rig.server.url(file));
    QCOMPARE(rig.stream.time(), 0.0);
    QVERIFY(rig.out.stops >= 1);
    QTRY_COMPARE(rig.server.requestsTo(file).size(), 2);
    rig.run(500);
    QVERIFY(qAbs(rig.stream.time() - 0.5) < 0.05);

    rig.stream.close();
    const int writes = rig.out.writes;
    QVERIFY(!rig.stream.requestOpen());
    QCOMPARE(rig.clock.activeCount(), 0);
    // The stream is inactive, so run does not wait for data but still advances the clock. No sound
    // may be written and the time stays where close left it.
    rig.run(1000);
    QCOMPARE(rig.out.writes, writes);
    QCOMPARE(rig.stream.time(), 0.5);
    for (const test::FakeRequest& r : rig.server.requests())
        QTRY_VERIFY(rig.server.requests().at(r.index).closed);
    // Closing is not an end of play: neither the stop status nor the failure status may have been
    // sent.
    QVERIFY(!rig.ended());
}

void ProgressiveStreamTest::stalledServer() {
    Rig rig;
    const QString file = QStringLiteral("flv1_nellymoser.flv");
    const QByteArray bytes = fixture(file);
    // The server sends what lies before the first media tag at 3000 ms and then holds the
    // connection open without sending more.
    rig.server.enqueue(file, FakeReply::stalled(bytes, offsetOfTime(bytes, 3000)));
    rig.stream.play(rig.server.url(file));
    // The clock runs 5 s against 3 s of data, so the stream has to stop its time at the last media
    // it has rather than follow the clock.
    rig.run(5000);
    // The three seconds played; the clock waits for more.
    QVERIFY(rig.stream.time() > 2.8 && rig.stream.time() < 3.0);
    QVERIFY(rig.player.picturesShown() >= 25);
    QVERIFY(rig.out.playedMs() > 2500);
    QVERIFY(!rig.ended());
    // A stall is not a failure, so the request stays open for data that may still come. Pause,
    // resume and close have to work in this state too.
    QVERIFY(rig.stream.requestOpen());

    rig.stream.pause();
    QVERIFY(rig.out.paused);
    rig.stream.resume();
    rig.stream.close();
    QVERIFY(!rig.stream.requestOpen());
    QTRY_VERIFY(rig.server.requests().at(0).closed);
    QCOMPARE(rig.clock.activeCount(), 0);
}

// Each row gives the body, the HTTP status, the last status code expected and the number of
// metadata events expected.
void ProgressiveStreamTest::badFiles_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("metadata");

    const QByteArray whole = fixture(QStringLiteral("flv1_nellymoser.flv"));
    // The length is given because the literal holds zero bytes; without it the array would end at
    // the first of them.
    const QByteArray header("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
    // A script tag of garbage, then one audio tag of PCM.
    QByteArray garbage = header;
    garbage +=
        QByteArray("\x12\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00", 11) + "\x02\xff\xff\x01\x02";
    // The size after a tag counts its 11 header bytes and its payload: 11 + 5 = 16, which is 0x10.
    garbage += QByteArray("\x00\x00\x00\x10", 4);
    garbage += QByteArray("\x08\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x3e\x01\x00\x02\x00", 16);
    garbage += QByteArray("\x00\x00\x00\x10", 4);

    // The metadata lies in the half that is kept, so one event still comes although the play ends
    // in failure.
    QTest::newRow("cut file") << whole.left(whole.size() / 2) << 200 << ProgressivePlayFailed << 1;
    QTest::newRow("wrong signature")
        << QByteArray("GIF89a") + QByteArray(200, 'x') << 200 << ProgressivePlayFailed << 0;
    // Unreadable script data gives no metadata event but does not fail the play: the file is
    // whole, so it ends with a normal stop.
    QTest::newRow("garbage script data") << garbage << 200 << ProgressivePlayStop << 0;
    QByteArray noise = header;
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(38);
    for (int i = 0; i < 20000; ++i)
        noise.append(char(random.bounded(256)));
    QTest::newRow("random bytes after the header") << noise << 200 << ProgressivePlayFailed << 0;
    QTest::newRow("not found") << QByteArray("gone") << 404 << ProgressiveNotFound << 0;
}

void ProgressiveStreamTest::badFiles() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, end);
    QFETCH(int, metadata);
    Rig rig;
    FakeReply reply = flvReply(body);
    reply.status = status;
    rig.server.enqueue(QStringLiteral("bad.flv"), reply);
    rig.stream.play(rig.server.url(QStringLiteral("bad.flv")));
    QTRY_VERIFY(rig.server.requestCount() == 1);
    rig.run(3000);
    QCOMPARE(rig.statuses.last(), end);
    QCOMPARE(rig.durations.size(), metadata);
    QVERIFY(!rig.stream.isActive());
    QVERIFY(!rig.stream.requestOpen());
    QCOMPARE(rig.clock.activeCount(), 0);
}

void ProgressiveStreamTest::corruptVideoLeavesSound() {
    QByteArray bytes = fixture(QStringLiteral("h264_aac.flv"));
    // Spoil the picture data of every video tag from 1 s to 3 s; the headers stay.
    QList<test::FlvTag> tags;
    test::readFlv(bytes, tags);
    qsizetype at = 13;
    for (const test::FlvTag& t : tags) {
        // Skips the 11 tag header bytes and the first 9 of the payload: in a payload of 20 the
        // last 11 bytes are spoilt. The mask i & 0x55 can never equal 0xff, so each of these bytes
        // really changes. No length changes, so the offsets of later tags stay right.
        if (t.type == 9 && t.timestamp >= 1000 && t.timestamp < 3000 && t.payload.size() > 12)
            for (qsizetype i = at + 11 + 9; i < at + 11 + t.payload.size(); ++i)
                bytes[i] = char(0xff ^ quint8(bytes[i]) ^ (i & 0x55));
        at += 11 + t.payload.size() + 4;
    }
    Rig rig;
    rig.server.enqueue(QStringLiteral("clip.flv"), flvReply(bytes));
    rig.stream.play(rig.server.url(QStringLiteral("clip.flv")));
    rig.run(5500);
    QCOMPARE(rig.statuses.last(), ProgressivePlayStop);
    QVERIFY(rig.out.playedMs() > 4600);
    QVERIFY(qAbs(rig.out.toneHz() - 1000) < 40);
    // Pictures before and after the spoilt stretch still show.
    QVERIFY(rig.player.picturesShown() >= 20);
}

void ProgressiveStreamTest::holdsABoundedPartOfALongFile() {
    // 20 MB: 4000 tags of 5000 bytes, 20 a second (a codec the player skips, so only the
    // reading counts).
    QByteArray file("FLV\x01\x01\x00\x00\x00\x09\x00\x00\x00\x00", 13);
    const QByteArray data = QByteArray(1, char(0x1f)) + QByteArray(4999, 'v');
    for (quint32 i = 0; i < 4000; ++i) {
        // Tags are 50 ms apart, so 4000 of them last 200 s, far longer than the ten seconds
        // played.
        const quint32 t = i * 50;
        // The payload size is three bytes, high byte first: 0x1388 is 5000. The time has its low
        // 24 bits first and its top 8 bits last, so the final tag at 199950 ms is written 03 0d 0e
        // and then 00. The size after the tag is 0x1393, or 5000 + 11.
        const char head[11] = {
            9, 0, char(0x13), char(0x88), char(t >> 16), char(t >> 8), char(t), char(t >> 24),
            0, 0, 0};
        file += QByteArray(head, 11) + data + QByteArray("\x00\x00\x13\x93", 4);
    }
    Rig rig;
    rig.server.enqueue(QStringLiteral("long.flv"), flvReply(file));
    rig.stream.play(rig.server.url(QStringLiteral("long.flv")));
    // Waits until the queue has reached its limit, so the loop below checks a reader that is being
    // held back.
    QTRY_VERIFY(rig.stream.queuedBytes() >= ProgressiveStream::MaxQueuedBytes);
    // The queue may pass the limit by 64 KiB and one payload, 65536 + 5000 = 70536 bytes.
    const qsizetype bound = ProgressiveStream::MaxQueuedBytes + 64 * 1024 + data.size();
    for (int i = 0; i < 500; ++i) { // ten seconds
        QVERIFY(rig.stream.queuedBytes() <= bound);
        rig.clock.advance(ProgressiveStream::TickMs);
        QCoreApplication::processEvents();
    }
    QVERIFY(qAbs(rig.stream.time() - 10.0) < 0.05);
    QVERIFY(rig.stream.queuedBytes() <= bound);
    // Most of the 200 s is still to be read, so the request has to be open after ten.
    QVERIFY(rig.stream.requestOpen());
    rig.stream.close();
}

void ProgressiveStreamTest::soundOutputLeadsTheClock() {
    Rig rig;
    SlowOutput slow(rig.clock);
    rig.player.setSink(&slow);
    const QString file = QStringLiteral("flv1_nellymoser.flv");
    rig.server.enqueue(file, flvReply(fixture(file)));
    rig.stream.play(rig.server.url(file));
    rig.run(2000);
    // The output played one second in two: so did the stream, pictures included.
    QVERIFY2(qAbs(rig.stream.time() - 1.0) < 0.1, qPrintable(QString::number(rig.stream.time())));
    // The player must not be fed far ahead of the sound either; 1.2 s leaves a small margin above
    // the 1.0 s played.
    QVERIFY(rig.player.time() < 1.2);
    rig.stream.pause();
    rig.run(1000);
    QVERIFY(qAbs(rig.stream.time() - 1.0) < 0.1);
    rig.stream.resume();
    rig.run(1000);
    // Another 1000 ms at half speed adds 0.5 s. The second spent paused adds nothing.
    QVERIFY(qAbs(rig.stream.time() - 1.5) < 0.1);
    // slow is declared after rig and is destroyed first, so the player is given back an output
    // that outlives it.
    rig.player.setSink(&rig.out);
    rig.stream.close();
}

void ProgressiveStreamTest::credentialsStayOutOfTheLog() {
    QStringList logged;
    test::g_logged = &logged;
    const QtMessageHandler old = qInstallMessageHandler(test::captureMessages);
    {
        // The rig is destroyed inside the block, before the old handler returns, so messages from
        // its teardown are captured too.
        Rig rig;
        rig.server.enqueue(QStringLiteral("getmessage.php"),
                           flvReply(fixture(QStringLiteral("speex.flv")).left(5000)));
        FakeReply missing = flvReply("no");
        missing.status = 404;
        // The second reply is a 404, so the log is searched after a play that got data and after
        // one that was refused.
        rig.server.enqueue(QStringLiteral("getmessage.php"), missing);
        const QString url =
            rig.server.url(QStringLiteral("getmessage.php?mname=a.flv&u=me&p=secret"));
        rig.stream.play(url);
        rig.run(1500);
        rig.stream.play(url);
        rig.run(500);
        QCOMPARE(rig.server.requestCount(), 2);
        // Shows that the credential was really sent, so its absence from the log is not for want
        // of use.
        QCOMPARE(rig.server.requests().at(0).queryValue("p"), QStringLiteral("secret"));
    }
    qInstallMessageHandler(old);
    test::g_logged = nullptr;
    QVERIFY2(!logged.join('\n').contains(QLatin1String("secret")), qPrintable(logged.join('\n')));
}

void ProgressiveStreamTest::credentialUrlGoesSecure() {
    Rig rig;
    test::routeHostTo(rig.network, test::elsewhereHost(), rig.server);
    // The https port is that of the fake server, which speaks plain HTTP. The secure connection
    // therefore fails, and the play ends with ProgressiveNotFound without a tick of the clock.
    rig.stream.setHttpsPort(rig.server.port());
    rig.stream.play(
        rig.server.urlAs(test::elsewhereHost(), QStringLiteral("getmessage.php?p=secret")));
    QTRY_VERIFY(!rig.stream.isActive());
    QCOMPARE(rig.statuses.last(), ProgressiveNotFound);
    // The plain server never saw the credential: the play went to https and failed there.
    for (const test::FakeRequest& r : rig.server.requests())
        QVERIFY(!r.rawQuery.contains("secret"));
}

QTEST_MAIN(ProgressiveStreamTest)
#include "progressive_stream_test.moc"
