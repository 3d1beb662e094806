#include <QtTest>

#include "calls/stream_player.h"
#include "calls/video_view.h"
#include "codec/video_encoder.h"
#include "support/pcm_recorder.h"

using namespace ozlet;

namespace {

rtmp::RtmpMessage message(quint8 type, quint32 time, const QByteArray& payload) {
    rtmp::RtmpMessage m;
    m.type = type;
    m.timestamp = time;
    m.payload = payload;
    return m;
}

QImage picture(int i) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 20) % 360, 200, 200));
    return image;
}

// 20 ms of 16-bit PCM at 44100 Hz, mono (sound format 3).
QByteArray pcmMessage() {
    QByteArray p(1 + 882 * 2, '\0');
    p[0] = char(0x3e);
    for (int i = 0; i < 882; ++i) {
        const auto v = qint16(8000 * std::sin(2 * M_PI * 1000 * i / 44100.0));
        p[1 + 2 * i] = char(v & 0xff);
        p[2 + 2 * i] = char((v >> 8) & 0xff);
    }
    return p;
}

} // namespace

class StreamPlayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frameRateAndPictures();
    void videoOffDropsPictures();
    void unknownVideoLeavesSound();
    void liveSoundBuffersAtMostASecond();
};

void StreamPlayerTest::frameRateAndPictures() {
    StreamPlayer player;
    VideoView view;
    view.setSize(160, 120);
    player.setView(&view);
    codec::FlvVideoEncoder encoder;
    QVERIFY(encoder.open(160, 120, 20, 10));
    // Two seconds at 20 frames per second, each decoded before the next comes: a decoder that
    // falls behind skips pictures (a key frame replaces the waiting ones).
    for (int i = 0; i < 40; ++i) {
        player.take(message(rtmp::VideoType, quint32(i * 50), encoder.encode(picture(i), i * 50)));
        QTRY_VERIFY(!player.decoding());
    }
    QCOMPARE(player.currentFps(), 20);
    QCOMPARE(player.time(), 1.95);
    QTRY_COMPARE(player.picturesShown(), quint64(40));
    QCOMPARE(view.frame().size(), QSize(160, 120));
    // The last picture is the one shown.
    const QColor shown = view.frame().pixelColor(80, 60);
    QVERIFY(qAbs(shown.hsvHue() - (39 * 20) % 360) < 20);
}

void StreamPlayerTest::videoOffDropsPictures() {
    StreamPlayer player;
    VideoView view;
    player.setView(&view);
    player.receiveVideo(false);
    codec::FlvVideoEncoder encoder;
    QVERIFY(encoder.open(160, 120, 20, 10));
    test::PcmRecorder out;
    player.setSink(&out);
    player.setVolume(0.3);
    for (int i = 0; i < 10; ++i) {
        player.take(message(rtmp::VideoType, quint32(i * 50), encoder.encode(picture(i), i * 50)));
        player.take(message(rtmp::AudioType, quint32(i * 20), pcmMessage()));
    }
    QTRY_COMPARE(out.writes, 10);
    QCOMPARE(out.lastVolume, 0.3);
    QCOMPARE(player.audioBytes(), quint64(10 * pcmMessage().size()));
    QCOMPARE(player.picturesShown(), quint64(0));
    QCOMPARE(player.currentFps(), 0);
    QVERIFY(view.frame().isNull());
}

void StreamPlayerTest::unknownVideoLeavesSound() {
    StreamPlayer player;
    VideoView view;
    player.setView(&view);
    test::PcmRecorder out;
    player.setSink(&out);
    for (int i = 0; i < 10; ++i) {
        // Screen video (codec 3), which the app does not play, then a broken H.264 unit.
        player.take(message(rtmp::VideoType, quint32(i * 20), QByteArray("\x13\x00\x11\x22", 4)));
        player.take(message(rtmp::VideoType, quint32(i * 20),
                            QByteArray("\x27\x01\x00\x00\x00\x00\x00\x00\x03\xff\xee\xdd", 12)));
        player.take(message(rtmp::AudioType, quint32(i * 20), pcmMessage()));
    }
    QTRY_COMPARE(out.writes, 10);
    QTRY_COMPARE(player.dropped(), quint64(20));
    QCOMPARE(player.picturesShown(), quint64(0));
    QVERIFY(std::abs(out.toneHz() - 1000) < 30);
}

void StreamPlayerTest::liveSoundBuffersAtMostASecond() {
    // An output that has played 200 ms so far, whatever it is given.
    struct StuckOutput : test::PcmRecorder {
        qint64 playedMs() const override { return 200; }
    } out;
    StreamPlayer player;
    player.setSink(&out);
    player.setMaxBufferMs(1000);
    for (int i = 0; i < 100; ++i) // two seconds of sound
        player.take(message(rtmp::AudioType, quint32(i * 20), pcmMessage()));
    QTRY_COMPARE(out.writes + int(player.soundDropped()), 100);
    // 1.2 s written: the 200 ms played and a second waiting.
    QCOMPARE(out.writes, 60);
    QCOMPARE(player.audioBytes(), quint64(100 * pcmMessage().size()));
}

QTEST_MAIN(StreamPlayerTest)
#include "stream_player_test.moc"
