#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace ozlet {

// A camera as the platform lists it. position is the side it faces as the platform names it
// ("FRONT", "BACK"), or "" when the camera does not say (a desktop webcam).
struct CameraDevice {
    QString id;
    QString position;
};

// How a camera is to capture once a call or recording uses it.
struct CaptureMode {
    int width = 0;
    int height = 0;
    int fps = 0;
    int quality = 0;   // picture quality, 0 to 100
    int bandwidth = 0; // bytes per second, 0 for no limit
    bool operator==(const CaptureMode&) const = default;
};

// The platform's cameras.
class CameraList {
public:
    virtual ~CameraList() = default;
    // In the platform's index order.
    virtual QList<CameraDevice> cameras() const = 0;
    // The id of the default camera, "" when there is no camera.
    virtual QString defaultCamera() const = 0;
    // The camera's current capture size (its mode once one is set).
    virtual QSize currentSize(const QString& id) const = 0;
    virtual void setCaptureMode(const QString& id, const CaptureMode& mode) = 0;
    // The mode set last, or the default mode when none was set.
    virtual CaptureMode captureMode(const QString& id) const = 0;
};

} // namespace ozlet
