#include "platform/pcm_output_sink.h"

#include <utility>

namespace ozlet {

void PcmOutputSink::write(const codec::PcmBlock& block, double volume) {
    if (block.isEmpty() || block.rate <= 0 || block.channels <= 0)
        return;
    if (!m_paused) {
        play(block, volume);
        return;
    }
    m_held.append({block, volume});
    m_heldMs += block.durationMs();
    while (m_heldMs > MaxHeldMs && m_held.size() > 1) {
        m_heldMs -= m_held.first().first.durationMs();
        m_held.removeFirst();
    }
}

void PcmOutputSink::setPaused(bool paused) {
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (paused)
        return;
    const auto held = std::exchange(m_held, {});
    m_heldMs = 0;
    for (const auto& [block, volume] : held)
        play(block, volume);
}

void PcmOutputSink::stop() {
    m_output.reset();
    m_resampler.reset();
    m_fromRate = 0;
    m_held.clear();
    m_heldMs = 0;
    m_playedMs = 0;
}

void PcmOutputSink::play(const codec::PcmBlock& block, double volume) {
    if (!m_output) {
        m_output = m_out.openStream(m_out.preferredRate());
        if (!m_output)
            return;
    }
    const int toRate = m_output->rate();
    if (!m_resampler || block.rate != m_fromRate) {
        m_fromRate = block.rate;
        m_resampler.emplace(block.rate, toRate);
    }
    if (m_output->volume() != volume)
        m_output->setVolume(volume);

    // Mono: the channels of each frame averaged.
    const auto* in = reinterpret_cast<const qint16*>(block.samples.constData());
    const int channels = block.channels;
    const qsizetype frames = block.samples.size() / 2 / channels;
    QList<float> mono(frames);
    for (qsizetype f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += in[f * channels + c];
        mono[f] = float(sum) / float(channels) / 32768.0f;
    }
    QList<float> out;
    if (block.rate == toRate)
        out = std::move(mono);
    else
        m_resampler->push(mono.constData(), mono.size(), out);
    if (!out.isEmpty())
        m_output->write(out);
    m_playedMs += block.durationMs();
}

} // namespace ozlet
