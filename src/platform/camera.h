#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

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

// One picture from a camera, upright as the camera sees it.
struct CameraFrame {
    QImage image;
    quint64 number = 0; // counts from 1 for each watch
    qint64 timeMs = 0;  // since the watch began
};
using CameraFrameHandler = std::function<void(const CameraFrame& frame)>;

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

    // Frames of the camera come to onFrame, on the app's thread, at the rate of its capture
    // mode, until unwatchFrames; the camera runs while anyone watches it. 0 (nothing comes)
    // for an id that is not a camera, or where the platform gives no pictures.
    virtual quint32 watchFrames(const QString& id, CameraFrameHandler onFrame) {
        (void)id;
        (void)onFrame;
        return 0;
    }
    virtual void unwatchFrames(quint32 handle) { (void)handle; }
};

} // namespace ozlet
