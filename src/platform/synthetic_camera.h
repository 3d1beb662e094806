#pragma once

#include <QHash>
#include <QImage>
#include <functional>

#include "platform/camera.h"
#include "platform/platform.h"

namespace ozlet {

// A test picture: the frame number as 16 cells along the bottom (black 1, white 0, lowest
// bit at the left), a white "up" block in the top-left quarter of the picture, and a
// background colour of the camera's own, so a decoded or turned picture still tells which
// camera, which frame and which way up it was.
QImage syntheticFrame(QSize size, quint64 number, QRgb background);
// Reads the number back from an upright frame (or one turned back upright), -1 when the
// picture does not carry one.
qint64 syntheticFrameNumber(const QImage& image);
// The corner the "up" block is in: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left;
// -1 when none stands out. A clockwise quarter turn moves it one corner on.
int syntheticUpCorner(const QImage& image);

// Numbered frames on the platform's timers for any list of cameras.
class SyntheticFrames {
public:
    // size and fps of a camera now; an empty size means the id is not a camera.
    using ModeOf = std::function<CaptureMode(const QString& id)>;

    SyntheticFrames(Timers& timers, ModeOf modeOf)
        : m_timers(timers), m_modeOf(std::move(modeOf)) {}
    ~SyntheticFrames();

    quint32 watch(const QString& id, QRgb background, CameraFrameHandler onFrame);
    void unwatch(quint32 handle);
    int watching() const { return int(m_watches.size()); }

private:
    struct Watch {
        QString id;
        QRgb background;
        CameraFrameHandler onFrame;
        quint32 timer = 0;
        quint64 number = 0;
        int intervalMs = 50;
    };
    void tick(quint32 handle);

    Timers& m_timers;
    ModeOf m_modeOf;
    QHash<quint32, Watch> m_watches;
    quint32 m_next = 0;
};

// Two cameras without hardware, "synthetic-front" (FRONT) and "synthetic-back" (BACK), 640 by
// 480 until a mode is set; the front one is the default.
class SyntheticCameraList : public CameraList {
public:
    explicit SyntheticCameraList(Timers& timers);

    QList<CameraDevice> cameras() const override;
    QString defaultCamera() const override;
    QSize currentSize(const QString& id) const override;
    void setCaptureMode(const QString& id, const CaptureMode& mode) override;
    CaptureMode captureMode(const QString& id) const override;
    quint32 watchFrames(const QString& id, CameraFrameHandler onFrame) override;
    void unwatchFrames(quint32 handle) override;

    static QRgb backgroundOf(const QString& id);

private:
    QHash<QString, CaptureMode> m_modes;
    SyntheticFrames m_frames;
};

} // namespace ozlet
