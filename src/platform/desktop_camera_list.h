#pragma once

#include <QCameraDevice>
#include <QHash>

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

    static QString positionText(QCameraDevice::Position position);

private:
    QHash<QString, CaptureMode> m_modes;
};

} // namespace ozlet
