/*
 * Decodes stream messages on a separate thread while keeping the backlog bounded. post() puts jobs
 * into a queue under a mutex and wakes the worker, whose drain() decodes until the queue is empty;
 * pictures and sound return as queued signals. Each job carries the generation current when it was
 * queued, and reset() raises that number, so older jobs and results are discarded at whatever
 * stage they have reached. video(), audio() and reset() belong on one calling thread.
 */
#include "codec/media_decoder.h"

#include <QMetaObject>
#include <deque>
#include <mutex>

#include "codec/video_decoder.h"
#include "codec/video_encoder.h"

namespace ozlet::codec {

namespace detail {

struct DecodeJob {
    bool video = false;
    QByteArray payload;
    qint64 ts = 0;
    quint64 generation = 0;
};

// The messages waiting for the worker, shared by both threads under its mutex.
struct DecodeQueue {
    std::mutex mutex;
    std::deque<DecodeJob> jobs;
    // These counts and the byte total mirror jobs. Whatever adds or removes a job must adjust them
    // under the same lock, or the queue limits drift.
    int video = 0;
    int audio = 0;
    qsizetype bytes = 0;
    bool wakeQueued = false; // a drain is on its way to the worker
};

namespace {

bool isKeyFrame(const QByteArray& payload) {
    // The high four bits hold the frame type and the low four the codec: 0x17 is a key frame (1)
    // of H.264 (7).
    return !payload.isEmpty() && (quint8(payload.at(0)) >> 4) == FlvKeyFrame;
}

// An H.264 decoder set-up: the pictures after it need it, whatever is dropped around it.
bool isAvcHeader(const QByteArray& payload) {
    // For H.264 the second byte tells the packet's kind, and 0 marks the set-up.
    return payload.size() >= 2 && (quint8(payload.at(0)) & 0x0f) == FlvAvc && payload.at(1) == 0;
}

// Takes the waiting pictures out of the queue, all but the last decoder set-up among them (the
// pictures after it need it); gives how many went.
int dropQueuedPictures(DecodeQueue& q) {
    // Stays -1 without a set-up, and then every picture goes. From set-up, picture, sound, set-up,
    // picture, the sound and the second set-up stay in order and 3 is returned. The caller takes
    // that number off the in-flight count.
    qsizetype keep = -1;
    for (qsizetype i = 0; i < qsizetype(q.jobs.size()); ++i) {
        if (q.jobs[size_t(i)].video && isAvcHeader(q.jobs[size_t(i)].payload))
            keep = i;
    }
    std::deque<DecodeJob> kept;
    int dropped = 0;
    for (qsizetype i = 0; i < qsizetype(q.jobs.size()); ++i) {
        DecodeJob& job = q.jobs[size_t(i)];
        if (job.video && i != keep) {
            --q.video;
            q.bytes -= job.payload.size();
            ++dropped;
        } else {
            kept.push_back(std::move(job));
        }
    }
    q.jobs = std::move(kept);
    return dropped;
}

} // namespace

// Lives on the decoder thread and takes the queue's messages one at a time.
class DecodeWorker : public QObject {
    Q_OBJECT
public:
    DecodeWorker(std::shared_ptr<DecodeQueue> queue,
                 std::shared_ptr<std::atomic<quint64>> generation,
                 std::shared_ptr<std::atomic<quint64>> dropped,
                 std::shared_ptr<std::atomic<int>> inFlight)
        : m_queue(std::move(queue)), m_generation(std::move(generation)),
          m_dropped(std::move(dropped)), m_inFlight(std::move(inFlight)) {}

    void drain() {
        for (;;) {
            DecodeJob job;
            {
                // Held only while a job is taken, so posting does not wait for a decode.
                std::lock_guard lock(m_queue->mutex);
                if (m_queue->jobs.empty()) {
                    // Cleared under the lock that found the queue empty: a job posted later sees
                    // false and sends a new drain, so none is left without a wake-up.
                    m_queue->wakeQueued = false;
                    return;
                }
                job = std::move(m_queue->jobs.front());
                m_queue->jobs.pop_front();
                --(job.video ? m_queue->video : m_queue->audio);
                m_queue->bytes -= job.payload.size();
            }
            decode(job);
            // Done for stale jobs too, since each one was counted when posted. Until here a job
            // counts as in flight though it has left the queue.
            m_inFlight->fetch_sub(1);
        }
    }

Q_SIGNALS:
    void picture(const QImage& image, qint64 ts, quint64 generation);
    void sound(const ozlet::codec::PcmBlock& block, qint64 ts, quint64 generation);

private:
    bool current(quint64 generation) const { return generation == m_generation->load(); }

    void decode(const DecodeJob& job) {
        if (!current(job.generation))
            return;
        // The swap happens here, on the thread that uses the decoders, so reset() never touches
        // one in the middle of a decode.
        if (job.generation != m_decodersFor) {
            // Messages after a reset start from fresh decoders.
            m_decodersFor = job.generation;
            m_video = std::make_unique<FlvVideoDecoder>();
            m_audio = std::make_unique<FlvAudioDecoder>();
        }
        if (job.video) {
            // dropped() is a running total, so only its growth is added: 5 before and 6 after adds
            // 1.
            const quint64 before = m_video->dropped();
            const QImage image = m_video->decode(job.payload, job.ts);
            m_dropped->fetch_add(m_video->dropped() - before);
            // Checked again because a reset may have come during the decode.
            if (!image.isNull() && current(job.generation))
                Q_EMIT picture(image, job.ts, job.generation);
        } else {
            const quint64 before = m_audio->dropped();
            const PcmBlock block = m_audio->decode(job.payload);
            m_dropped->fetch_add(m_audio->dropped() - before);
            if (!block.isEmpty() && current(job.generation))
                Q_EMIT sound(block, job.ts, job.generation);
        }
    }

