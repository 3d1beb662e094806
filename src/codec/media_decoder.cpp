#include "codec/media_decoder.h"

#include <QMetaObject>

#include "codec/video_decoder.h"
#include "codec/video_encoder.h"

namespace ozlet::codec {

namespace detail {

// Lives on the decoder thread; every call reaches it queued.
class DecodeWorker : public QObject {
    Q_OBJECT
public:
    DecodeWorker(std::shared_ptr<std::atomic<quint64>> generation,
                 std::shared_ptr<std::atomic<int>> queuedVideo,
                 std::shared_ptr<std::atomic<quint64>> dropped)
        : m_generation(std::move(generation)), m_queuedVideo(std::move(queuedVideo)),
          m_dropped(std::move(dropped)) {}

    void video(const QByteArray& payload, qint64 ts, quint64 generation) {
        m_queuedVideo->fetch_sub(1);
        if (!current(generation))
            return;
        const quint64 before = m_video->dropped();
        const QImage image = m_video->decode(payload, ts);
        m_dropped->fetch_add(m_video->dropped() - before);
        if (!image.isNull() && current(generation))
            Q_EMIT picture(image, ts, generation);
    }
    void audio(const QByteArray& payload, qint64 ts, quint64 generation) {
        if (!current(generation))
            return;
        const quint64 before = m_audio->dropped();
        const PcmBlock block = m_audio->decode(payload);
        m_dropped->fetch_add(m_audio->dropped() - before);
        if (!block.isEmpty() && current(generation))
            Q_EMIT sound(block, ts, generation);
    }
    void restart(quint64 generation) {
        if (!current(generation))
            return;
        m_video = std::make_unique<FlvVideoDecoder>();
        m_audio = std::make_unique<FlvAudioDecoder>();
    }

Q_SIGNALS:
    void picture(const QImage& image, qint64 ts, quint64 generation);
    void sound(const ozlet::codec::PcmBlock& block, qint64 ts, quint64 generation);

private:
    bool current(quint64 generation) const { return generation == m_generation->load(); }

    std::shared_ptr<std::atomic<quint64>> m_generation;
    std::shared_ptr<std::atomic<int>> m_queuedVideo;
    std::shared_ptr<std::atomic<quint64>> m_dropped;
    std::unique_ptr<FlvVideoDecoder> m_video = std::make_unique<FlvVideoDecoder>();
    std::unique_ptr<FlvAudioDecoder> m_audio = std::make_unique<FlvAudioDecoder>();
};

} // namespace detail

MediaDecoder::MediaDecoder(QObject* parent)
    : QObject(parent), m_generation(std::make_shared<std::atomic<quint64>>(1)),
      m_queuedVideo(std::make_shared<std::atomic<int>>(0)),
      m_dropped(std::make_shared<std::atomic<quint64>>(0)),
      m_inFlight(std::make_shared<std::atomic<int>>(0)) {
    qRegisterMetaType<ozlet::codec::PcmBlock>();
    m_worker = new detail::DecodeWorker(m_generation, m_queuedVideo, m_dropped);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &detail::DecodeWorker::picture, this,
            [this](const QImage& image, qint64 ts, quint64 generation) {
                if (generation == m_generation->load())
                    Q_EMIT picture(image, ts);
            });
    connect(m_worker, &detail::DecodeWorker::sound, this,
            [this](const PcmBlock& block, qint64 ts, quint64 generation) {
                if (generation == m_generation->load())
                    Q_EMIT sound(block, ts);
            });
    m_thread.setObjectName(QStringLiteral("decoder"));
    m_thread.start();
}

MediaDecoder::~MediaDecoder() {
    m_generation->store(0);
    m_thread.quit();
    m_thread.wait();
}

void MediaDecoder::video(const QByteArray& payload, qint64 timestampMs) {
    if (payload.isEmpty())
        return;
    const bool key = (quint8(payload.at(0)) >> 4) == FlvKeyFrame;
    if (m_queuedVideo->load() >= MaxQueuedVideo)
        m_skipping = true;
    if (m_skipping && !key) {
        m_dropped->fetch_add(1);
        return;
    }
    m_skipping = false;
    m_queuedVideo->fetch_add(1);
    const quint64 generation = m_generation->load();
    m_inFlight->fetch_add(1);
    QMetaObject::invokeMethod(
        m_worker,
        [w = m_worker, payload, timestampMs, generation, n = m_inFlight] {
            w->video(payload, timestampMs, generation);
            n->fetch_sub(1);
        },
        Qt::QueuedConnection);
}

void MediaDecoder::audio(const QByteArray& payload, qint64 timestampMs) {
    const quint64 generation = m_generation->load();
    m_inFlight->fetch_add(1);
    QMetaObject::invokeMethod(
        m_worker,
        [w = m_worker, payload, timestampMs, generation, n = m_inFlight] {
            w->audio(payload, timestampMs, generation);
            n->fetch_sub(1);
        },
        Qt::QueuedConnection);
}

void MediaDecoder::reset() {
    const quint64 generation = m_generation->fetch_add(1) + 1;
    m_skipping = false;
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, generation] { w->restart(generation); }, Qt::QueuedConnection);
}

} // namespace ozlet::codec

#include "media_decoder.moc"
