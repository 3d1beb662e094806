/*
 * Checks the FLV video path in both directions and the FLV audio decoder. Most pictures are
 * painted here, go through the encoder and come back through the decoder, and are judged by size
 * and by colour at chosen pixels, because the coding is lossy. Other tests feed hand-made, random
 * or recorded payloads straight to the decoders. A payload's first byte carries the frame kind and
 * codec id for video, or the format, rate, sample size and channels for audio. Decoders keep state
 * between calls, so several tests reuse one on purpose to show that it recovers after bad input.
 */
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include "codec/audio_decoder.h"
#include "codec/flv_reader.h"
#include "codec/video_decoder.h"
#include "codec/video_encoder.h"
#include "codec/video_frames.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace ozlet::codec;

namespace {

// A camera picture with a red "up" marker along its top edge, grey elsewhere.
QImage cameraPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QPainter p(&image);
    // At 640 by 480 the marker covers x 220 to 419 and the top 60 rows. At 160 by 120 it would
    // start at -20, so the painter clips it and the whole top edge is red.
    p.fillRect(QRect(w / 2 - 100, 0, 200, h / 8), Qt::red);
    return image;
}

// The limits are wide because the coding shifts colours; grey 128 fails the red limit, so the
// background cannot pass for the marker.
bool isRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100;
}

bool isBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
}

