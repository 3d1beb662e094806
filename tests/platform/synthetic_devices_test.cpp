/*
 * Runs the synthetic microphone and cameras on a ManualClock, so blocks and frames come only as a
 * test advances it and their counts are exact. Callbacks collect what is delivered: sound is
 * judged by its rms and its strength at given frequencies, pictures by the number and corner mark
 * read back from their pixels. Delivery lasts from start or watchFrames until stop or
 * unwatchFrames.
 */
#include <QBuffer>
#include <QTest>
#include <QTransform>
#include <QtEndian>

#include "platform/synthetic_camera.h"
#include "platform/synthetic_microphone.h"
#include "support/manual_clock.h"
#include "support/tone_checks.h"

using namespace ozlet;

namespace {

// A 16-bit PCM WAV file of the samples at the rate, with the channels given (the samples go
// into the first, the others carry silence).
QByteArray wavFile(const QVector<float>& samples, int rate, int channels = 1) {
    QByteArray data;
    for (float v : samples) {
        for (int c = 0; c < channels; ++c) {
            // Scales 1.0 to 32767 and cuts off the fraction, so 0.25 becomes 8191. Samples must
            // lie within -1 to 1 to fit 16 bits.
            const qint16 s = c == 0 ? qint16(v * 32767) : 0;
            data.append(reinterpret_cast<const char*>(&s), 2); // little-endian machine
        }
    }
    QByteArray out("RIFF");
    const auto u32 = [&out](quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](quint16 v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out the first 8 bytes of the file: of the 44 header bytes 36 count,
    // plus the data.
    u32(quint32(36 + data.size()));
    out.append("WAVEfmt ");
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes. The 1 after it marks
    // plain PCM.
    u32(16);
    u16(1);
    u16(quint16(channels));
    u32(quint32(rate));
    // Bytes per second, then bytes per frame: 16000 Hz with two channels gives 64000 and 4.
    u32(quint32(rate * 2 * channels));
    u16(quint16(2 * channels));
    u16(16);
    out.append("data");
    u32(quint32(data.size()));
    return out + data;
}

} // namespace

class SyntheticDevicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blocksOf20msOnTheClock() {
        ManualClock clock;
        SyntheticMicrophone mic(clock, 48000);
        mic.setSine(1000, 0.5);
        QVector<float> heard;
        int blocks = 0;
        QCOMPARE(mic.start([&](const QVector<float>& b) {
            ++blocks;
            // 20 ms at 48000 Hz is 960 samples.
            QCOMPARE(b.size(), 960);
            heard += b;
        }),
                 Microphone::Status::Started);
        // A block is delivered at the end of its 20 ms, so none is due at 19 ms; at 1000 ms there
        // are 50.
        clock.advance(19);
        QCOMPARE(blocks, 0);
        clock.advance(1000 - 19);
        QCOMPARE(blocks, 50);
        // A continuous tone across blocks.
        const double at = test::goertzel(heard, 1000, 48000);
        // A phase jump where blocks meet would spread strength to nearby frequencies such as 900
        // Hz.
        QVERIFY(at > 100 * test::goertzel(heard, 900, 48000));
        mic.stop();
        clock.advance(100);
        QCOMPARE(blocks, 50);
        QVERIFY(!mic.isActive());
    }

    void aWavFilePlaysItsFirstChannel() {
        ManualClock clock;
        SyntheticMicrophone mic(clock, 16000);
        QVERIFY(mic.setWav(wavFile(test::sine(500, 16000, 16000, 0.25), 16000, 2)));
        QVector<float> heard;
        mic.start([&](const QVector<float>& b) { heard += b; });
        clock.advance(400);
        QCOMPARE(heard.size(), 6400);
        // A sine of amplitude 0.25 has an rms of about 0.177. Averaging in the silent second
        // channel would halve that, far outside the tolerance.
        QVERIFY(std::fabs(test::rms(heard) - 0.25 / std::sqrt(2.0)) < 0.01);
        QVERIFY(!mic.setWav("RIFF....WAVEjunk"));
        // A broken file does not leave the earlier sound playing; the source becomes silence.
        QCOMPARE(mic.source(), SyntheticMicrophone::Source::Silence);
    }

