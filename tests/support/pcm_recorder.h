#pragma once

#include <QByteArray>
#include <cmath>

#include "codec/pcm_sink.h"

namespace ozlet::test {

// A sound output that keeps what it is given: samples written while playing, and what is
// written while paused apart, so a test can tell output from held sound.
class PcmRecorder : public codec::PcmSink {
public:
    void write(const codec::PcmBlock& block, double volume) override {
        lastVolume = volume;
        rate = block.rate;
        channels = block.channels;
        (paused ? held : played).append(block.samples);
        ++writes;
    }
    void setPaused(bool on) override {
        paused = on;
        if (!on) {
            played.append(held);
            held.clear();
        }
    }
    void stop() override {
        held.clear();
        ++stops;
    }

    qint64 playedMs() const {
        return rate > 0 && channels > 0 ? qint64(played.size() / 2 / channels) * 1000 / rate : 0;
    }
    // The strongest tone of the first channel, in Hz, from its zero crossings.
    double toneHz() const {
        const auto* s = reinterpret_cast<const qint16*>(played.constData());
        const qsizetype n = played.size() / 2 / qMax(1, channels);
        if (n < 2 || rate <= 0)
            return 0;
        int crossings = 0;
        for (qsizetype i = 1; i < n; ++i)
            if ((s[(i - 1) * channels] < 0) != (s[i * channels] < 0))
                ++crossings;
        return crossings / 2.0 * rate / double(n);
    }
    // The root mean square of the samples, 0 to 32768.
    double level() const {
        const auto* s = reinterpret_cast<const qint16*>(played.constData());
        const qsizetype n = played.size() / 2;
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i)
            sum += double(s[i]) * s[i];
        return n > 0 ? std::sqrt(sum / n) : 0;
    }

    QByteArray played;
    QByteArray held;
    bool paused = false;
    int writes = 0;
    int stops = 0;
    int rate = 0;
    int channels = 0;
    double lastVolume = -1;
};

} // namespace ozlet::test
