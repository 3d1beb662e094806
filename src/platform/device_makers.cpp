#include "platform/device_makers.h"

namespace ozlet {

namespace {

// Takes the place of a stream when there is no audio output: samples are dropped, but the rate and
// the volume still read back as set.
class SilentOutput : public PcmOutput {
public:
    explicit SilentOutput(int rate) : m_rate(rate) {}
    int rate() const override { return m_rate; }
    void write(const QVector<float>& samples) override { (void)samples; }
    void setVolume(double volume) override { m_volume = volume; }
    double volume() const override { return m_volume; }

private:
    int m_rate;
    double m_volume = 1.0;
};

// Reported as the rate when there is no microphone or no output. A SilentOutput keeps the rate it
// was opened with instead.
constexpr int kSilentRate = 48000;

} // namespace

Microphone* LazyMicrophone::real() const {
    if (!m_made) {
        // Set before the maker runs and whatever it returns, so a missing device is not looked for
        // again on each call.
        m_made = true;
        m_real = makeDesktopMicrophone();
    }
    return m_real.get();
}

Microphone::Status LazyMicrophone::start(BlockHandler onBlock) {
    Microphone* mic = real();
    // Without a device the handler is dropped and never called; the status is the only sign the
    // caller gets.
    return mic != nullptr ? mic->start(std::move(onBlock)) : Status::NoDevice;
}

void LazyMicrophone::stop() {
    // Tests m_real, not real(): stopping a microphone that was never used must not make one.
    if (m_real)
        m_real->stop();
}

bool LazyMicrophone::isActive() const {
    return m_real && m_real->isActive();
}

int LazyMicrophone::rate() const {
    // The rate is the device's own, so merely asking for it makes the microphone.
    Microphone* mic = real();
    return mic != nullptr ? mic->rate() : kSilentRate;
}

AudioOut* LazyAudioOut::real() const {
    if (!m_made) {
        m_made = true;
        m_real = makeDesktopAudioOut();
        if (m_real) {
            // Hands on what was set before the output existed. After setGlobalVolume(0.5) and then
            // a first play(), the 0.5 waits in m_volume and reaches the output here, before the
            // sound starts.
            m_real->setGlobalVolume(m_volume);
            m_real->setMode(m_mode);
            m_real->setLoudspeaker(m_loudspeaker);
        }
    }
    return m_real.get();
}

int LazyAudioOut::preferredRate() const {
    AudioOut* out = real();
    return out != nullptr ? out->preferredRate() : kSilentRate;
}

std::unique_ptr<PcmOutput> LazyAudioOut::openStream(int rate) {
    AudioOut* out = real();
    // Without an output, openStream(44100) gives a silent stream whose rate() is 44100, not
    // kSilentRate.
    return out != nullptr ? out->openStream(rate) : std::make_unique<SilentOutput>(rate);
}

SoundChannel* LazyAudioOut::play(const QString& sound) {
    AudioOut* out = real();
    // Null when there is no output, unlike openStream(), so callers must check the channel.
    return out != nullptr ? out->play(sound) : nullptr;
}

void LazyAudioOut::setGlobalVolume(double volume) {
    m_volume = volume;
    if (m_real)
        m_real->setGlobalVolume(volume);
}

double LazyAudioOut::globalVolume() const {
    // Once made, the output itself is asked; the kept value answers only until then.
    return m_real ? m_real->globalVolume() : m_volume;
}

void LazyAudioOut::setMode(Mode mode) {
    m_mode = mode;
    if (m_real)
        m_real->setMode(mode);
}

AudioOut::Mode LazyAudioOut::mode() const {
    return m_real ? m_real->mode() : m_mode;
}

void LazyAudioOut::setLoudspeaker(bool on) {
    m_loudspeaker = on;
    if (m_real)
        m_real->setLoudspeaker(on);
}

bool LazyAudioOut::loudspeaker() const {
    return m_real ? m_real->loudspeaker() : m_loudspeaker;
}

CameraList* LazyCameraList::real() const {
    if (!m_made) {
        m_made = true;
        m_real = makeDesktopCameraList();
    }
    return m_real.get();
}

QList<CameraDevice> LazyCameraList::cameras() const {
    CameraList* list = real();
    return list != nullptr ? list->cameras() : QList<CameraDevice>();
}

QString LazyCameraList::defaultCamera() const {
    CameraList* list = real();
    return list != nullptr ? list->defaultCamera() : QString();
}

QSize LazyCameraList::currentSize(const QString& id) const {
    CameraList* list = real();
    return list != nullptr ? list->currentSize(id) : QSize();
}

void LazyCameraList::setCaptureMode(const QString& id, const CaptureMode& mode) {
    if (CameraList* list = real())
        list->setCaptureMode(id, mode);
}

CaptureMode LazyCameraList::captureMode(const QString& id) const {
    CameraList* list = real();
    return list != nullptr ? list->captureMode(id) : CaptureMode();
}

quint32 LazyCameraList::watchFrames(const QString& id, CameraFrameHandler onFrame) {
    CameraList* list = real();
    // With no camera list the handle is 0 and the frame handler is dropped.
    return list != nullptr ? list->watchFrames(id, std::move(onFrame)) : 0;
}

void LazyCameraList::unwatchFrames(quint32 handle) {
    // Handles come from the real list, so without one there is nothing to unwatch.
    if (m_real)
        m_real->unwatchFrames(handle);
}

Position* LazyPosition::real() {
    if (!m_made) {
        m_made = true;
        m_real = makeQtPosition();
    }
    return m_real.get();
}

Position::Outcome LazyPosition::start(int timeoutMs, Callback done) {
    Position* position = real();
    // With NoService the callback is dropped uncalled, so the caller must act on the returned
    // outcome.
    return position != nullptr ? position->start(timeoutMs, std::move(done)) : Outcome::NoService;
}

void LazyPosition::stop() {
    if (m_real)
        m_real->stop();
}

} // namespace ozlet
