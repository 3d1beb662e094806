#pragma once

#include <QPointer>
#include <memory>

#include "media/voice_input.h"

class QAudioSource;
class QIODevice;

namespace ozlet {

// The default audio input through Qt Multimedia, as mono floats at its preferred rate.
class QtVoiceInput : public VoiceInput {
public:
    QtVoiceInput();
    ~QtVoiceInput() override;

    Start start(Samples onSamples) override;
    void stop() override;
    int sampleRate() const override { return m_rate; }
    void setGain(int gain) override { m_gain = gain; }

private:
    void read();

    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_device;
    Samples m_onSamples;
    int m_rate = 44100;
    int m_gain = 50;
};

} // namespace ozlet
