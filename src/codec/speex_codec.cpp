#include "codec/speex_codec.h"

#include <speex/speex.h>

#include <algorithm>

namespace ozlet::codec {

namespace {

// Speex takes and gives floats on the 16-bit scale.
constexpr float Scale = 32768.0f;
// A packet can hold a few frames; more than this is not a packet of ours.
constexpr int MaxFramesPerPacket = 8;

float fromSpeex(float v) {
    return std::clamp(v / Scale, -1.0f, 1.0f);
}

// Through the library's finder: the header's macro of the same name refers to Speex's own data,
// which the app, loading Speex on first use, cannot refer to.
const SpeexMode* wideband() {
    return (speex_lib_get_mode)(SPEEX_MODEID_WB);
}

} // namespace

SpeexEncoder::SpeexEncoder() : m_state(speex_encoder_init(wideband())), m_bits(new SpeexBits) {
    speex_bits_init(m_bits);
    int quality = 6;
    speex_encoder_ctl(m_state, SPEEX_SET_QUALITY, &quality);
    int off = 0;
    speex_encoder_ctl(m_state, SPEEX_SET_VBR, &off);
    speex_encoder_ctl(m_state, SPEEX_SET_VAD, &off);
    speex_encoder_ctl(m_state, SPEEX_SET_DTX, &off);
}

SpeexEncoder::~SpeexEncoder() {
    speex_bits_destroy(m_bits);
    delete m_bits;
    speex_encoder_destroy(m_state);
}

QByteArray SpeexEncoder::encode(const QVector<float>& frame) {
    if (frame.size() != SpeexFrameSamples)
        return {};
    float in[SpeexFrameSamples];
    for (int i = 0; i < SpeexFrameSamples; ++i)
        in[i] = std::clamp(frame[i], -1.0f, 1.0f) * 32767.0f;
    speex_bits_reset(m_bits);
    speex_encode(m_state, in, m_bits);
    QByteArray out(speex_bits_nbytes(m_bits), Qt::Uninitialized);
    const int n = speex_bits_write(m_bits, out.data(), int(out.size()));
    out.truncate(n);
    return out;
}

SpeexDecoder::SpeexDecoder() : m_state(speex_decoder_init(wideband())), m_bits(new SpeexBits) {
    speex_bits_init(m_bits);
    int on = 1;
    speex_decoder_ctl(m_state, SPEEX_SET_ENH, &on);
}

SpeexDecoder::~SpeexDecoder() {
    speex_bits_destroy(m_bits);
    delete m_bits;
    speex_decoder_destroy(m_state);
}

QVector<float> SpeexDecoder::decode(const QByteArray& packet) {
    if (packet.isEmpty())
        return conceal();
    speex_bits_read_from(m_bits, packet.data(), int(packet.size()));
    QVector<float> out;
    float frame[SpeexFrameSamples];
    for (int n = 0; n < MaxFramesPerPacket; ++n) {
        if (speex_bits_remaining(m_bits) < 5)
            break;
        if (speex_decode(m_state, m_bits, frame) != 0)
            break;
        for (float v : frame)
            out.append(fromSpeex(v));
    }
    if (out.isEmpty())
        return conceal();
    return out;
}

QVector<float> SpeexDecoder::conceal() {
    float frame[SpeexFrameSamples];
    speex_decode(m_state, nullptr, frame);
    QVector<float> out;
    out.reserve(SpeexFrameSamples);
    for (float v : frame)
        out.append(fromSpeex(v));
    return out;
}

} // namespace ozlet::codec