    std::shared_ptr<DecodeQueue> m_queue;
    std::shared_ptr<std::atomic<quint64>> m_generation;
    std::shared_ptr<std::atomic<quint64>> m_dropped;
    std::shared_ptr<std::atomic<int>> m_inFlight;
    // Matches the counter's starting value, so the first jobs use the decoders built with the
    // worker.
    quint64 m_decodersFor = 1;
    std::unique_ptr<FlvVideoDecoder> m_video = std::make_unique<FlvVideoDecoder>();
    std::unique_ptr<FlvAudioDecoder> m_audio = std::make_unique<FlvAudioDecoder>();
};

} // namespace detail

MediaDecoder::MediaDecoder(QObject* parent)
    : QObject(parent), m_queue(std::make_shared<detail::DecodeQueue>()),
      m_generation(std::make_shared<std::atomic<quint64>>(1)),
      m_dropped(std::make_shared<std::atomic<quint64>>(0)),
      m_inFlight(std::make_shared<std::atomic<int>>(0)) {
    // A queued signal can carry the type between threads only once it is registered.
    qRegisterMetaType<ozlet::codec::PcmBlock>();
    m_worker = new detail::DecodeWorker(m_queue, m_generation, m_dropped, m_inFlight);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &detail::DecodeWorker::picture, this,
            [this](const QImage& image, qint64 ts, quint64 generation) {
                // Catches results that were already on their way to this thread when reset() was
                // called.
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
    // No job carries 0, as the counter starts at 1 and rises, so a decode still running finds
    // itself stale and emits nothing.
    m_generation->store(0);
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->jobs.clear(); // the worker finds nothing more to decode
        m_queue->video = m_queue->audio = 0;
        m_queue->bytes = 0;
    }
    m_thread.quit();
    m_thread.wait();
}

int MediaDecoder::queuedVideo() const {
    std::lock_guard lock(m_queue->mutex);
    return m_queue->video;
}

int MediaDecoder::queuedAudio() const {
    std::lock_guard lock(m_queue->mutex);
    return m_queue->audio;
}

void MediaDecoder::runOnDecoderThread(std::function<void()> f) {
    // Runs in turn with the drains, so f waits for one queued earlier to empty the queue.
    QMetaObject::invokeMethod(m_worker, std::move(f), Qt::QueuedConnection);
}

void MediaDecoder::video(const QByteArray& payload, qint64 timestampMs) {
    if (!payload.isEmpty())
        post(true, payload, timestampMs);
}

void MediaDecoder::audio(const QByteArray& payload, qint64 timestampMs) {
    post(false, payload, timestampMs);
}

void MediaDecoder::post(bool video, const QByteArray& payload, qint64 timestampMs) {
    bool wake = false;
    int dropped = 0;
    {
        std::lock_guard lock(m_queue->mutex);
        auto& q = *m_queue;
        if (video) {
            // Skipping lasts until a key frame even if the queue empties sooner, because the
            // pictures between build on dropped ones.
            if (q.video >= MaxQueuedVideo)
                m_skipping = true;
            if (m_skipping) {
                if (!detail::isKeyFrame(payload)) {
                    m_dropped->fetch_add(1);
                    return;
                }
                // A key frame stands on its own: it replaces the waiting pictures.
                dropped = detail::dropQueuedPictures(q);
                m_inFlight->fetch_sub(dropped);
                m_skipping = false;
            }
        } else if (q.audio >= MaxQueuedAudio) {
            // A full audio queue refuses the new message and keeps the waiting ones.
            m_dropped->fetch_add(1);
            return;
        }
        if (q.bytes + payload.size() > MaxQueuedBytes) {
            ++dropped;
        } else {
            q.jobs.push_back({video, payload, timestampMs, m_generation->load()});
            ++(video ? q.video : q.audio);
            q.bytes += payload.size();
            m_inFlight->fetch_add(1);
            // exchange() returns the old value, so a wake-up is sent only when no drain is pending
            // or running.
            wake = !std::exchange(q.wakeQueued, true);
        }
    }
    m_dropped->fetch_add(quint64(dropped));
    if (wake)
        QMetaObject::invokeMethod(
            m_worker, [w = m_worker] { w->drain(); }, Qt::QueuedConnection);
}

void MediaDecoder::reset() {
    int cleared = 0;
    {
        std::lock_guard lock(m_queue->mutex);
        // Raised under the lock in which post() reads it, so no job with the old number can enter
        // after the clearing.
        m_generation->fetch_add(1);
        cleared = int(m_queue->jobs.size());
        m_queue->jobs.clear();
        m_queue->video = m_queue->audio = 0;
        m_queue->bytes = 0;
    }
    // Covers just the jobs removed here; one being decoded is subtracted by the worker.
    m_inFlight->fetch_sub(cleared);
    m_skipping = false;
}

} // namespace ozlet::codec

#include "media_decoder.moc"
