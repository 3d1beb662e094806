#pragma once

#include <QtGlobal>
#include <functional>

namespace ozlet {

// The microphone as the voice recorder reads it: raw mono float samples at the device's rate.
class VoiceInput {
public:
    enum class Start { Started, NoMicrophone, Refused };
    using Samples = std::function<void(const float* samples, qsizetype count)>;

    virtual ~VoiceInput() = default;
    // Starts delivering samples to onSamples (from the event loop) until stop().
    virtual Start start(Samples onSamples) = 0;
    virtual void stop() = 0;
    // The rate of the samples delivered, in samples per second.
    virtual int sampleRate() const = 0;
    // 0 to 100; 50 leaves the level as the device gives it.
    virtual void setGain(int gain) = 0;
};

} // namespace ozlet
