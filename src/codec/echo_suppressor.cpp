/*
 * Pairs each microphone frame with the oldest played frame still kept and runs Speex's echo
 * canceller, then its preprocessor, over the pair. Playback fills the queue and capture takes one
 * entry per frame, without locks, so both belong on one thread.
 */
#include "codec/echo_suppressor.h"

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include <algorithm>

#include "codec/speex_codec.h"

namespace ozlet::codec {

namespace {

// Played frames kept for the microphone; more means playback runs far ahead, and the oldest
// can no longer be echoing.
constexpr int MaxPlayed = 10;

// value() gives 0 past the end, so a short or empty frame is padded with silence. The clamp
// prevents overflow: 1.5 scales to 49150.5 and is held at 32767.
void toInt16(const QVector<float>& in, spx_int16_t* out) {
    for (int i = 0; i < SpeexFrameSamples; ++i)
        out[i] = spx_int16_t(std::clamp(in.value(i) * 32767.0f, -32768.0f, 32767.0f));
}

} // namespace

EchoSuppressor::EchoSuppressor(int tailMs) {
    // In samples: 128 ms at 16 kHz is 2048.
    const int tail = std::max(1, tailMs) * SpeexRate / 1000;
    m_echo = speex_echo_state_init(SpeexFrameSamples, tail);
    int rate = SpeexRate;
    speex_echo_ctl(m_echo, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    m_pre = speex_preprocess_state_init(SpeexFrameSamples, SpeexRate);
    // The preprocessor reads the canceller's state to estimate the remaining echo, which is why
    // the destructor frees the preprocessor first.
    speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_ECHO_STATE, m_echo);
    int off = 0;
    speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_DENOISE, &off);
    speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_AGC, &off);
}

EchoSuppressor::~EchoSuppressor() {
    speex_preprocess_state_destroy(m_pre);
    speex_echo_state_destroy(m_echo);
}

void EchoSuppressor::played(const QVector<float>& frame) {
    m_played.append(frame);
    while (m_played.size() > MaxPlayed)
        m_played.removeFirst();
}

void EchoSuppressor::capture(QVector<float>& frame) {
    spx_int16_t in[SpeexFrameSamples];
    spx_int16_t far[SpeexFrameSamples];
    spx_int16_t out[SpeexFrameSamples];
    toInt16(frame, in);
    toInt16(m_played.isEmpty() ? QVector<float>() : m_played.takeFirst(), far);
    speex_echo_cancellation(m_echo, in, far, out);
    // Has to follow the cancellation of the same frame.
    speex_preprocess_run(m_pre, out);
    frame.resize(SpeexFrameSamples);
    for (int i = 0; i < SpeexFrameSamples; ++i)
        frame[i] = out[i] / 32768.0f;
}

} // namespace ozlet::codec