// A missing file and an empty one both give an empty array, so the caller has to check for that
// before parsing.
QByteArray fixture(const QString& name) {
    QFile f(qEnvironmentVariable("OZLET_TEST_DATA") + QStringLiteral("/flv/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class VideoCodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quantiser_data();
    void quantiser();
    void publishedFramesComeBackTurned_data();
    void publishedFramesComeBackTurned();
    void coloursComeBack_data();
    void coloursComeBack();
    void keyFramesEveryTwoSeconds();
    void unknownCodecAndBadPacketsAreDropped();
    void decoderTables_data();
    void decoderTables();
    void linearPcm();
    void randomPayloadsAreSurvived();
    void narrowKeyframeDecodes();
};

// Plain colours and a two-colour stripe through the encoder and decoder at the best quantiser:
// what the peer sees is the colour sent, the stripe's edge kept.
void VideoCodecTest::coloursComeBack_data() {
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("red and blue") << QColor(220, 20, 30) << QColor(20, 40, 210);
    QTest::newRow("green and grey") << QColor(30, 200, 60) << QColor(128, 128, 128);
    QTest::newRow("skin and sky") << QColor(230, 180, 150) << QColor(120, 180, 240);
}

// Both samples lie about 110 pixels from the edge at x 210, where the two colours cannot bleed
// into each other. Eight steps per channel are allowed for the colour conversion and the
// quantiser.
void VideoCodecTest::coloursComeBack() {
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    QImage picture(420, 288, QImage::Format_RGB32);
    picture.fill(left);
    // The unnamed painter is destroyed at the end of this statement, so painting is finished
    // before the encoder reads the picture.
    QPainter(&picture).fillRect(QRect(210, 0, 210, 288), right);
    FlvVideoEncoder encoder;
    QVERIFY(encoder.open(420, 288, 20, 1));
    FlvVideoDecoder decoder;
    const QImage back = decoder.decode(encoder.encode(picture, 0), 0);
    QCOMPARE(back.size(), picture.size());
    for (const auto& [x, want] : {std::pair{100, left}, std::pair{320, right}}) {
        const QColor got = back.pixelColor(x, 144);
        QVERIFY2(
            qAbs(got.red() - want.red()) <= 8 && qAbs(got.green() - want.green()) <= 8 &&
                qAbs(got.blue() - want.blue()) <= 8,
            qPrintable(QStringLiteral("at %1: %2 for %3").arg(x).arg(got.name(), want.name())));
    }
}

// The rows fit a straight line from 31 at quality 0 to 1 at quality 100, losing 0.3 a step: 31 -
// 80 * 0.3 = 7 and 31 - 70 * 0.3 = 10. A lower quantiser means a finer picture. Qualities out of
// range are held at the nearer end.
void VideoCodecTest::quantiser_data() {
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("quantiser");
    QTest::newRow("wifi 80") << 80 << 7;
    QTest::newRow("mobile 70") << 70 << 10;
    QTest::newRow("best") << 100 << 1;
    QTest::newRow("worst") << 0 << 31;
    QTest::newRow("below range") << -20 << 31;
    QTest::newRow("above range") << 250 << 1;
}

void VideoCodecTest::quantiser() {
    QFETCH(int, quality);
    QFETCH(int, quantiser);
    QCOMPARE(quantiserForQuality(quality), quantiser);
}

// The Wi-Fi rows expect the mode's sides swapped, 288 by 420 becoming 420 by 288, while the 640 by
// 480 mode keeps its size. The camera's top edge ends up on the right for FRONT and on the left
// for BACK.
void VideoCodecTest::publishedFramesComeBackTurned_data() {
    QTest::addColumn<int>("modeWidth");
    QTest::addColumn<int>("modeHeight");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QSize>("sent");
    QTest::addColumn<bool>("markerRight");
    // On Wi-Fi the mode is 288 by 420; otherwise the camera's own 640 by 480.
    QTest::newRow("wifi front") << 288 << 420 << "FRONT" << QSize(420, 288) << true;
    QTest::newRow("wifi back") << 288 << 420 << "BACK" << QSize(420, 288) << false;
    QTest::newRow("mobile front") << 640 << 480 << "FRONT" << QSize(640, 480) << true;
    QTest::newRow("mobile back") << 640 << 480 << "BACK" << QSize(640, 480) << false;
}

// Follows one camera picture through turning, encoding and decoding, and finds the marker again to
// tell which way it was turned.
void VideoCodecTest::publishedFramesComeBackTurned() {
    QFETCH(int, modeWidth);
    QFETCH(int, modeHeight);
    QFETCH(QString, side);
    QFETCH(QSize, sent);
    QFETCH(bool, markerRight);

    const QImage out = publishedFrame(cameraPicture(640, 480), modeWidth, modeHeight, side);
    QCOMPARE(out.size(), sent);

    FlvVideoEncoder encoder;
    QVERIFY(encoder.open(out.width(), out.height(), 20, quantiserForQuality(80)));
    const QByteArray payload = encoder.encode(out, 0);
    // The first byte is the FLV header, so a payload of one byte would hold no picture data.
    QVERIFY(payload.size() > 1);
    // High half 1 is a key frame and low half 2 is the codec that the table below maps to "flv".
    QCOMPARE(quint8(payload.at(0)), quint8(0x12));

    FlvVideoDecoder decoder;
    const QImage back = decoder.decode(payload, 0);
    QCOMPARE(back.size(), sent);
    // The marker is centred on the camera's top edge, so after a quarter turn it is met at half
    // height. Sampling 8 pixels in from the side stays inside its band.
    const int y = back.height() / 2;
    const QRgb right = back.pixel(back.width() - 8, y);
    const QRgb left = back.pixel(8, y);
    QCOMPARE(isRed(right), markerRight);
    QCOMPARE(isRed(left), !markerRight);
    // Top and bottom of the turned picture hold no marker.
    QVERIFY(!isRed(back.pixel(back.width() / 2, 4)));
    // A picture that was not turned, or was turned by half, would show the marker here.
    QVERIFY(!isRed(back.pixel(back.width() / 2, back.height() - 4)));
}

// At 20 frames a second, two seconds are 40 frames, so among frames 0 to 99 the key frames are 0,
// 40 and 80, sent at 0, 2000 and 4000 ms.
void VideoCodecTest::keyFramesEveryTwoSeconds() {
    FlvVideoEncoder encoder;
    QVERIFY(encoder.open(420, 288, 20, 7));
    const QImage picture = publishedFrame(cameraPicture(640, 480), 288, 420, "FRONT");
    QList<int> keys;
    for (int i = 0; i < 100; ++i) {
        const QByteArray payload = encoder.encode(picture, i * 50);
        QVERIFY(!payload.isEmpty());
        const quint8 first = quint8(payload.at(0));
        // 0x12 is a key frame and 0x22 an inter frame of the same codec.
        QVERIFY(first == 0x12 || first == 0x22);
        if (first == 0x12)
            keys.append(i * 50);
    }
    QCOMPARE(keys, (QList<int>{0, 2000, 4000}));
}

// One decoder takes all the bad payloads and then a good one, so a codec left half set up by the
// earlier calls would show in the last check.
void VideoCodecTest::unknownCodecAndBadPacketsAreDropped() {
    FlvVideoDecoder decoder;
    // Screen video (3) and an id nobody defines (15).
    QVERIFY(decoder.decode(QByteArray("\x13\x01\x02\x03", 4), 0).isNull());
    QVERIFY(decoder.decode(QByteArray("\x1f\x01\x02\x03", 4), 0).isNull());
    // H.264 units before any sequence header, and a header of garbage followed by units.
    QVERIFY(decoder.decode(QByteArray("\x17\x01\x00\x00\x00\x00\x00\x00\x05\x65", 10), 0).isNull());
    // The length is passed explicitly because the literal holds zero bytes, where a plain C string
    // would end. In the second byte, 0 marks a sequence header and 1 marks units.
    QVERIFY(decoder.decode(QByteArray("\x17\x00\x00\x00\x00\xde\xad", 7), 0).isNull());
    // The unit's four length bytes claim 0xffffffff although a single byte follows, so the length
    // has to be checked against what is left.
    QVERIFY(
        decoder.decode(QByteArray("\x27\x01\x00\x00\x00\xff\xff\xff\xff\x01", 10), 40).isNull());
    // Five payloads went in and at least four must be counted, which leaves one of them free to
    // give no picture without counting as a drop.
    QVERIFY(decoder.dropped() >= 4);

    // A good picture still decodes after all that.
    FlvVideoEncoder encoder;
    QVERIFY(encoder.open(160, 120, 15, 10));
    const QByteArray good = encoder.encode(cameraPicture(160, 120), 0);
    QCOMPARE(decoder.decode(good, 80).size(), QSize(160, 120));
}

// The ids are those of the FLV header byte, and video and audio number them separately: 2 is flv
// for video but mp3float for audio. An empty name stands for an id that must have no decoder.
void VideoCodecTest::decoderTables_data() {
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("decoder");
    QTest::newRow("flv1") << true << 2 << "flv";
    QTest::newRow("vp6") << true << 4 << "vp6f";
    QTest::newRow("vp6 alpha") << true << 5 << "vp6a";
    QTest::newRow("h264") << true << 7 << "h264";
    QTest::newRow("screen") << true << 3 << "";
    QTest::newRow("mp3") << false << 2 << "mp3float";
    QTest::newRow("nellymoser 16k") << false << 4 << "nellymoser";
    QTest::newRow("nellymoser 8k") << false << 5 << "nellymoser";
    QTest::newRow("nellymoser") << false << 6 << "nellymoser";
    QTest::newRow("aac") << false << 10 << "aac";
    QTest::newRow("speex") << false << 11 << "libspeex";
    QTest::newRow("adpcm") << false << 1 << "";
    QTest::newRow("g711") << false << 7 << "";
}

void VideoCodecTest::decoderTables() {
    QFETCH(bool, video);
    QFETCH(int, id);
    QFETCH(QString, decoder);
    const char* name = video ? videoDecoderName(quint8(id)) : audioDecoderName(quint8(id));
    if (decoder.isEmpty()) {
        QVERIFY(name == nullptr);
        // Stops here because the checks below need a name.
        return;
    }
    QVERIFY(name != nullptr);
    QCOMPARE(QString::fromLatin1(name), decoder);
    // The decoder is really there in the installed libavcodec.
    QVERIFY(avcodec_find_decoder_by_name(name) != nullptr);
}

// The two samples are stored low byte first: 10 00 is 16, and f0 ff is 0xfff0, which is -16 as a
// signed value.
void VideoCodecTest::linearPcm() {
    FlvAudioDecoder decoder;
    // 16-bit little-endian mono at 44100 (format 3, rate 3, 16 bits): two samples.
    const PcmBlock block = decoder.decode(QByteArray("\x3e\x10\x00\xf0\xff", 5));
    QCOMPARE(block.rate, 44100);
    QCOMPARE(block.channels, 1);
    // This size is in bytes: two samples of two bytes.
    QCOMPARE(block.samples.size(), 4);
    const auto* s = reinterpret_cast<const qint16*>(block.samples.constData());
    QCOMPARE(s[0], qint16(16));
    QCOMPARE(s[1], qint16(-16));
    // A format the app does not play gives nothing.
    QVERIFY(decoder.decode(QByteArray("\x7e\x01\x02", 3)).isEmpty());
}

void VideoCodecTest::randomPayloadsAreSurvived() {
    // Whatever a peer sends under any codec id: no crash, and the decoders still work after.
    QRandomGenerator random(38);
    FlvVideoDecoder video;
    FlvAudioDecoder audio;
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 0 to 2999, so empty payloads are covered too. The loop below fills
        // every byte, so none is read uninitialised.
        QByteArray p(int(random.bounded(0, 3000)), Qt::Uninitialized);
        for (char& c : p)
            c = char(random.bounded(256));
        if (!p.isEmpty()) {
            // Pure chance would spread the ids unevenly; this gives each of the 16 ids 25 of the
            // 400 rounds. The random high half, the frame kind, is kept.
            const int id = round % 16;
            p[0] = char((quint8(p.at(0)) & 0xf0) | id);
            if (id == FlvAvc && p.size() > 1 && round % 3 == 0)
                p[1] = 0; // a sequence header of garbage
        }
        video.decode(p, round * 40);
        // The same bytes are used again for audio, where the format sits in the high half of the
        // first byte and not in the low one.
        if (!p.isEmpty())
            p[0] = char((round % 16) << 4 | (quint8(p.at(0)) & 0x0f));
        audio.decode(p);
    }
    FlvVideoEncoder encoder;
    QVERIFY(encoder.open(160, 120, 15, 10));
    // A new encoder starts with a key frame, which needs nothing from earlier pictures. The time
    // 20000 lies after the last random one, 399 * 40 = 15960.
    QCOMPARE(video.decode(encoder.encode(cameraPicture(160, 120), 0), 20000).size(),
             QSize(160, 120));
    QCOMPARE(audio.decode(QByteArray("\x3e\x10\x00", 3)).samples.size(), 2);
}

// Reads a recorded file tag by tag, as a stream would arrive, and checks every pixel, because a
// fault at the right edge would touch just a few columns.
void VideoCodecTest::narrowKeyframeDecodes() {
    // A sender's 6 by 16 keyframe, red over blue: narrower than the scaler writes at once.
    const QByteArray file = fixture(QStringLiteral("narrow_keyframe.flv"));
    QVERIFY(!file.isEmpty());
    FlvReader reader;
    reader.append(file);
    FlvVideoDecoder decoder;
    QImage picture;
    int videoTags = 0;
    FlvTag tag;
    while (reader.next(tag) == FlvReader::Result::Tag) {
        // Type 9 is video in FLV; other tags are passed over.
        if (tag.type != 9)
            continue;
        ++videoTags;
        const QImage decoded = decoder.decode(tag.payload, tag.timestamp);
        // The header and the end tag give no picture, so the last real one is kept and not
        // overwritten by a null image.
        if (!decoded.isNull())
            picture = decoded;
    }
    QCOMPARE(videoTags, 3); // the sequence header, the keyframe, the end of the sequence
    // A tag that rightly gives no picture must not count as a drop.
    QCOMPARE(decoder.dropped(), quint64(0));
    QCOMPARE(picture.size(), QSize(6, 16));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb c = picture.pixel(x, y);
            QCOMPARE(qAlpha(c), 255);
            // The upper eight rows are red and the lower eight blue, so swapped colour channels or
            // a flipped picture would fail here.
            if (y < 8)
                QVERIFY2(isRed(c), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            else
                QVERIFY2(isBlue(c), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

QTEST_GUILESS_MAIN(VideoCodecTest)
#include "video_codec_test.moc"
