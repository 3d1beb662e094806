/*
 * Plays noise to an EchoSuppressor, feeds it a late and weaker copy as the microphone, and
 * compares the energy before and after capture.
 */
#include <QRandomGenerator>
#include <QTest>

#include "codec/echo_suppressor.h"
#include "codec/speex_codec.h"
#include "support/tone_checks.h"

using namespace ozlet;
using namespace ozlet::codec;

class EchoSuppressorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The microphone hears only the loudspeaker, 30 ms late and at 40 %: once the canceller
    // has learnt the path, what it lets through is at least 10 dB weaker.
    void theEchoOfWhatIsPlayedGoes() {
        EchoSuppressor echo;
        // The fixed seed gives the same noise on every run.
        QRandomGenerator rng(1);
        const int delay = 30 * SpeexRate / 1000;
        QVector<float> far;
        const int frames = 8 * 50; // 8 s
        // The extra delay samples at the front let far[at + i - delay] start at index 0, while the
        // last played block ends exactly at the end of the list.
        for (int i = 0; i < frames * SpeexFrameSamples + delay; ++i)
            far.append(float(rng.generateDouble() * 0.6 - 0.3));
        double inLate = 0, outLate = 0;
        for (int f = 0; f < frames; ++f) {
            const qsizetype at = qsizetype(f) * SpeexFrameSamples + delay;
            const QVector<float> played = far.mid(at, SpeexFrameSamples);
            QVector<float> mic(SpeexFrameSamples);
            for (int i = 0; i < SpeexFrameSamples; ++i)
                mic[i] = 0.4f * far[at + i - delay];
            // The played block goes in before the microphone block. capture changes mic in place,
            // so its level is taken beforehand.
            echo.played(played);
            const double in = test::rms(mic);
            echo.capture(mic);
            if (f >= frames - 100) { // the last 2 s
                inLate += in * in;
                outLate += test::rms(mic) * test::rms(mic);
            }
        }
        // Both sums are energies, so 10 dB means a tenth is left; the floor of 1e-12 avoids a
        // division by zero when the output is silent.
        const double drop = 10 * std::log10(inLate / std::max(outLate, 1e-12));
        QVERIFY2(drop >= 10, qPrintable(QStringLiteral("%1 dB").arg(drop)));
    }
};

QTEST_GUILESS_MAIN(EchoSuppressorTest)
#include "echo_suppressor_test.moc"
