#pragma once

#include <QByteArray>
#include <QString>

#include "platform/microphone.h"
#include "platform/platform.h"

namespace ozlet {

// A microphone without hardware: 20 ms blocks on the platform's timers, of a sine, of a WAV
// file (16-bit PCM, its first channel, looped), of silence; or one that starts and never
// delivers, one that is missing and one that is refused.
class SyntheticMicrophone : public Microphone {
public:
    enum class Source { Sine, Wav, Silence, Nothing, NoDevice, Refused };

    explicit SyntheticMicrophone(Timers& timers, int rate = 44100);
    ~SyntheticMicrophone() override;

    void setSine(double hz, double amplitude = 0.5);
    // False (and silence) when the data is not a PCM WAV file.
    bool setWav(const QByteArray& wav);
    void setSource(Source source) { m_source = source; }
    Source source() const { return m_source; }

    // Picks the source from a setting: "sine" or "sine:<Hz>", "wav:<file>", "silence",
    // "nothing", "none", "refused". False for anything else.
    bool configure(const QString& setting);

    Status start(BlockHandler onBlock) override;
    void stop() override;
    bool isActive() const override { return m_timer != 0; }
    int rate() const override { return m_rate; }

    // Blocks delivered since the last start.
    quint64 blocks() const { return m_blocks; }

private:
    void tick();

    Timers& m_timers;
    int m_rate;
    Source m_source = Source::Sine;
    double m_hz = 440;
    double m_amplitude = 0.5;
    QVector<float> m_wav;
    qint64 m_position = 0;
    quint32 m_timer = 0;
    quint64 m_blocks = 0;
    BlockHandler m_onBlock;
};

// The mono samples of a 16-bit PCM WAV file (the first channel) and its rate; empty when the
// data is not such a file.
QVector<float> wavSamples(const QByteArray& wav, int* rate = nullptr);

} // namespace ozlet
