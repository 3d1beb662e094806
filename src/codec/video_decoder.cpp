/*
 * Turns FLV video messages into pictures through one libav decoder that is kept open between
 * messages. decode() reads the codec and frame type from the first byte, strips that codec's
 * header, has openFor() reuse or rebuild the decoder, then sends one packet and collects the
 * frames. The open codec and its extradata decide whether the decoder is kept. H.264 needs its
 * sequence header before any picture data.
 */
#include "codec/video_decoder.h"

#include "codec/av_support.h"
#include "codec/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

namespace ozlet::codec {

const char* videoDecoderName(quint8 codecId) {
    switch (codecId) {
    case FlvH263:
        return "flv";
    case FlvVp6:
        return "vp6f";
    case FlvVp6Alpha:
        return "vp6a";
    case FlvAvc:
        return "h264";
    default:
        return nullptr;
    }
}

FlvVideoDecoder::FlvVideoDecoder() : m_convert(std::make_unique<PictureConverter>()) {
    silenceLibav();
}

FlvVideoDecoder::~FlvVideoDecoder() {
    closeDecoder();
}

void FlvVideoDecoder::closeDecoder() {
    avcodec_free_context(&m_ctx);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    m_open = 0;
}

bool FlvVideoDecoder::openFor(quint8 codecId, const QByteArray& extradata) {
    // A repeated identical sequence header keeps the decoder, and with it the reference pictures
    // that later inter frames need.
    if (m_ctx && m_open == codecId && extradata == m_extradata)
        return true;
    closeDecoder();
    const char* name = videoDecoderName(codecId);
    const AVCodec* codec = name ? avcodec_find_decoder_by_name(name) : nullptr;
    if (!codec)
        return false;
    m_ctx = avcodec_alloc_context3(codec);
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!m_ctx || !m_packet || !m_frame) {
        closeDecoder();
        return false;
    }
    // Frame threading would hold pictures back by some messages, so one thread is used.
    m_ctx->thread_count = 1;
    if (!setExtradata(m_ctx, extradata) || avcodec_open2(m_ctx, codec, nullptr) < 0) {
        closeDecoder();
        return false;
    }
    m_open = codecId;
    m_extradata = extradata;
    return true;
}

QImage FlvVideoDecoder::decode(const QByteArray& payload, qint64 timestampMs) {
    if (payload.isEmpty())
        return QImage();
    // 0x17 splits into frame type 1, a key frame, and codec 7, H.264.
    const auto first = quint8(payload.at(0));
    const quint8 frameType = first >> 4;
    const quint8 codecId = first & 0x0f;
    m_codec = codecId;
    if (frameType == FlvInfoFrame)
        return QImage();
    if (!videoDecoderName(codecId)) {
        ++m_dropped;
        return QImage();
    }

    QByteArray data;
    // Carries the stored configuration over, so that H.264 data does not look like a change and
    // reopen the decoder. After a close m_open is 0 and the old bytes are not used.
    QByteArray extradata = m_open == codecId ? m_extradata : QByteArray();
    switch (codecId) {
    case FlvVp6:
    case FlvVp6Alpha:
        // The size adjustment byte (crop) goes to the decoder as its extradata; VP6 with alpha
        // keeps its alpha offset at the start of the data.
        if (payload.size() < 3) {
            ++m_dropped;
            return QImage();
        }
        // A changed adjustment byte differs from the stored extradata, so openFor() starts a fresh
        // decoder.
        extradata = payload.mid(1, 1);
        data = payload.mid(2);
        break;
    case FlvAvc: {
        if (payload.size() < 5) {
            ++m_dropped;
            return QImage();
        }
        const auto packetType = quint8(payload.at(1));
        if (packetType == 0) {
            // Sequence header: the decoder configuration for the NAL units that follow.
            if (!openFor(codecId, payload.mid(5)))
                ++m_dropped;
            return QImage();
        }
        // Other packet types, such as end of sequence, carry no picture and do not count as
        // dropped.
        if (packetType != 1)
            return QImage();
        if (m_open != FlvAvc) {
            ++m_dropped; // NAL units before any sequence header
            return QImage();
        }
        // Skips the tag byte, the packet type and the three-byte composition time.
        data = payload.mid(5);
        break;
    }
    default:
        data = payload.mid(1);
        break;
    }
    if (data.isEmpty() || !openFor(codecId, extradata)) {
        ++m_dropped;
        return QImage();
    }
    // av_new_packet also allocates the zeroed padding that libav's bit readers may run into past
    // the data.
    if (av_new_packet(m_packet, int(data.size())) < 0) {
        ++m_dropped;
        return QImage();
    }
    memcpy(m_packet->data, data.constData(), data.size());
    m_packet->pts = timestampMs;
    m_packet->dts = timestampMs;
    if (frameType == FlvKeyFrame)
        m_packet->flags |= AV_PKT_FLAG_KEY;
    const int sent = avcodec_send_packet(m_ctx, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0) {
        ++m_dropped;
        return QImage();
    }
    QImage picture;
    // Reads until the decoder has nothing more, so it can take the next packet. If several frames
    // come out, the last undamaged one is returned.
    while (avcodec_receive_frame(m_ctx, m_frame) == 0) {
        if (!(m_frame->flags & AV_FRAME_FLAG_CORRUPT) && m_frame->decode_error_flags == 0)
            picture = m_convert->toImage(m_frame);
        av_frame_unref(m_frame);
    }
    return picture;
}

} // namespace ozlet::codec
