/*
 * Thins camera pictures to the mode's rate, encodes them on a second thread and hands the result
 * back to the publisher's thread. takeCameraFrame() paces and queues, the worker's encode() crops
 * and compresses, and its signal brings picture and payload to done(). A shared atomic counter,
 * raised before queueing and lowered after encoding, bounds the backlog.
 */
#include "calls/video_publisher.h"

#include <QMetaObject>

#include "calls/video_view.h"
#include "codec/video_encoder.h"
#include "codec/video_frames.h"
#include "rtmp/media_stream.h"

namespace ozlet {

namespace detail {

// Lives on the encoder thread.
class EncodeWorker : public QObject {
    Q_OBJECT
public:
    explicit EncodeWorker(std::shared_ptr<std::atomic<int>> queued) : m_queued(std::move(queued)) {}

    void encode(const QImage& camera, qint64 ts, const CaptureMode& mode, const QString& side) {
        const QImage out = codec::publishedFrame(camera, mode.width, mode.height, side);
        if (out.isNull())
            return;
        const int q = codec::quantiserForQuality(mode.quality);
        if (!m_encoder.isOpen() || m_encoder.width() != out.width() ||
            m_encoder.height() != out.height() || q != m_quantiser || mode.fps != m_fps) {
            if (!m_encoder.open(out.width(), out.height(), mode.fps, q))
                return;
            m_quantiser = q;
            m_fps = mode.fps;
        }
        const QByteArray payload = m_encoder.encode(out, ts);
        if (!payload.isEmpty())
            Q_EMIT encoded(out, payload, ts);
    }

Q_SIGNALS:
    void encoded(const QImage& published, const QByteArray& payload, qint64 ts);

private:
    std::shared_ptr<std::atomic<int>> m_queued;
    codec::FlvVideoEncoder m_encoder;
    int m_quantiser = 0;
    int m_fps = 0;
};

} // namespace detail

VideoPublisher::VideoPublisher(QObject* parent)
    : QObject(parent), m_queued(std::make_shared<std::atomic<int>>(0)) {
    m_worker = new detail::EncodeWorker(m_queued);
    m_worker->moveToThread(&m_thread);
    // The worker has no parent, since an object with one can't change threads; the end of the
    // thread deletes it.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &detail::EncodeWorker::encoded, this, &VideoPublisher::done);
    m_thread.setObjectName(QStringLiteral("encoder"));
    m_thread.start();
}

VideoPublisher::~VideoPublisher() {
    m_thread.quit();
    m_thread.wait();
}

void VideoPublisher::setMode(const CaptureMode& mode) {
    m_mode = mode;
    // The next picture is taken at once and starts the new pace.
    m_nextDue = -1;
}

void VideoPublisher::takeCameraFrame(const QImage& frame, qint64 timestampMs) {
    if (frame.isNull() || m_mode.width <= 0 || m_mode.height <= 0)
        return;
    // The mode's frame rate: pictures that come sooner than their turn are passed over.
    const qint64 interval = 1000 / qMax(1, m_mode.fps);
    // Half an interval of jitter is allowed. At 10 fps, after a picture at 0 the next is due at
    // 100: one at 40 is passed over, one at 60 is taken and moves the due time to 200. If the next
    // then comes at 400, the pace restarts with 500.
    if (m_nextDue >= 0 && timestampMs < m_nextDue - interval / 2)
        return;
    m_nextDue = (m_nextDue < 0 || m_nextDue < timestampMs - interval) ? timestampMs + interval
                                                                      : m_nextDue + interval;
    // The due time has already moved on, so a picture dropped for a full queue gives up its turn.
    if (m_queued->load() >= MaxQueued)
        return;
    m_queued->fetch_add(1);
    // Mode and side are captured by value, so later changes leave queued pictures alone; the count
    // drops even when encode() returns early.
    QMetaObject::invokeMethod(
        m_worker,
        [w = m_worker, frame, timestampMs, mode = m_mode, side = m_side, q = m_queued] {
            w->encode(frame, timestampMs, mode, side);
            q->fetch_sub(1);
        },
        Qt::QueuedConnection);
}

void VideoPublisher::done(const QImage& published, const QByteArray& payload, qint64 ts) {
    if (m_preview)
        m_preview->showFrame(published);
    if (m_stream && m_stream->sendVideo(quint32(ts), payload))
        ++m_sent;
    Q_EMIT encoded(payload, ts);
}

} // namespace ozlet

#include "video_publisher.moc"
