#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace ozlet::codec {

class PictureConverter;

// The libav decoder name for an FLV video codec id: "flv", "vp6f", "vp6a", "h264"; null for an
// id the app does not play.
const char* videoDecoderName(quint8 codecId);

// Decodes the payloads of FLV video messages (tags) of any codec the app plays. The codec is
// taken from each message; a change of codec, or a new H.264 sequence header, starts a fresh
// decoder. A message the decoder refuses is dropped and the next one is tried.
class FlvVideoDecoder {
public:
    FlvVideoDecoder();
    ~FlvVideoDecoder();
    FlvVideoDecoder(const FlvVideoDecoder&) = delete;
    FlvVideoDecoder& operator=(const FlvVideoDecoder&) = delete;

    // The picture the message completes, or a null image (a header, an unknown codec, a refused
    // packet, a frame still held by the decoder).
    QImage decode(const QByteArray& payload, qint64 timestampMs);
    // Messages dropped: unknown codec, refused by the decoder.
    quint64 dropped() const { return m_dropped; }
    // The codec id of the last message taken, 0 before any.
    quint8 codec() const { return m_codec; }

private:
    bool openFor(quint8 codecId, const QByteArray& extradata);
    void closeDecoder();

    AVCodecContext* m_ctx = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    std::unique_ptr<PictureConverter> m_convert;
    quint8 m_codec = 0;
    quint8 m_open = 0; // the codec the decoder was opened for
    QByteArray m_extradata;
    quint64 m_dropped = 0;
};

} // namespace ozlet::codec
