/*
 * Encodes pictures as FLV1 video messages at a fixed quantiser. open() must succeed before
 * encode() gives anything; it sets up one context, frame and packet that are reused for every
 * picture. encode() converts and scales the picture, writes it into the frame as YUV, settles its
 * time and whether it is a key frame, and puts the FLV tag byte before the coded data. close()
 * returns to the unopened state.
 */
#include "codec/video_encoder.h"

#include "codec/av_support.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
}

namespace ozlet::codec {

namespace {

// RGB32 to planar YUV 4:2:0, with the studio-range BT.601 weights the scaler uses by default
// and each chroma sample the mean of its 2 by 2 pixels. Width and height are even. Plain loops
// over rows, which the compiler turns into vector code.
inline uint8_t luma(QRgb p) {
    // White gives (220 * 255 + 128 + 4096) >> 8 = 235 and black 16, the ends of the studio range.
    // The 128 rounds.
    return uint8_t(
        (66 * int(qRed(p)) + 129 * int(qGreen(p)) + 25 * int(qBlue(p)) + 128 + (16 << 8)) >> 8);
}

void toYuv420(const QImage& rgb, uint8_t* const planes[], const int strides[]) {
    const int w = rgb.width();
    const int h = rgb.height();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Rows are stepped by stride, which may be wider than the picture.
        uint8_t* out = planes[0] + qsizetype(y) * strides[0];
        for (int x = 0; x < w; ++x)
            out[x] = luma(line[x]);
    }
    // Reads rows in pairs, so an odd height would run past the last row; open() refuses odd sizes.
    for (int y = 0; y < h; y += 2) {
        const auto* top = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto* bottom = reinterpret_cast<const QRgb*>(rgb.constScanLine(y + 1));
        uint8_t* u = planes[1] + qsizetype(y / 2) * strides[1];
        uint8_t* v = planes[2] + qsizetype(y / 2) * strides[2];
        for (int x = 0; x < w / 2; ++x) {
            const QRgb a = top[2 * x];
            const QRgb b = top[2 * x + 1];
            const QRgb c = bottom[2 * x];
            const QRgb d = bottom[2 * x + 1];
            // Sums of four: the weights' shift takes two more bits.
            const int r = int(qRed(a)) + int(qRed(b)) + int(qRed(c)) + int(qRed(d));
            const int g = int(qGreen(a)) + int(qGreen(b)) + int(qGreen(c)) + int(qGreen(d));
            const int bl = int(qBlue(a)) + int(qBlue(b)) + int(qBlue(c)) + int(qBlue(d));
            // The weights of each line add up to zero, so any grey gives 128. The offset 128 << 10
            // keeps the sum positive before the shift: pure yellow gives 16, pure blue 240.
            u[x] = uint8_t((-38 * r - 74 * g + 112 * bl + 512 + (128 << 10)) >> 10);
            v[x] = uint8_t((112 * r - 94 * g - 18 * bl + 512 + (128 << 10)) >> 10);
        }
    }
}

} // namespace

FlvVideoEncoder::~FlvVideoEncoder() {
    close();
}

bool FlvVideoEncoder::open(int width, int height, int fps, int quantiser, int keyIntervalMs) {
    // Opening again drops the earlier encoder, even if the new size is then refused.
    close();
    silenceLibav();
    if (width < 16 || height < 16 || width > 2048 || height > 2048 || width % 2 || height % 2)
        return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLV1);
    if (!codec)
        return false;
    m_ctx = avcodec_alloc_context3(codec);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_ctx || !m_frame || !m_packet) {
        close();
        return false;
    }
    m_ctx->width = width;
    m_ctx->height = height;
    m_ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is a millisecond, so picture times serve as pts unchanged.
    m_ctx->time_base = AVRational{1, 1000};
    m_ctx->framerate = AVRational{fps > 0 ? fps : 15, 1};
    m_ctx->gop_size = 600; // key frames come by picture time, below
    // Without B-frames no picture has to wait for a later one.
    m_ctx->max_b_frames = 0;
    m_ctx->thread_count = 1;
    m_ctx->bit_rate = 0;
    m_ctx->flags |= AV_CODEC_FLAG_QSCALE;
    // libav counts quality in lambda units, hence the factor; QSCALE makes it a fixed quantiser
    // instead of a rate target.
    m_quality = FF_QP2LAMBDA * std::clamp(quantiser, 1, 31);
    m_ctx->global_quality = m_quality;
    if (avcodec_open2(m_ctx, codec, nullptr) < 0) {
        close();
        return false;
    }
    m_frame->format = AV_PIX_FMT_YUV420P;
    m_frame->width = width;
    m_frame->height = height;
    if (av_frame_get_buffer(m_frame, 0) < 0) {
        close();
        return false;
    }
    m_width = width;
    m_height = height;
    m_keyInterval = keyIntervalMs;
    // Below zero means no key frame yet, which makes the first picture a key frame.
    m_lastKey = -1;
    m_lastPts = -1;
    return true;
}

QByteArray FlvVideoEncoder::encode(const QImage& picture, qint64 timestampMs) {
    if (!m_ctx || picture.isNull())
        return QByteArray();
    QImage source = picture.convertToFormat(QImage::Format_RGB32);
    if (source.size() != QSize(m_width, m_height))
        source = source.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame
    // one of its own before it is overwritten.
    if (av_frame_make_writable(m_frame) < 0)
        return QByteArray();
    toYuv420(source, m_frame->data, m_frame->linesize);

    // Picture times must rise for the encoder; equal or earlier ones are nudged forward.
    qint64 pts = timestampMs;
    // Times 100, 100, 90 become 100, 101, 102. As m_lastPts starts at -1, no pts is negative and
    // m_lastKey below zero keeps its meaning.
    if (pts <= m_lastPts)
        pts = m_lastPts + 1;
    m_lastPts = pts;
    // With an interval of 2000 and a key at 0, a picture at 1990 is inter and one at 2010 is key;
    // the next is then due from 4010.
    const bool key = m_lastKey < 0 || pts - m_lastKey >= m_keyInterval;
    if (key)
        m_lastKey = pts;
    m_frame->pts = pts;
    m_frame->quality = m_quality;
    // NONE leaves the choice to the encoder.
    m_frame->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(m_ctx, m_frame) < 0)
        return QByteArray();
    QByteArray out;
    while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
        // The tag follows the packet's own flag, not the request above, since the encoder can
        // choose a key frame itself.
        const bool isKey = (m_packet->flags & AV_PKT_FLAG_KEY) != 0;
        out.append(char(((isKey ? FlvKeyFrame : FlvInterFrame) << 4) | FlvH263));
        out.append(reinterpret_cast<const char*>(m_packet->data), m_packet->size);
        av_packet_unref(m_packet);
    }
    return out;
}

void FlvVideoEncoder::close() {
    // The free functions accept null and set the pointers to null, so this also cleans up a
    // half-finished open() and can be called repeatedly.
    avcodec_free_context(&m_ctx);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    m_width = m_height = 0;
}

} // namespace ozlet::codec
