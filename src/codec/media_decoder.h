#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "codec/audio_decoder.h"

namespace ozlet::codec {

namespace detail {
class DecodeWorker;
struct DecodeQueue;
} // namespace detail

// The decoders of one played stream on a thread of their own. Messages go in in order;
// pictures and sound come back as queued signals on the owner's thread, each with the time of
// its message. reset() drops what is still queued: nothing decoded before it is reported.
// A slow machine, or a sender faster than the decoders, falls behind by skipping, not by
// growing a queue: while MaxQueuedVideo pictures wait, inter frames are dropped and a key frame
// replaces the waiting pictures; audio beyond MaxQueuedAudio waiting messages is dropped, and
// so is any message that would take the waiting bytes over MaxQueuedBytes.
class MediaDecoder : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxQueuedVideo = 8;
    static constexpr int MaxQueuedAudio = 64;
    static constexpr qsizetype MaxQueuedBytes = 32 * 1024 * 1024;

    explicit MediaDecoder(QObject* parent = nullptr);
    ~MediaDecoder() override;

    void video(const QByteArray& payload, qint64 timestampMs);
    void audio(const QByteArray& payload, qint64 timestampMs);
    void reset();
    // Messages the decoders dropped or that were skipped for falling behind.
    quint64 dropped() const { return m_dropped->load(); }
    // Messages handed in whose results are not yet on their way back.
    bool busy() const { return m_inFlight->load() > 0; }
    // Messages waiting for the decoding thread, of each kind.
    int queuedVideo() const;
    int queuedAudio() const;
    // Runs a function on the decoding thread once the decoding under way there is done (it may
    // take messages sent after the call).
    void runOnDecoderThread(std::function<void()> f);

Q_SIGNALS:
    void picture(const QImage& image, qint64 timestampMs);
    void sound(const ozlet::codec::PcmBlock& block, qint64 timestampMs);

private:
    void post(bool video, const QByteArray& payload, qint64 timestampMs);

    QThread m_thread;
    detail::DecodeWorker* m_worker = nullptr;
    std::shared_ptr<detail::DecodeQueue> m_queue;
    std::shared_ptr<std::atomic<quint64>> m_generation;
    std::shared_ptr<std::atomic<quint64>> m_dropped;
    std::shared_ptr<std::atomic<int>> m_inFlight;
    bool m_skipping = false;
};

} // namespace ozlet::codec

Q_DECLARE_METATYPE(ozlet::codec::PcmBlock)
