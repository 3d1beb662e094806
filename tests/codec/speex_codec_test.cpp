/*
 * Runs generated tones and random bytes through the Speex encoder and decoder and checks packet
 * counts, output lengths and sample range. Both ends carry state from frame to frame, so a test
 * keeps one encoder or decoder for its whole stream. Random input comes from a fixed seed, which
 * makes a failing packet repeatable.
 */
#include <QRandomGenerator>
#include <QTest>

#include "codec/speex_codec.h"
#include "support/tone_checks.h"

using namespace ozlet;
using namespace ozlet::codec;

class SpeexCodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A frame every 20 ms, even of silence: nothing is left out.
    void everyFrameGivesAPacket() {
        SpeexEncoder enc;
        for (int i = 0; i < 50; ++i) {
            const QVector<float> frame = i < 25 ? QVector<float>(SpeexFrameSamples, 0.0f)
                                                : test::sine(440, SpeexRate, SpeexFrameSamples);
            QVERIFY(!enc.encode(frame).isEmpty());
        }
        // A block that is not a full frame gives an empty packet.
        QVERIFY(enc.encode(QVector<float>(100, 0.0f)).isEmpty());
    }

    void aLostFrameKeepsTheLength() {
        SpeexEncoder enc;
        SpeexDecoder dec;
        QVector<float> out;
        for (int i = 0; i < 20; ++i) {
            const QByteArray packet = enc.encode(
                test::sine(700, SpeexRate, SpeexFrameSamples, 0.5, i * SpeexFrameSamples));
            // Frame 10 is still encoded, so the encoder moves on as a real sender would; just its
            // packet is withheld from the decoder.
            out += i == 10 ? dec.conceal() : dec.decode(packet);
        }
        QCOMPARE(out.size(), 20 * SpeexFrameSamples);
        // The made-up frame carries on the tone rather than going silent.
        const QVector<float> concealed = out.mid(10 * SpeexFrameSamples, SpeexFrameSamples);
        QVERIFY(test::rms(concealed) > 0.05);
    }

    void garbageDoesNotCrash() {
        SpeexEncoder enc;
        const QByteArray good = enc.encode(test::sine(440, SpeexRate, SpeexFrameSamples));
        SpeexDecoder dec;
        QRandomGenerator rng(37);
        for (int i = 0; i < 2000; ++i) {
            QByteArray packet;
            if (i % 2 == 0) {
                // The + 1 lets the cut run from an empty packet up to the whole good one.
                packet = good.left(rng.bounded(int(good.size()) + 1));
            } else {
                packet.resize(rng.bounded(1, 200));
                for (char& c : packet)
                    c = char(rng.bounded(256));
            }
            const QVector<float> out = dec.decode(packet);
            // Even an empty or broken packet must yield a full frame, and a longer result must be
            // whole frames, so playback keeps its timing.
            QVERIFY(out.size() >= SpeexFrameSamples);
            QCOMPARE(out.size() % SpeexFrameSamples, 0);
            for (float v : out)
                QVERIFY(v >= -1.0f && v <= 1.0f);
        }
    }
};

QTEST_GUILESS_MAIN(SpeexCodecTest)
#include "speex_codec_test.moc"
