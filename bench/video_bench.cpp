// The published video's cost: 600 synthetic camera pictures cut to 288 by 420, turned for the
// front camera, FLV1-encoded at quality 80 and decoded back into pictures, as a call does for
// each picture. The peer is ffmpeg's libavcodec in the same program, in turn: the same turned
// pictures (turned before it is timed) converted, FLV1-encoded with the same quantiser and key
// pictures, decoded and converted back.
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "bench_report.h"
#include "codec/video_decoder.h"
#include "codec/video_encoder.h"
#include "codec/video_frames.h"

using namespace ozlet::codec;

namespace {

// At FrameMs of 50 the 600 pictures span 30 seconds of stream time, and the last one carries time
// 599 * 50 = 29950.
constexpr int Frames = 600;
constexpr int Runs = 11;
constexpr int FrameMs = 50;

// The bars move with i, so successive pictures differ and the encoders have motion to code. The
// wraps keep both bars inside the picture: the white one reaches at most x 247 + 40 = 287 of 288,
// the red one y 379 + 40 = 419 of 420. Picture 36, for example, has the white bar at 252 % 248 =
// 4.
QImage picture(int i) {
    QImage image(288, 420, QImage::Format_RGB32);
    image.fill(QColor(60 + i % 120, 90, 140));
    QPainter p(&image);
    p.fillRect(QRect((i * 7) % 248, 100, 40, 220), Qt::white);
    p.fillRect(QRect(44, (i * 5) % 380, 200, 40), Qt::red);
    return image;
}

// Ours; the key pictures and the bytes it made.
int ours(const QList<QImage>& camera, QList<bool>& keys, qint64& bytes) {
    FlvVideoEncoder encoder;
    FlvVideoDecoder decoder;
    // The size is that of the turned picture, so width and height are swapped against the camera's
    // 288 by 420. The 20 agrees with FrameMs: 1000 / 50.
    if (!encoder.open(420, 288, 20, quantiserForQuality(80)))
        return -1;
    // The caller passes the same list and counter on each run, so both start over here; otherwise
    // keys would grow by 600 entries a run.
    keys.clear();
    bytes = 0;
    int shown = 0;
    for (int i = 0; i < Frames; ++i) {
        const QImage out = publishedFrame(camera[i], 288, 420, QStringLiteral("FRONT"));
        const QByteArray coded = encoder.encode(out, i * FrameMs);
        // In an FLV video tag the high four bits of the first byte are the frame type: 0x12 gives
        // 1, a key picture, and 0x22 gives 2, an inter picture. The empty check has to come first,
        // because an empty result has no byte 0; it is recorded as no key picture.
        keys << (!coded.isEmpty() && (quint8(coded[0]) >> 4) == FlvKeyFrame);
        bytes += coded.size();
        if (!decoder.decode(coded, i * FrameMs).isNull())
            ++shown;
    }
    return shown;
}

// Returns the number of pictures decoded, or -1 when either codec does not open. Both lists must
// hold at least Frames entries, and the turned pictures must be 420 by 288 in RGB32, since their
// rows are read directly.
int peer(const QList<QImage>& turned, const QList<bool>& keys, qint64& bytes) {
    const int w = 420;
    const int h = 288;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_FLV1);
    const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_FLV1);
    AVCodecContext* enc = avcodec_alloc_context3(encoder);
    AVCodecContext* dec = avcodec_alloc_context3(decoder);
    enc->width = w;
    enc->height = h;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    // Ticks of a millisecond let pts use the same i * FrameMs as our path.
    enc->time_base = AVRational{1, 1000};
    enc->framerate = AVRational{20, 1};
    // The interval is as long as the whole clip, so the encoder adds no periodic key pictures of
    // its own between those forced from keys.
    enc->gop_size = 600;
    enc->max_b_frames = 0;
    // One thread and no B pictures keep the encoder from holding pictures back. The loop relies on
    // that, as it does not drain the codecs after the last picture.
    enc->thread_count = 1;
    enc->flags |= AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag the encoder works at a fixed quantiser instead of a bit rate. Quality
    // is given in lambda units, 118 to a quantiser step, so a quantiser of 5 would become 590.
    const int quality = FF_QP2LAMBDA * quantiserForQuality(80);
    enc->global_quality = quality;
    dec->thread_count = 1;
    int shown = -1;
    bytes = 0;
    if (avcodec_open2(enc, encoder, nullptr) == 0 && avcodec_open2(dec, decoder, nullptr) == 0) {
        shown = 0;
        AVFrame* in = av_frame_alloc();
        AVFrame* out = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        in->format = AV_PIX_FMT_YUV420P;
        in->width = w;
        in->height = h;
        av_frame_get_buffer(in, 0);
        SwsContext* toYuv = sws_getContext(w, h, AV_PIX_FMT_RGB32, w, h, AV_PIX_FMT_YUV420P,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr);
        SwsContext* toRgb = sws_getContext(w, h, AV_PIX_FMT_YUV420P, w, h, AV_PIX_FMT_RGB32,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr);
        for (int i = 0; i < Frames; ++i) {
            // The encoder may still hold a reference to the buffer of the previous picture; this
            // gives the frame a buffer of its own before it is overwritten.
            av_frame_make_writable(in);
            const uint8_t* src[4] = {turned[i].constBits(), nullptr, nullptr, nullptr};
            const int srcStride[4] = {int(turned[i].bytesPerLine()), 0, 0, 0};
            sws_scale(toYuv, src, srcStride, 0, h, in->data, in->linesize);
            in->pts = i * FrameMs;
            in->quality = quality;
            // A key picture is forced just where our encoder made one; elsewhere the type is left
            // to the encoder.
            in->pict_type = keys[i] ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
            avcodec_send_frame(enc, in);
            while (avcodec_receive_packet(enc, packet) == 0) {
                // The extra byte stands for the FLV tag byte, which our coded pictures include and
                // a bare libavcodec packet lacks, so the two totals compare like with like.
                bytes += packet->size + 1;
                avcodec_send_packet(dec, packet);
                av_packet_unref(packet);
                while (avcodec_receive_frame(dec, out) == 0) {
                    QImage image(w, h, QImage::Format_RGB32);
                    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
                    const int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
                    sws_scale(toRgb, out->data, out->linesize, 0, h, dst, dstStride);
                    ++shown;
                    av_frame_unref(out);
                }
            }
        }
        sws_freeContext(toRgb);
        sws_freeContext(toYuv);
        av_packet_free(&packet);
        av_frame_free(&out);
        av_frame_free(&in);
    }
    avcodec_free_context(&enc);
    avcodec_free_context(&dec);
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QList<QImage> camera, turned;
    for (int i = 0; i < Frames; ++i) {
        camera << picture(i);
        turned << publishedFrame(camera.last(), 288, 420, QStringLiteral("FRONT"))
                      .convertToFormat(QImage::Format_RGB32);
    }
    QList<bool> keys;
    qint64 ourBytes = 0;
    qint64 peerBytes = 0;
    // This run comes before the comparison because peer() indexes keys, which are empty until
    // ours() has filled them.
    if (ours(camera, keys, ourBytes) != Frames) {
        std::fprintf(stderr, "video bench: our path lost pictures\n");
        return 1;
    }
    int ourShown = 0;
    int peerShown = 0;
    // Each lambda overwrites its counters, so the check and the byte figures below are those of
    // the last run.
    const auto [a, b] = benchreport::alternate(
        Runs, [&] { ourShown = ours(camera, keys, ourBytes); },
        [&] { peerShown = peer(turned, keys, peerBytes); });
    if (ourShown != Frames || peerShown != Frames) {
        std::fprintf(stderr, "video bench: decoded %d and %d of %d pictures\n", ourShown, peerShown,
                     Frames);
        return 1;
    }
    std::printf("flv1 420x288, 600 pictures: ours %lld bytes a picture, ffmpeg %lld\n",
                static_cast<long long>(ourBytes / Frames),
                static_cast<long long>(peerBytes / Frames));
    benchreport::compare("FLV1 publish path (turn, encode, decode) of 600 pictures vs ffmpeg", a, b,
                         1.0);
    return benchreport::exitCode();
}
