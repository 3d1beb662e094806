/*
 * Checks how the message player takes a duration from FLV metadata and how it reports the play
 * time. The first test passes metadata values straight to the handler; the second streams a real
 * clip from a fake server, lets the stream call that handler, and moves playback with the fake
 * clock.
 */
#include <QtTest>

#include "calls/progressive_stream.h"
#include "calls/stream_player.h"
#include "media/attachments.h"
#include "media/av_player.h"
#include "media/media_start.h"
#include "rtmp/amf0.h"
#include "support/app_fixture.h"

using namespace ozlet;
using rtmp::amf0::Value;

class AvPlayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void duration_data();
    void duration();
    void playTimeOfTheMessage();
};

void AvPlayerTest::duration_data() {
    QTest::addColumn<Value>("info");
    QTest::addColumn<int>("seconds");
    // Places the duration beside another key, so it has to be found by name and not by position.
    auto with = [](const Value& d) {
        return Value::ecmaArray(
            {{QStringLiteral("width"), Value::number(160)}, {QStringLiteral("duration"), d}});
    };
    QTest::newRow("fraction dropped") << with(Value::number(12.96)) << 12;
    QTest::newRow("whole") << with(Value::number(60)) << 60;
    QTest::newRow("as text") << with(Value::string(QStringLiteral("7.5"))) << 7;
    // The test sets 99 beforehand, so a row expecting 99 means the value was rejected and the old
    // duration kept.
    QTest::newRow("empty text") << with(Value::string(QStringLiteral(""))) << 99;
    QTest::newRow("missing") << Value::object({{QStringLiteral("width"), Value::number(1)}}) << 99;
    QTest::newRow("null") << with(Value::null()) << 99;
    QTest::newRow("negative") << with(Value::number(-3)) << 99;
    QTest::newRow("not finite") << with(Value::number(std::numeric_limits<double>::infinity()))
                                << 99;
}

void AvPlayerTest::duration() {
    QFETCH(Value, info);
    QFETCH(int, seconds);
    test::AppFixture f;
    setMediaStartValues(f.s);
    f.s.messageduration = 99;
    AVPlayNS_onMetaData(f.s, info);
    QCOMPARE(f.s.messageduration, seconds);
}

void AvPlayerTest::playTimeOfTheMessage() {
    test::FakeOperatorServer server;
    test::AppFixture f;
    setMediaStartValues(f.s);
    // The clip is found through OZLET_TEST_DATA, which must be set for this test to run.
    QFile clip(qEnvironmentVariable("OZLET_TEST_DATA") + QStringLiteral("/flv/speex.flv"));
    QVERIFY(clip.open(QIODevice::ReadOnly));
    test::FakeReply reply;
    reply.body = clip.readAll();
    server.enqueue(QStringLiteral("getmessage.php"), reply);

    // Declared before the stream, so it is destroyed after the stream that it is attached to.
    StreamPlayer player;
    ProgressiveStream stream(f.s.platform.network, *f.s.platform.clock, *f.s.platform.timers);
    stream.attach(&player);
    stream.setDataHandler([&](const Value& info) { AVPlayNS_onMetaData(f.s, info); });
    f.s.AVPlayNS = &stream;
    QCOMPARE(avPlayTime(f.s), 0.0);
    stream.play(server.url(QStringLiteral("getmessage.php?mname=17.flv")));
    QTRY_COMPARE(f.s.messageduration, 3);
    QTRY_VERIFY(!stream.requestOpen()); // the whole file is in
    // Fifty ticks add up to exactly one second of play.
    for (int i = 0; i < 50; ++i)
        f.fp.clock.advance(ProgressiveStream::TickMs);
    QCOMPARE(avPlayTime(f.s), 1.0);
    // Without a stream the play time is 0 again. Clearing the pointer also keeps the state, which
    // outlives the stream, from pointing at a destroyed object.
    f.s.AVPlayNS = nullptr;
    QCOMPARE(avPlayTime(f.s), 0.0);
}

QTEST_MAIN(AvPlayerTest)
#include "av_player_test.moc"
