#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include "codec/media_decoder.h"
#include "codec/video_encoder.h"

using namespace ozlet::codec;

namespace {

QByteArray keyFrame() {
    FlvVideoEncoder encoder;
    if (!encoder.open(160, 120, 15, 10))
        return {};
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return encoder.encode(image, 0);
}

// 16-bit PCM, mono, 44100: 50,000 samples.
QByteArray largeAudio() {
    return QByteArray(1, '\x3e') + QByteArray(100000, '\x01');
}

// Keeps the decoder's worker busy from its making until release, so what is sent meanwhile
// waits in the queues.
class HeldWorker {
public:
    explicit HeldWorker(MediaDecoder& decoder) {
        decoder.runOnDecoderThread([this] {
            m_held.release();
            m_free.acquire();
        });
        m_held.acquire();
    }
    ~HeldWorker() { release(); }
    void release() {
        if (!m_released)
            m_free.release();
        m_released = true;
    }

private:
    QSemaphore m_held;
    QSemaphore m_free;
    bool m_released = false;
};

} // namespace

class MediaDecoderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A sender faster than the decoder: key frames replace the waiting pictures, audio over the
    // cap is dropped, and what stayed is decoded once the worker is free again.
    void aHeldWorkerQueuesAtMostTheCap() {
        const QByteArray key = keyFrame();
        QVERIFY(!key.isEmpty());
        QCOMPARE(quint8(key.at(0)) >> 4, int(FlvKeyFrame));
        const QByteArray audio = largeAudio();

        MediaDecoder decoder;
        QSignalSpy pictures(&decoder, &MediaDecoder::picture);
        QSignalSpy sounds(&decoder, &MediaDecoder::sound);
        HeldWorker worker(decoder);
        int mostVideo = 0;
        int mostAudio = 0;
        for (int i = 0; i < 1000; ++i) {
            decoder.video(key, i * 40);
            decoder.audio(audio, i * 40);
            mostVideo = qMax(mostVideo, decoder.queuedVideo());
            mostAudio = qMax(mostAudio, decoder.queuedAudio());
        }
        QCOMPARE(mostVideo, MediaDecoder::MaxQueuedVideo);
        QCOMPARE(mostAudio, MediaDecoder::MaxQueuedAudio);
        const int waiting = decoder.queuedVideo() + decoder.queuedAudio();
        QCOMPARE(decoder.dropped(), quint64(2000 - waiting));
        QVERIFY(decoder.busy());

        worker.release();
        QTRY_VERIFY_WITH_TIMEOUT(!decoder.busy(), 30000);
        QTRY_COMPARE(sounds.size(), MediaDecoder::MaxQueuedAudio);
        QTRY_COMPARE(pictures.size(), waiting - MediaDecoder::MaxQueuedAudio);
        // The pictures that stayed are the newest ones.
        QCOMPARE(pictures.last().at(1).toLongLong(), 999 * 40);
    }

    // Inter frames past the cap are dropped; reset drops what waits.
    void interFramesWaitForAKeyFrameAndResetDropsAll() {
        const QByteArray key = keyFrame();
        QByteArray inter = key;
        inter[0] = char((FlvInterFrame << 4) | (quint8(key.at(0)) & 0x0f));
        MediaDecoder decoder;
        QSignalSpy pictures(&decoder, &MediaDecoder::picture);
        HeldWorker worker(decoder);
        for (int i = 0; i < MediaDecoder::MaxQueuedVideo + 5; ++i)
            decoder.video(i == 0 ? key : inter, i);
        QCOMPARE(decoder.queuedVideo(), MediaDecoder::MaxQueuedVideo);
        QCOMPARE(decoder.dropped(), quint64(5));
        decoder.reset();
        QCOMPARE(decoder.queuedVideo(), 0);
        QVERIFY(!decoder.busy());
        decoder.video(key, 101);
        QCOMPARE(decoder.queuedVideo(), 1);
        worker.release();
        QTRY_COMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().at(1).toLongLong(), 101);
    }
};

QTEST_GUILESS_MAIN(MediaDecoderTest)
#include "media_decoder_test.moc"
