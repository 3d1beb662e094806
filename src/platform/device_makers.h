#pragma once

#include <QString>
#include <memory>

#include "platform/audio_out.h"
#include "platform/camera.h"
#include "platform/microphone.h"
#include "platform/position.h"

namespace ozlet {

// The devices built on Qt Multimedia and Qt Positioning. The app loads those libraries, and the
// sound server's client with its codecs, only when a device is first used: from a module of its
// own (device_makers_on_demand.cpp); the core makes them directly (device_makers_direct.cpp).
// Null when the device cannot be made at all.
std::unique_ptr<Microphone> makeDesktopMicrophone();
std::unique_ptr<AudioOut> makeDesktopAudioOut();
std::unique_ptr<CameraList> makeDesktopCameraList();
std::unique_ptr<Position> makeQtPosition();

// Stand-ins that make the real device on the first call that needs it. Without one they act
// as a desktop without that device: no microphone, a silent output, no camera, no position.
class LazyMicrophone : public Microphone {
public:
    Status start(BlockHandler onBlock) override;
    void stop() override;
    bool isActive() const override;
    int rate() const override;

private:
    Microphone* real() const;
    mutable std::unique_ptr<Microphone> m_real;
    mutable bool m_made = false;
};

class LazyAudioOut : public AudioOut {
public:
    int preferredRate() const override;
    std::unique_ptr<PcmOutput> openStream(int rate) override;
    SoundChannel* play(const QString& sound) override;
    void setGlobalVolume(double volume) override;
    double globalVolume() const override;
    // Mode and loudspeaker are kept here until the output is made, then passed on.
    void setMode(Mode mode) override;
    Mode mode() const override;
    void setLoudspeaker(bool on) override;
    bool loudspeaker() const override;

private:
    AudioOut* real() const;
    mutable std::unique_ptr<AudioOut> m_real;
    mutable bool m_made = false;
    double m_volume = 1.0;
    Mode m_mode = Mode::Media;
    bool m_loudspeaker = true;
};

class LazyCameraList : public CameraList {
public:
    QList<CameraDevice> cameras() const override;
    QString defaultCamera() const override;
    QSize currentSize(const QString& id) const override;
    void setCaptureMode(const QString& id, const CaptureMode& mode) override;
    CaptureMode captureMode(const QString& id) const override;
    quint32 watchFrames(const QString& id, CameraFrameHandler onFrame) override;
    void unwatchFrames(quint32 handle) override;

private:
    CameraList* real() const;
    mutable std::unique_ptr<CameraList> m_real;
    mutable bool m_made = false;
};

class LazyPosition : public Position {
public:
    Outcome start(int timeoutMs, Callback done) override;
    void stop() override;

private:
    Position* real();
    std::unique_ptr<Position> m_real;
    bool m_made = false;
};

} // namespace ozlet
