#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

#include "calls/video_view.h"
#include "platform/camera.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"

namespace ozlet {

namespace detail {
class EncodeWorker;
}

// The own camera on a published stream. Camera pictures come in as plain images (from the
// platform's camera, or synthetic ones); each is cut to the upright portrait picture of the
// capture mode, turned as a phone camera delivers it for the side in use, encoded as FLV1 on a
// worker thread at the mode's frame rate and quality, and sent on the stream. The preview
// shows the picture that goes out.
class VideoPublisher : public QObject {
    Q_OBJECT
public:
    // Pictures waiting for the encoder past this are dropped.
    static constexpr int MaxQueued = 2;

    explicit VideoPublisher(QObject* parent = nullptr);
    ~VideoPublisher() override;

    // The capture mode (size, frames per second, quality) of the camera in use.
    void setMode(const CaptureMode& mode);
    CaptureMode mode() const { return m_mode; }
    // "FRONT" or "BACK".
    void setSide(const QString& side) { m_side = side; }
    QString side() const { return m_side; }
    void setPreview(VideoView* preview) { m_preview = preview; }
    // The published stream; nullptr sends nothing (the pictures still come out of encoded).
    void setStream(rtmp::MediaStream* stream) { m_stream = stream; }

    // A camera picture at its time in milliseconds since publishing began.
    void takeCameraFrame(const QImage& frame, qint64 timestampMs);

    quint64 framesSent() const { return m_sent; }
    // Pictures still being encoded.
    bool busy() const { return m_queued->load() > 0; }

Q_SIGNALS:
    // One video message payload, as it goes on the stream.
    void encoded(const QByteArray& payload, qint64 timestampMs);

private:
    void done(const QImage& published, const QByteArray& payload, qint64 ts);

    CaptureMode m_mode;
    QString m_side = QStringLiteral("BACK");
    QPointer<VideoView> m_preview;
    QPointer<rtmp::MediaStream> m_stream;
    QThread m_thread;
    detail::EncodeWorker* m_worker = nullptr;
    std::shared_ptr<std::atomic<int>> m_queued;
    qint64 m_nextDue = -1;
    quint64 m_sent = 0;
};

} // namespace ozlet
