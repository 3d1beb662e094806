/*
 * Turns one FLV audio message at a time into interleaved 16-bit samples. decode() reads the header
 * byte, converts linear PCM itself and sends other playable formats through a libav decoder that
 * openFor() keeps open while format, rate, channels and extradata stay the same. Decoded frames
 * are converted by sampleAt() and added to the block by appendFrame(). AAC needs its configuration
 * message first, since raw frames reuse the parameters stored then.
 */
#include "codec/audio_decoder.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "codec/av_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

namespace ozlet::codec {

const char* audioDecoderName(quint8 soundFormat) {
    switch (soundFormat) {
    case FlvPcmNative:
    case FlvPcmLittle:
        return "pcm";
    case FlvMp3:
    case FlvMp38k:
        return "mp3float";
    case FlvNelly16k:
    case FlvNelly8k:
    case FlvNelly:
        return "nellymoser";
    case FlvAac:
        return "aac";
    case FlvSpeex:
        return "libspeex";
    default:
        return nullptr;
    }
}

FlvAudioDecoder::FlvAudioDecoder() {
    silenceLibav();
}

FlvAudioDecoder::~FlvAudioDecoder() {
    closeDecoder();
}

// Also clears a half-made decoder, as the libav free calls accept null pointers and reset them.
// 0xff can't equal a 4-bit format, so decode() takes no AAC frames until a decoder opens again.
void FlvAudioDecoder::closeDecoder() {
    avcodec_free_context(&m_ctx);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    m_format = 0xff;
}

bool FlvAudioDecoder::openFor(quint8 format, int rate, int channels, const QByteArray& extradata) {
    // The open decoder is kept because codecs carry state from one message to the next.
    if (m_ctx && m_format == format && m_rate == rate && m_channels == channels &&
        m_extradata == extradata)
        return true;
    closeDecoder();
    const AVCodec* codec = avcodec_find_decoder_by_name(audioDecoderName(format));
    if (!codec)
        return false;
    m_ctx = avcodec_alloc_context3(codec);
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!m_ctx || !m_packet || !m_frame) {
        closeDecoder();
        return false;
    }
    m_ctx->sample_rate = rate;
    av_channel_layout_default(&m_ctx->ch_layout, channels);
    if (!setExtradata(m_ctx, extradata) || avcodec_open2(m_ctx, codec, nullptr) < 0) {
        closeDecoder();
        return false;
    }
    m_format = format;
    m_rate = rate;
    m_channels = channels;
    m_extradata = extradata;
    return true;
}

namespace {

qint16 clip16(double v) {
    // 1.0 gives 32767, and 1.5, which would be 49151, is held at 32767 instead of wrapping.
    return qint16(std::clamp(std::lround(v * 32767.0), -32768L, 32767L));
}

qint16 sampleAt(const AVFrame* f, AVSampleFormat fmt, int ch, int i, int channels) {
    const bool planar = av_sample_fmt_is_planar(fmt) != 0;
    const int plane = planar ? ch : 0;
    // Planar frames have one plane per channel; packed ones mix them, so sample 3 of stereo
    // channel 1 is at 3 * 2 + 1 = 7.
    const int index = planar ? i : i * channels + ch;
    const uint8_t* d = f->extended_data[plane];
    switch (av_get_packed_sample_fmt(fmt)) {
    case AV_SAMPLE_FMT_U8:
        // Unsigned 8-bit sound is centred on 128: 128 becomes 0, 255 becomes 32512 and 0 becomes
        // -32768.
        return qint16((int(d[index]) - 128) << 8);
    case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const qint16*>(d)[index];
    case AV_SAMPLE_FMT_S32:
        return qint16(reinterpret_cast<const qint32*>(d)[index] >> 16);
    case AV_SAMPLE_FMT_FLT:
        return clip16(reinterpret_cast<const float*>(d)[index]);
    case AV_SAMPLE_FMT_DBL:
        return clip16(reinterpret_cast<const double*>(d)[index]);
    default:
        return 0;
    }
}

} // namespace

