/*
 * Reports the cameras Qt Multimedia lists and delivers their frames as images. A mode given to
 * setCaptureMode() is remembered by camera id and read back by currentSize() and captureMode().
 * Each watchFrames() call builds a capture chain of its own, kept under a handle until
 * unwatchFrames() takes it out.
 */
#include "platform/desktop_camera_list.h"

#include <QCamera>
#include <QCameraFormat>
#include <QElapsedTimer>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace ozlet {

namespace {

QString idOf(const QCameraDevice& d) {
    return QString::fromUtf8(d.id());
}

} // namespace

QString DesktopCameraList::positionText(QCameraDevice::Position position) {
    switch (position) {
    case QCameraDevice::FrontFace:
        return QStringLiteral("FRONT");
    case QCameraDevice::BackFace:
        return QStringLiteral("BACK");
    default:
        return QStringLiteral("");
    }
}

QList<CameraDevice> DesktopCameraList::cameras() const {
    QList<CameraDevice> out;
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    for (const QCameraDevice& d : inputs)
        out.append({idOf(d), positionText(d.position())});
    return out;
}

QString DesktopCameraList::defaultCamera() const {
    const QCameraDevice d = QMediaDevices::defaultVideoInput();
    return d.isNull() ? QStringLiteral("") : idOf(d);
}

QSize DesktopCameraList::currentSize(const QString& id) const {
    // A remembered mode wins without a look at whether the camera is still listed.
    const auto it = m_modes.constFind(id);
    if (it != m_modes.constEnd())
        return QSize(it->width, it->height);
    // Before a mode is set the camera runs in the first format it offers.
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    for (const QCameraDevice& d : inputs) {
        if (idOf(d) == id) {
            const QList<QCameraFormat> formats = d.videoFormats();
            return formats.isEmpty() ? QSize() : formats.first().resolution();
        }
    }
    return QSize();
}

void DesktopCameraList::setCaptureMode(const QString& id, const CaptureMode& mode) {
    m_modes.insert(id, mode);
}

CaptureMode DesktopCameraList::captureMode(const QString& id) const {
    const auto it = m_modes.constFind(id);
    if (it != m_modes.constEnd())
        return *it;
    const QSize size = currentSize(id);
    // With no mode set, only the size is filled in and the rest is 0. For an unknown id the size
    // is an invalid QSize, so width and height are both -1.
    return CaptureMode{size.width(), size.height(), 0, 0, 0};
}

// One running watch. The frame handler uses this object by plain pointer, so it must stay in place
// while the sink is connected.
struct DesktopCameraList::Capture {
    QCamera camera;
    QMediaCaptureSession session;
    QVideoSink sink;
    QElapsedTimer since;
    quint64 number = 0;
    explicit Capture(const QCameraDevice& d) : camera(d) {}
};

DesktopCameraList::DesktopCameraList() = default;
DesktopCameraList::~DesktopCameraList() = default;

quint32 DesktopCameraList::watchFrames(const QString& id, CameraFrameHandler onFrame) {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    for (const QCameraDevice& d : inputs) {
        if (idOf(d) != id)
            continue;
        auto capture = std::make_shared<Capture>(d);
        Capture* c = capture.get();
        c->session.setCamera(&c->camera);
        c->session.setVideoSink(&c->sink);
        // The sink is also the context, so the connection ends with the Capture and c cannot
        // dangle. Capturing the shared pointer instead would let the Capture keep itself alive.
        QObject::connect(&c->sink, &QVideoSink::videoFrameChanged, &c->sink,
                         [c, onFrame](const QVideoFrame& vf) {
                             CameraFrame frame;
                             frame.image = vf.toImage();
                             // A frame that does not convert is skipped before it takes a number,
                             // so the delivered ones count 1, 2, 3 without gaps.
                             if (frame.image.isNull())
                                 return;
                             frame.number = ++c->number;
                             frame.timeMs = c->since.elapsed();
                             onFrame(frame);
                         });
        // Started before the camera, so the first frame already finds a running clock. Frame times
        // count from here.
        c->since.start();
        c->camera.start();
        // Incremented before use, so the first handle is 1 and 0 can mean that no such camera was
        // found.
        const quint32 handle = ++m_next;
        m_captures.insert(handle, capture);
        return handle;
    }
    return 0;
}

void DesktopCameraList::unwatchFrames(quint32 handle) {
    // An unknown handle gives a null pointer and does nothing. Otherwise the entry is gone from
    // the table, and the Capture is freed once the camera has stopped.
    if (std::shared_ptr<Capture> c = m_captures.take(handle))
        c->camera.stop();
}

} // namespace ozlet
