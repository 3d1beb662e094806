#pragma once

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

#include "codec/linear_resampler.h"
#include "codec/pcm_sink.h"
#include "platform/audio_out.h"

namespace ozlet {

// A played stream's sound on the platform output: each block is mixed down to mono, scaled
// from 16-bit to -1..1 and resampled to the output's rate. The output opens with the first
// block and closes on stop, so nothing queued there outlives a stop. While paused, blocks are
// held in order and go out on resume. A child of the player it serves, so it outlives it.
class PcmOutputSink : public QObject, public codec::PcmSink {
public:
    // Blocks held while paused, at most this much sound; the oldest go first.
    static constexpr qint64 MaxHeldMs = 10000;

    explicit PcmOutputSink(AudioOut& out, QObject* parent = nullptr)
        : QObject(parent), m_out(out) {}

    void write(const codec::PcmBlock& block, double volume) override;
    void setPaused(bool paused) override;
    void stop() override;
    // The sound handed to the output since the last stop, in milliseconds.
    qint64 playedMs() const override { return m_playedMs; }

    bool isOpen() const { return m_output != nullptr; }

private:
    void play(const codec::PcmBlock& block, double volume);

    AudioOut& m_out;
    std::unique_ptr<PcmOutput> m_output;
    std::optional<LinearResampler> m_resampler;
    int m_fromRate = 0;
    bool m_paused = false;
    QList<QPair<codec::PcmBlock, double>> m_held;
    qint64 m_heldMs = 0;
    qint64 m_playedMs = 0;
};

} // namespace ozlet
