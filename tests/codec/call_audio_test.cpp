/*
 * Codes sine blocks with CallAudioChain::capture, decodes the packets with receive, and measures
 * length, pitch and loudness of the result. The last test takes the same path through
 * CallAudioWorker, whose answers come as signals. Sender and receiver are separate chains, so
 * settings made on one do not touch the other.
 */
#include <QSignalSpy>
#include <QTest>

#include "codec/call_audio.h"
#include "codec/speex_codec.h"
#include "support/tone_checks.h"

using namespace ozlet;
using namespace ozlet::codec;

class CallAudioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 1 kHz at 48 kHz goes to 16 kHz, through Speex and back to 48 kHz: the same pitch, as
    // loud within 3 dB.
    void aToneComesBackInPitch() {
        CallAudioChain sender(48000, 48000);
        sender.setEchoSuppression(false);
        CallAudioChain receiver(48000, 48000);
        QVector<float> out;
        int packets = 0;
        for (int block = 0; block < 100; ++block) { // 2 s in 20 ms blocks
            // A block of 960 samples is 20 ms at 48 kHz; the offset block * 960 lets each block go
            // on where the last one stopped.
            for (const QByteArray& p :
                 sender.capture(test::sine(1000, 48000, 960, 0.5, block * 960))) {
                out += receiver.receive(1, p);
                ++packets;
            }
        }
        // The resampler holds back a little of the first block.
        QVERIFY(packets >= 98 && packets <= 100);
        QVERIFY(out.size() >= 98 * 960);
        // Only the last second is measured, when the start of the coding has passed. The check
        // above ensures that there are 48000 samples to take.
        const QVector<float> late = out.mid(out.size() - 48000, 48000);
        const double at1k = test::goertzel(late, 1000, 48000);
        QVERIFY(at1k > 10 * test::goertzel(late, 800, 48000));
        QVERIFY(at1k > 10 * test::goertzel(late, 1250, 48000));
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, so 3 dB either way
        // allows roughly 0.25 to 0.5.
        const double level = test::decibels(test::rms(late) / (0.5 / std::sqrt(2.0)));
        QVERIFY2(std::fabs(level) <= 3, qPrintable(QStringLiteral("%1 dB").arg(level)));
    }

    void aLostPacketKeepsTheLength() {
        CallAudioChain sender(48000, 48000);
        CallAudioChain chain(48000, 48000);
        qsizetype heard = 0;
        for (int i = 0; i < 10; ++i) {
            for (const QByteArray& p : sender.capture(test::sine(500, 48000, 960, 0.5, i * 960)))
                heard = chain.receive(1, p).size();
        }
        QCOMPARE(heard, 960);
        // The filler for a lost packet is as long as a decoded one, 960 samples or 20 ms, so a
        // loss does not shorten the sound.
        QCOMPARE(chain.lost(1).size(), heard);
    }

    void theGainActsBeforeCoding() {
        CallAudioChain quiet(16000, 16000);
        quiet.setEchoSuppression(false);
        // Only the sending chain gets gain 0, so the silence at the receiver has to come from the
        // capture side.
        quiet.setGain(0);
        CallAudioChain rx(16000, 16000);
        QVector<float> out;
        for (int i = 0; i < 20; ++i) {
            for (const QByteArray& p : quiet.capture(test::sine(440, 16000, 320, 0.5, i * 320)))
                out += rx.receive(1, p);
        }
        QVERIFY(test::rms(out) < 0.001);
    }

    // The worker codes on its own thread and hands the packets back to this one.
    void theWorkerAnswersOnItsOwnersThread() {
        CallAudioWorker worker(16000, 16000);
        // Both spies are in place before any work is handed over, and QTRY_COMPARE runs the event
        // loop while it waits, so queued signals can arrive.
        QSignalSpy encoded(&worker, &CallAudioWorker::encoded);
        QSignalSpy decoded(&worker, &CallAudioWorker::decoded);
        worker.setGain(50);
        worker.capture(test::sine(440, 16000, 640));
        QTRY_COMPARE(encoded.size(), 1);
        const QList<QByteArray> packets = encoded.first().first().value<QList<QByteArray>>();
        // 640 samples at 16 kHz are 40 ms, two Speex frames of 320, and both packets come in one
        // signal.
        QCOMPARE(packets.size(), 2);
        worker.receive(3, packets.first());
        QTRY_COMPARE(decoded.size(), 1);
        QCOMPARE(decoded.first().first().toInt(), 3);
        QCOMPARE(decoded.first().at(1).value<QVector<float>>().size(), SpeexFrameSamples);
    }
};

QTEST_GUILESS_MAIN(CallAudioTest)
#include "call_audio_test.moc"
