#pragma once

#include <QList>

#include "media/voice_input.h"

namespace ozlet {

// A synthetic microphone: it answers start as the test says and delivers the samples the test
// hands it, at its own rate.
class FakeVoiceInput : public VoiceInput {
public:
    Start answer = Start::Started;
    int rate = 48000;
    int gain = -1;
    int starts = 0;

    Start start(Samples onSamples) override {
        ++starts;
        if (answer == Start::Started)
            m_sink = std::move(onSamples);
        return answer;
    }
    void stop() override { m_sink = nullptr; }
    int sampleRate() const override { return rate; }
    void setGain(int g) override { gain = g; }

    bool running() const { return bool(m_sink); }
    // Seconds of one level, in events of 1,000 samples.
    void deliver(float level, double seconds) {
        const qsizetype total = qsizetype(seconds * rate);
        const QList<float> block(1000, level);
        for (qsizetype at = 0; at < total && m_sink; at += block.size())
            m_sink(block.constData(), qMin<qsizetype>(block.size(), total - at));
    }

private:
    Samples m_sink;
};

} // namespace ozlet
