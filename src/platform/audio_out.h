#pragma once

#include <QString>
#include <QVector>
#include <memory>

namespace ozlet {

// A short sound playing, or played: it can be stopped.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// One played stream's output: mono float samples (-1..1) at its rate, with a volume of its own.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    virtual int rate() const = 0;
    virtual void write(const QVector<float>& samples) = 0;
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
};

// The sound output: streams, short sounds, the global volume, the playback mode and the
// loudspeaker. On a desktop both modes use the default output.
class AudioOut {
public:
    enum class Mode { Media, Voice };

    virtual ~AudioOut() = default;
    // The rate that streams are best opened at.
    virtual int preferredRate() const = 0;
    virtual std::unique_ptr<PcmOutput> openStream(int rate) = 0;
    // Plays a sound (a resource path such as ":/sounds/ring.wav") once from its start. The
    // channel stays valid as long as the output.
    virtual SoundChannel* play(const QString& sound) = 0;

    virtual void setGlobalVolume(double volume) = 0;
    virtual double globalVolume() const = 0;
    virtual void setMode(Mode mode) = 0;
    virtual Mode mode() const = 0;
    virtual void setLoudspeaker(bool on) = 0;
    virtual bool loudspeaker() const = 0;
};

} // namespace ozlet