void FlvAudioDecoder::appendFrame(PcmBlock& out) {
    // What the decoder reports wins over the parameters it was opened with; the 44100 and stereo
    // given for AAC are only a start.
    const int channels = m_frame->ch_layout.nb_channels > 0 ? m_frame->ch_layout.nb_channels : 1;
    const int rate = m_frame->sample_rate > 0 ? m_frame->sample_rate : m_rate;
    if (!out.isEmpty() && (out.rate != rate || out.channels != channels))
        return; // a block holds one kind of sound
    out.rate = rate;
    out.channels = channels;
    const auto fmt = AVSampleFormat(m_frame->format);
    const int n = m_frame->nb_samples;
    const qsizetype at = out.samples.size();
    out.samples.resize(at + qsizetype(n) * channels * 2);
    // Taken after the resize, which may move the buffer. 1024 stereo samples add 1024 * 2 * 2 =
    // 4096 bytes.
    auto* dst = reinterpret_cast<qint16*>(out.samples.data() + at);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            *dst++ = sampleAt(m_frame, fmt, c, i, channels);
}

PcmBlock FlvAudioDecoder::decode(const QByteArray& payload) {
    PcmBlock out;
    if (payload.isEmpty())
        return out;
    const auto first = quint8(payload.at(0));
    // 0x2F, for example, is format 2 (MP3), rate index 3 (44100), 16-bit and stereo. Some formats
    // below replace the rate or channels.
    const quint8 format = first >> 4;
    static const int rates[] = {5512, 11025, 22050, 44100};
    int rate = rates[(first >> 2) & 3];
    const bool sixteenBits = (first & 0x02) != 0;
    int channels = (first & 0x01) ? 2 : 1;
    QByteArray data = payload.mid(1);
    QByteArray extradata;
    switch (format) {
    case FlvPcmNative:
    case FlvPcmLittle: {
        // Linear PCM needs no decoder: 8-bit unsigned or 16-bit little-endian.
        out.rate = rate;
        out.channels = channels;
        if (sixteenBits) {
            // An odd last byte is left out: 5 bytes give 2 samples.
            const qsizetype n = data.size() / 2;
            out.samples.resize(n * 2);
            for (qsizetype i = 0; i < n; ++i)
                qToUnaligned(qFromLittleEndian<qint16>(data.constData() + 2 * i),
                             out.samples.data() + 2 * i);
        } else {
            out.samples.resize(data.size() * 2);
            auto* dst = reinterpret_cast<qint16*>(out.samples.data());
            for (qsizetype i = 0; i < data.size(); ++i)
                dst[i] = qint16((int(quint8(data.at(i))) - 128) << 8);
        }
        return out;
    }
    case FlvNelly16k:
        rate = 16000;
        channels = 1;
        break;
    case FlvNelly8k:
        rate = 8000;
        channels = 1;
        break;
    case FlvSpeex:
        rate = 16000;
        channels = 1;
        break;
    case FlvMp38k:
        rate = 8000;
        break;
    case FlvAac: {
        if (data.isEmpty()) {
            ++m_dropped;
            return out;
        }
        const auto packetType = quint8(data.at(0));
        data = data.mid(1);
        if (packetType == 0) {
            // The AudioSpecificConfig for the raw frames that follow.
            if (!openFor(format, 44100, 2, data))
                ++m_dropped;
            return out;
        }
        // Either no configuration has opened a decoder, or another format has replaced it since.
        if (m_format != FlvAac) {
            ++m_dropped;
            return out;
        }
        rate = m_rate;
        channels = m_channels;
        // Passing the stored values back makes openFor() find its decoder unchanged; empty
        // extradata would reopen it without the configuration.
        extradata = m_extradata;
        break;
    }
    default:
        break;
    }
    // The name check comes first because openFor() looks the decoder up by that name.
    if (!audioDecoderName(format) || data.isEmpty() ||
        !openFor(format, rate, channels, extradata)) {
        ++m_dropped;
        return out;
    }
    if (av_new_packet(m_packet, int(data.size())) < 0) {
        ++m_dropped;
        return out;
    }
    memcpy(m_packet->data, data.constData(), data.size());
    const int sent = avcodec_send_packet(m_ctx, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0) {
        ++m_dropped;
        return out;
    }
    while (true) {
        const int got = avcodec_receive_frame(m_ctx, m_frame);
        // One message may give no frame or several. EAGAIN only means the decoder wants more
        // input, so it isn't counted as a drop.
        if (got != 0) {
            if (got != AVERROR(EAGAIN) && got != AVERROR_EOF)
                ++m_dropped;
            break;
        }
        appendFrame(out);
        av_frame_unref(m_frame);
    }
    return out;
}

} // namespace ozlet::codec
