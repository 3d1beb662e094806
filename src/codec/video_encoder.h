#pragma once

#include <QByteArray>
#include <QImage>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace ozlet::codec {

// The FLV video codec ids and the first byte of a video message.
enum FlvVideoCodec : quint8 {
    FlvH263 = 2,
    FlvScreen = 3,
    FlvVp6 = 4,
    FlvVp6Alpha = 5,
    FlvScreen2 = 6,
    FlvAvc = 7,
};
inline constexpr quint8 FlvKeyFrame = 1;
inline constexpr quint8 FlvInterFrame = 2;
inline constexpr quint8 FlvInfoFrame = 5;

// Sorenson H.263 (FLV1) at a fixed quantiser, no bit-rate cap, a key frame at the first picture
// and then every keyIntervalMs of picture time. Each picture gives one video message payload:
// 0x12 (key) or 0x22 (inter) followed by the coded picture.
class FlvVideoEncoder {
public:
    FlvVideoEncoder() = default;
    ~FlvVideoEncoder();
    FlvVideoEncoder(const FlvVideoEncoder&) = delete;
    FlvVideoEncoder& operator=(const FlvVideoEncoder&) = delete;

    // False when the encoder cannot be opened for that size (both sides even, 16 to 2048).
    bool open(int width, int height, int fps, int quantiser, int keyIntervalMs = 2000);
    bool isOpen() const { return m_ctx != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // A picture of any size is scaled to the encoder's; empty when nothing came out.
    QByteArray encode(const QImage& picture, qint64 timestampMs);
    void close();

private:
    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_quality = 0;
    int m_keyInterval = 2000;
    qint64 m_lastKey = -1;
    qint64 m_lastPts = -1;
};

} // namespace ozlet::codec
