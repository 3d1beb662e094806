#pragma once

#include <QByteArray>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace ozlet::codec {

// The FLV sound formats.
enum FlvSoundFormat : quint8 {
    FlvPcmNative = 0,
    FlvAdpcm = 1,
    FlvMp3 = 2,
    FlvPcmLittle = 3,
    FlvNelly16k = 4,
    FlvNelly8k = 5,
    FlvNelly = 6,
    FlvAlaw = 7,
    FlvMulaw = 8,
    FlvAac = 10,
    FlvSpeex = 11,
    FlvMp38k = 14,
};

// Decoded sound: 16-bit signed samples, interleaved.
struct PcmBlock {
    QByteArray samples;
    int rate = 0;
    int channels = 0;
    bool isEmpty() const { return samples.isEmpty(); }
    qint64 durationMs() const {
        return rate > 0 && channels > 0 ? qint64(samples.size() / 2 / channels) * 1000 / rate : 0;
    }
};

// The libav decoder for an FLV sound format, null for one the app does not play. Nellymoser
// is decoded only; the app never encodes it.
const char* audioDecoderName(quint8 soundFormat);

// Decodes the payloads of FLV audio messages (tags): Speex, Nellymoser, MP3, AAC (its sequence
// header, then raw frames) and linear PCM. A change of format or parameters starts a fresh
// decoder; a message it refuses, or of a format it does not play, is dropped.
class FlvAudioDecoder {
public:
    FlvAudioDecoder();
    ~FlvAudioDecoder();
    FlvAudioDecoder(const FlvAudioDecoder&) = delete;
    FlvAudioDecoder& operator=(const FlvAudioDecoder&) = delete;

    PcmBlock decode(const QByteArray& payload);
    quint64 dropped() const { return m_dropped; }

private:
    bool openFor(quint8 format, int rate, int channels, const QByteArray& extradata);
    void closeDecoder();
    void appendFrame(PcmBlock& out);

    AVCodecContext* m_ctx = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    quint8 m_format = 0xff;
    int m_rate = 0;
    int m_channels = 0;
    QByteArray m_extradata;
    quint64 m_dropped = 0;
};

} // namespace ozlet::codec
