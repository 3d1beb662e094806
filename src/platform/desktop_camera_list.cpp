#include "platform/desktop_camera_list.h"

#include <QCameraFormat>
#include <QMediaDevices>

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
    return CaptureMode{size.width(), size.height(), 0, 0, 0};
}

} // namespace ozlet
