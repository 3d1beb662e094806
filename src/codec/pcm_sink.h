#pragma once

#include "codec/audio_decoder.h"

namespace ozlet::codec {

// Where decoded sound of a played stream goes: the audio output, or a recorder in tests.
class PcmSink {
public:
    virtual ~PcmSink() = default;
    // volume 0 to 1, the stream's.
    virtual void write(const PcmBlock& block, double volume) = 0;
    // Holds what is queued while paused; the sound goes on where it stopped.
    virtual void setPaused(bool paused) = 0;
    // Drops what is queued; the next write starts afresh.
    virtual void stop() = 0;
    // Milliseconds of sound played since the last stop (or the first write); -1 when the
    // output cannot tell.
    virtual qint64 playedMs() const { return -1; }
};

} // namespace ozlet::codec