    void settingsPickTheSource_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("source");
        using Src = SyntheticMicrophone::Source;
        QTest::newRow("sine") << "sine:300" << true << int(Src::Sine);
        QTest::newRow("silence") << "silence" << true << int(Src::Silence);
        QTest::newRow("nothing") << "nothing" << true << int(Src::Nothing);
        QTest::newRow("no device") << "none" << true << int(Src::NoDevice);
        QTest::newRow("refused") << "refused" << true << int(Src::Refused);
        // A rejected setting ends with Sine as the source, unlike a broken file given to setWav.
        QTest::newRow("a missing file") << "wav:/nonexistent.wav" << false << int(Src::Sine);
        QTest::newRow("unknown") << "loud" << false << int(Src::Sine);
    }
    void settingsPickTheSource() {
        QFETCH(QString, setting);
        QFETCH(bool, ok);
        QFETCH(int, source);
        ManualClock clock;
        SyntheticMicrophone mic(clock);
        QCOMPARE(mic.configure(setting), ok);
        QCOMPARE(int(mic.source()), source);
    }

    void missingAndRefusedDoNotStart() {
        ManualClock clock;
        SyntheticMicrophone mic(clock);
        mic.setSource(SyntheticMicrophone::Source::NoDevice);
        QCOMPARE(mic.start([](const QVector<float>&) {}), Microphone::Status::NoDevice);
        mic.setSource(SyntheticMicrophone::Source::Refused);
        QCOMPARE(mic.start([](const QVector<float>&) {}), Microphone::Status::Refused);
        // A start that fails must leave no timer on the clock.
        QCOMPARE(clock.activeCount(), 0);
    }

    // The frame number and the "up" mark survive a turn, so a test can read both from the
    // pixels it finally gets.
    void framesCarryTheirNumberAndWhichWayIsUp_data() {
        QTest::addColumn<int>("turn");
        QTest::addColumn<int>("corner");
        // Corners count clockwise from the upright one, a step for each quarter turn; -90 is the
        // same as 270 and so gives 3.
        QTest::newRow("upright") << 0 << 0;
        QTest::newRow("a quarter clockwise") << 90 << 1;
        QTest::newRow("half") << 180 << 2;
        QTest::newRow("a quarter counter-clockwise") << -90 << 3;
    }
    void framesCarryTheirNumberAndWhichWayIsUp() {
        QFETCH(int, turn);
        QFETCH(int, corner);
        const QImage frame = syntheticFrame(QSize(320, 240), 41235, qRgb(60, 60, 160));
        QCOMPARE(syntheticFrameNumber(frame), 41235);
        const QImage turned = frame.transformed(QTransform().rotate(turn));
        QCOMPARE(syntheticUpCorner(turned), corner);
        // The number is read from an upright picture, so the turn is undone first; the corner is
        // read from the turned one.
        QCOMPARE(syntheticFrameNumber(turned.transformed(QTransform().rotate(-turn))), 41235);
        // Blurred by a lossy round trip, it still reads.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        turned.save(&buffer, "JPG", 40);
        const QImage decoded = QImage::fromData(jpeg, "JPG");
        QCOMPARE(syntheticUpCorner(decoded), corner);
        QCOMPARE(syntheticFrameNumber(decoded.transformed(QTransform().rotate(-turn))), 41235);
    }

    void camerasGiveNumberedFramesAtTheirRate() {
        ManualClock clock;
        SyntheticCameraList cams(clock);
        QCOMPARE(cams.cameras().size(), 2);
        QCOMPARE(cams.cameras().first().position, QStringLiteral("FRONT"));
        // 20 frames a second puts them 50 ms apart, so the 200 ms below bring exactly four,
        // numbered from 1.
        cams.setCaptureMode(QStringLiteral("synthetic-back"), CaptureMode{288, 420, 20, 80, 0});
        QList<qint64> numbers;
        QSize size;
        const quint32 h =
            cams.watchFrames(QStringLiteral("synthetic-back"), [&](const CameraFrame& f) {
                numbers.append(syntheticFrameNumber(f.image));
                size = f.image.size();
                // The number carried beside the image must agree with the one drawn into it.
                QCOMPARE(qint64(f.number), numbers.last());
            });
        QVERIFY(h != 0);
        clock.advance(200);
        QCOMPARE(numbers, (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(size, QSize(288, 420));
        cams.unwatchFrames(h);
        clock.advance(200);
        QCOMPARE(numbers.size(), 4);
        // An unknown camera gives handle 0, which a successful watch does not return.
        QCOMPARE(cams.watchFrames(QStringLiteral("nope"), [](const CameraFrame&) {}), 0u);
    }
};

QTEST_MAIN(SyntheticDevicesTest)
#include "synthetic_devices_test.moc"
