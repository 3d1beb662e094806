#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/audio_out.h"

namespace ozlet {

// An audio output that keeps what it was given: the samples of each stream opened, the sounds
// played and stopped, and every change of volume, mode and loudspeaker.
class RecordingAudioOut : public AudioOut {
public:
    struct Stream {
        int rate = 0;
        double volume = 1.0;
        QVector<float> samples;
        bool closed = false;
    };
    struct Sound : SoundChannel {
        QString name;
        bool playing = false;
        int plays = 0;
        int stops = 0;
        void stop() override {
            ++stops;
            playing = false;
        }
        bool isPlaying() const override { return playing; }
    };

    int preferredRate() const override { return rate; }
    std::unique_ptr<PcmOutput> openStream(int rate) override;
    SoundChannel* play(const QString& sound) override;

    void setGlobalVolume(double volume) override {
        m_volume = volume;
        events.append(QStringLiteral("volume %1").arg(volume));
    }
    double globalVolume() const override { return m_volume; }
    void setMode(Mode mode) override {
        m_mode = mode;
        events.append(mode == Mode::Voice ? QStringLiteral("voice") : QStringLiteral("media"));
    }
    Mode mode() const override { return m_mode; }
    void setLoudspeaker(bool on) override {
        m_loudspeaker = on;
        events.append(on ? QStringLiteral("loudspeaker on") : QStringLiteral("loudspeaker off"));
    }
    bool loudspeaker() const override { return m_loudspeaker; }

    // The sound of that name, null when it was never played.
    Sound* sound(const QString& name) const;
    // How often the sound of that name was stopped, 0 when it was never played.
    int stopsOf(const QString& name) const {
        const Sound* s = sound(name);
        return s ? s->stops : 0;
    }
    // Names of the sounds in the order they were played, one entry per play.
    QStringList played;
    QStringList events;
    QList<std::shared_ptr<Stream>> streams;
    int rate = 48000;

private:
    QList<std::shared_ptr<Sound>> m_sounds;
    double m_volume = 1.0;
    Mode m_mode = Mode::Media;
    bool m_loudspeaker = true;
};

} // namespace ozlet
