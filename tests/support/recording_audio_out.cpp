/*
 * Hands out stream writers and sound channels that store what they are given in records the test
 * can read afterwards.
 */
#include "recording_audio_out.h"

namespace ozlet {

namespace {

class RecordingOutput : public PcmOutput {
public:
    explicit RecordingOutput(std::shared_ptr<RecordingAudioOut::Stream> s) : m_s(std::move(s)) {}
    ~RecordingOutput() override { m_s->closed = true; }
    int rate() const override { return m_s->rate; }
    void write(const QVector<float>& samples) override { m_s->samples += samples; }
    void setVolume(double volume) override { m_s->volume = volume; }
    double volume() const override { return m_s->volume; }

private:
    std::shared_ptr<RecordingAudioOut::Stream> m_s;
};

} // namespace

std::unique_ptr<PcmOutput> RecordingAudioOut::openStream(int streamRate) {
    auto s = std::make_shared<Stream>();
    s->rate = streamRate;
    // The list and the writer share one Stream, so its samples and its closed flag can still be
    // read after the writer is destroyed.
    streams.append(s);
    return std::make_unique<RecordingOutput>(s);
}

SoundChannel* RecordingAudioOut::play(const QString& name) {
    Sound* s = sound(name);
    // A name played twice keeps one Sound with plays at 2, but gets two entries in played. Holding
    // it by shared_ptr keeps the returned pointer valid when the list grows.
    if (!s) {
        m_sounds.append(std::make_shared<Sound>());
        s = m_sounds.last().get();
        s->name = name;
    }
    s->playing = true;
    ++s->plays;
    played.append(name);
    return s;
}

RecordingAudioOut::Sound* RecordingAudioOut::sound(const QString& name) const {
    for (const std::shared_ptr<Sound>& s : m_sounds) {
        if (s->name == name)
            return s.get();
    }
    return nullptr;
}

} // namespace ozlet
