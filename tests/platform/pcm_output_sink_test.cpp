#include <QTest>
#include <cmath>
#include <numbers>

#include "platform/pcm_output_sink.h"
#include "support/recording_audio_out.h"
#include "support/tone_checks.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// A 16-bit interleaved block: the tone on the first channel, its negation on a second one
// (the mix of the two is silence) or the tone on every channel.
codec::PcmBlock toneBlock(double hz, int rate, int channels, qsizetype frames, qsizetype start,
                          bool opposite = false) {
    codec::PcmBlock b;
    b.rate = rate;
    b.channels = channels;
    b.samples.resize(frames * channels * 2);
    auto* out = reinterpret_cast<qint16*>(b.samples.data());
    for (qsizetype i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2 * std::numbers::pi * hz * double(start + i) / rate);
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = qint16(std::lround((opposite && c == 1 ? -v : v) * 32767));
    }
    return b;
}

QVector<float> allSamples(const RecordingAudioOut& out) {
    QVector<float> all;
    for (const auto& s : out.streams)
        all += s->samples;
    return all;
}

} // namespace

class PcmOutputSinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toneReachesTheOutputAtItsRate_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("opposite");
        QTest::newRow("16 kHz mono") << 16000 << 1 << false;
        QTest::newRow("22050 Hz stereo") << 22050 << 2 << false;
        QTest::newRow("48 kHz mono") << 48000 << 1 << false;
        QTest::newRow("44100 Hz stereo, opposite channels") << 44100 << 2 << true;
    }
    void toneReachesTheOutputAtItsRate() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(bool, opposite);
        RecordingAudioOut out;
        PcmOutputSink sink(out);
        // One second in blocks of 20 ms.
        const qsizetype block = rate / 50;
        for (int i = 0; i < 50; ++i)
            sink.write(toneBlock(700, rate, channels, block, i * block, opposite), 0.8);
        QCOMPARE(out.streams.size(), 1);
        QCOMPARE(out.streams.first()->rate, out.rate);
        QCOMPARE(out.streams.first()->volume, 0.8);
        const QVector<float> got = out.streams.first()->samples;
        // Within a millisecond of one second (the resampler starts one sample late).
        QVERIFY2(qAbs(got.size() - out.rate) <= out.rate / 1000,
                 qPrintable(QString::number(got.size())));
        QCOMPARE(sink.playedMs(), 1000);
        if (opposite) {
            QVERIFY(rms(got) < 0.001);
            return;
        }
        // A clean tone of amplitude 0.5: its rms and nearly all its energy at 700 Hz.
        QVERIFY2(qAbs(rms(got) - 0.5 / std::sqrt(2.0)) < 0.01,
                 qPrintable(QString::number(rms(got))));
        const double at = goertzel(got, 700, out.rate);
        const double off = goertzel(got, 1300, out.rate);
        QVERIFY(decibels(at / off) > 40);
    }

    void pauseHoldsStopDropsAndReopens() {
        RecordingAudioOut out;
        PcmOutputSink sink(out);
        sink.write(toneBlock(500, 48000, 1, 960, 0), 1.0);
        sink.setPaused(true);
        sink.write(toneBlock(500, 48000, 1, 960, 960), 0.5);
        sink.write(toneBlock(500, 48000, 1, 960, 1920), 0.5);
        QCOMPARE(out.streams.first()->samples.size(), 960);
        QCOMPARE(sink.playedMs(), 20);
        sink.setPaused(false);
        // The held sound follows on where it stopped, at its own volume.
        QCOMPARE(out.streams.first()->samples.size(), 3 * 960);
        QCOMPARE(out.streams.first()->volume, 0.5);
        QCOMPARE(sink.playedMs(), 60);
        const QVector<float> want = sine(500, 48000, 3 * 960);
        const QVector<float> got = out.streams.first()->samples;
        for (qsizetype i = 0; i < want.size(); ++i)
            QVERIFY2(qAbs(got[i] - want[i]) < 1e-3, qPrintable(QString::number(i)));

        // Stop: what was held goes, the output closes, the next write opens a new one.
        sink.setPaused(true);
        sink.write(toneBlock(500, 48000, 1, 960, 0), 1.0);
        sink.stop();
        QVERIFY(out.streams.first()->closed);
        QCOMPARE(sink.playedMs(), 0);
        sink.setPaused(false);
        QCOMPARE(out.streams.size(), 1);
        sink.write(toneBlock(500, 48000, 1, 480, 0), 1.0);
        QCOMPARE(out.streams.size(), 2);
        QCOMPARE(out.streams.last()->samples.size(), 480);
        QCOMPARE(sink.playedMs(), 10);
        QCOMPARE(allSamples(out).size(), 3 * 960 + 480);
    }

    void brokenBlocksAreDropped() {
        RecordingAudioOut out;
        PcmOutputSink sink(out);
        codec::PcmBlock none;
        sink.write(none, 1.0);
        codec::PcmBlock noRate = toneBlock(500, 48000, 1, 10, 0);
        noRate.rate = 0;
        sink.write(noRate, 1.0);
        codec::PcmBlock odd = toneBlock(500, 48000, 2, 10, 0);
        odd.samples.chop(3); // a cut frame at the end is not played
        sink.write(odd, 1.0);
        QCOMPARE(out.streams.size(), 1);
        QCOMPARE(out.streams.first()->samples.size(), 9);
    }
};

QTEST_MAIN(PcmOutputSinkTest)
#include "pcm_output_sink_test.moc"
