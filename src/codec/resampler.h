#pragma once

#include <QVector>

struct SpeexResamplerState_;

namespace ozlet::codec {

// Mono float samples from one rate to another, keeping its state between blocks, so a stream
// cut into blocks of any size resamples as one.
class Resampler {
public:
    Resampler(int fromRate, int toRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    int fromRate() const { return m_from; }
    int toRate() const { return m_to; }
    QVector<float> process(const QVector<float>& in);

private:
    int m_from;
    int m_to;
    SpeexResamplerState_* m_state = nullptr;
};

} // namespace ozlet::codec
