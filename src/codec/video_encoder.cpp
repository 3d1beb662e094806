#include "codec/video_encoder.h"

#include "codec/av_support.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace ozlet::codec {

FlvVideoEncoder::~FlvVideoEncoder() {
    close();
}

bool FlvVideoEncoder::open(int width, int height, int fps, int quantiser, int keyIntervalMs) {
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
    m_ctx->time_base = AVRational{1, 1000};
    m_ctx->framerate = AVRational{fps > 0 ? fps : 15, 1};
    m_ctx->gop_size = 600; // key frames come by picture time, below
    m_ctx->max_b_frames = 0;
    m_ctx->thread_count = 1;
    m_ctx->bit_rate = 0;
    m_ctx->flags |= AV_CODEC_FLAG_QSCALE;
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
    m_sws = sws_getCachedContext(m_sws, m_width, m_height, AV_PIX_FMT_RGB32, m_width, m_height,
                                 AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    if (!m_sws || av_frame_make_writable(m_frame) < 0)
        return QByteArray();
    const uint8_t* src[4] = {source.constBits(), nullptr, nullptr, nullptr};
    const int srcStride[4] = {int(source.bytesPerLine()), 0, 0, 0};
    sws_scale(m_sws, src, srcStride, 0, m_height, m_frame->data, m_frame->linesize);

    // Picture times must rise for the encoder; equal or earlier ones are nudged forward.
    qint64 pts = timestampMs;
    if (pts <= m_lastPts)
        pts = m_lastPts + 1;
    m_lastPts = pts;
    const bool key = m_lastKey < 0 || pts - m_lastKey >= m_keyInterval;
    if (key)
        m_lastKey = pts;
    m_frame->pts = pts;
    m_frame->quality = m_quality;
    m_frame->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(m_ctx, m_frame) < 0)
        return QByteArray();
    QByteArray out;
    while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
        const bool isKey = (m_packet->flags & AV_PKT_FLAG_KEY) != 0;
        out.append(char(((isKey ? FlvKeyFrame : FlvInterFrame) << 4) | FlvH263));
        out.append(reinterpret_cast<const char*>(m_packet->data), m_packet->size);
        av_packet_unref(m_packet);
    }
    return out;
}

void FlvVideoEncoder::close() {
    avcodec_free_context(&m_ctx);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    sws_freeContext(m_sws);
    m_sws = nullptr;
    m_width = m_height = 0;
}

} // namespace ozlet::codec
