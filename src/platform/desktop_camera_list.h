#pragma once

#include <QCameraDevice>
#include <QHash>
#include <memory>

#include "platform/camera.h"

namespace ozlet {

// The cameras Qt Multimedia lists. A webcam that does not say which way it faces gets the
// position "".
class DesktopCameraList : public CameraList {
public:
    QList<CameraDevice> cameras() const override;
    QString defaultCamera() const override;
    QSize currentSize(const QString& id) const override;
    void setCaptureMode(const QString& id, const CaptureMode& mode) override;
    CaptureMode captureMode(const QString& id) const override;
    // Runs the camera (QCamera into a QVideoSink) while watched; each frame as an image.
    quint32 watchFrames(const QString& id, CameraFrameHandler onFrame) override;
    void unwatchFrames(quint32 handle) override;

    static QString positionText(QCameraDevice::Position position);

    DesktopCameraList();
    ~DesktopCameraList() override;

private:
    struct Capture;
    QHash<QString, CaptureMode> m_modes;
    QHash<quint32, std::shared_ptr<Capture>> m_captures;
    quint32 m_next = 0;
};

} // namespace ozlet
