#pragma once

#include <QByteArray>
#include <QVector>

struct SpeexBits;

namespace ozlet::codec {

// Wideband Speex as calls carry it: 16 kHz mono, one 20 ms frame of 320 samples per packet.
inline constexpr int SpeexRate = 16000;
inline constexpr int SpeexFrameSamples = 320;
inline constexpr int SpeexFrameMs = 20;
// The first byte of an RTMP audio message that carries Speex (codec 11, 16 kHz, 16-bit, mono).
inline constexpr char SpeexAudioTag = char(0xB2);

// Quality 6 at a constant bit rate (52 bytes a frame); voice activity detection and
// discontinuous transmission stay off, so every frame gives a packet. Variable bit rate is left
// off: on a steady tone (a test tone, a ring-back heard through the microphone) it falls to its
// lowest mode and loses some 20 dB.
class SpeexEncoder {
public:
    SpeexEncoder();
    ~SpeexEncoder();
    SpeexEncoder(const SpeexEncoder&) = delete;
    SpeexEncoder& operator=(const SpeexEncoder&) = delete;

    // One frame of SpeexFrameSamples samples in -1..1; any other length gives an empty packet.
    QByteArray encode(const QVector<float>& frame);

private:
    void* m_state = nullptr;
    SpeexBits* m_bits = nullptr;
};

// Decodes packets of any size; a packet that cannot be read, or a lost one, gives a concealed
// frame, so the output always grows by whole frames.
class SpeexDecoder {
public:
    SpeexDecoder();
    ~SpeexDecoder();
    SpeexDecoder(const SpeexDecoder&) = delete;
    SpeexDecoder& operator=(const SpeexDecoder&) = delete;

    // The frames the packet holds (at least one), samples in -1..1.
    QVector<float> decode(const QByteArray& packet);
    // One frame made up for a packet that never came.
    QVector<float> conceal();

private:
    void* m_state = nullptr;
    SpeexBits* m_bits = nullptr;
};

} // namespace ozlet::codec
