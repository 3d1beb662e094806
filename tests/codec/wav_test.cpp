/*
 * Checks the WAV header byte by byte, the step from float to 16-bit samples, and the resampler
 * that brings device sound to the file's rate. The resampler carries its position from one push to
 * the next, so the same second of sound is pushed whole and in pieces and the results are
 * compared. The tests are plain calls and need no application object.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "codec/linear_resampler.h"
#include "codec/wav.h"

using namespace ozlet;

class WavTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHeaderSaysPcmMono16At44100() {
        // Three mono samples are 6 bytes of data. The size near the start counts all that follows
        // it, the 44-byte header less its first 8 bytes plus the data: 36 + 6 = 42, or 0x2a.
        const QByteArray header = wavHeader(3);
        const QByteArray expected = QByteArray::fromHex("52494646"   // RIFF
                                                        "2a000000"   // 36 + 6
                                                        "57415645"   // WAVE
                                                        "666d7420"   // "fmt "
                                                        "10000000"   // 16
                                                        "0100"       // PCM
                                                        "0100"       // mono
                                                        "44ac0000"   // 44100
                                                        "88580100"   // 88200 bytes a second
                                                        "0200"       // 2 bytes a frame
                                                        "1000"       // 16 bits
                                                        "64617461"   // data
                                                        "06000000"); // 6 bytes
        QCOMPARE(header.toHex(), expected.toHex());
    }

    // The scale is 32767 on both sides, so -32768 is not reached. Half of it is 16383.5, which
    // rounds to 16384 or -16384. NaN has a row of its own because it slips through ordinary range
    // comparisons.
    void samplesConvert_data() {
        QTest::addColumn<float>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("-1") << -1.0f << -32767;
        QTest::newRow("0.5 rounds away from zero") << 0.5f << 16384;
        QTest::newRow("-0.5") << -0.5f << -16384;
        QTest::newRow("1") << 1.0f << 32767;
        QTest::newRow("2 is held at 1") << 2.0f << 32767;
        QTest::newRow("-7 is held at -1") << -7.0f << -32767;
        QTest::newRow("NaN is silence") << std::numeric_limits<float>::quiet_NaN() << 0;
        QTest::newRow("0") << 0.0f << 0;
    }
    void samplesConvert() {
        QFETCH(float, in);
        QFETCH(int, out);
        QCOMPARE(int(wavSample(in)), out);
        // And as they land in the file, little-endian after the header.
        const QByteArray file = encodeWav(&in, 1);
        QCOMPARE(file.size(), kWavHeaderBytes + 2);
        // The casts to quint8 stop a byte above 0x7f from being sign-extended: -32767 is stored as
        // 01 80 and must join to 0x8001.
        const qint16 stored = qint16(quint8(file[44]) | (quint8(file[45]) << 8));
        QCOMPARE(int(stored), out);
    }

    // A second of sound at the device's rate is a second at 44,100, however the events cut it.
    void resamplingKeepsTheDuration_data() {
        QTest::addColumn<int>("rate");
        QTest::newRow("48000") << 48000;
        QTest::newRow("44100") << 44100;
        QTest::newRow("16000") << 16000;
    }
    void resamplingKeepsTheDuration() {
        QFETCH(int, rate);
        QList<float> in(rate);
        for (int i = 0; i < rate; ++i)
            in[i] = float(std::sin(2 * M_PI * 440.0 * i / rate));
        LinearResampler whole(rate, kWavRate);
        QList<float> a;
        whole.push(in.constData(), in.size(), a);
        LinearResampler pieces(rate, kWavRate);
        QList<float> b;
        // 777 does not divide any of the rates, so the last piece is shorter: 603 samples at
        // 48000. Cuts fall at uneven places, which shows any position lost between pushes.
        for (qsizetype at = 0; at < in.size(); at += 777)
            pieces.push(in.constData() + at, qMin<qsizetype>(777, in.size() - at), b);
        QVERIFY(qAbs(a.size() - kWavRate) <= 2);
        // Equality is exact, not approximate: cutting the input must not change a single sample.
        QCOMPARE(b, a);
        // The tone is still a tone of the same height.
        float peak = 0;
        for (float v : a)
            peak = qMax(peak, qAbs(v));
        // Interpolating between two samples cannot go beyond them, so the peak stays at or below
        // 1, and it must not sink much either.
        QVERIFY(peak > 0.98f && peak <= 1.0f);
    }
};

QTEST_APPLESS_MAIN(WavTest)
#include "wav_test.moc"
