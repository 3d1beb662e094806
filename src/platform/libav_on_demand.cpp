// The app's own entry points for the libav functions the codecs call. The app does not link
// libav: its libraries and their many dependencies would be loaded and relocated at every start
// before the window shows. Each function here loads its library on its first call and hands
// over to the real one. Built into the app only; the core library and the tests link libav.
#include <QtGlobal>

#include "platform/on_demand.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libswscale/swscale.h>
}

namespace {

// The libraries of the major versions the headers describe.
void* codecLibrary() {
    static void* const handle =
        ozlet::ondemand::open("libavcodec.so." QT_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
    return handle;
}

void* utilLibrary() {
    static void* const handle =
        ozlet::ondemand::open("libavutil.so." QT_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
    return handle;
}

void* scaleLibrary() {
    static void* const handle =
        ozlet::ondemand::open("libswscale.so." QT_STRINGIFY(LIBSWSCALE_VERSION_MAJOR));
    return handle;
}

} // namespace

#define OZLET_LIBAV(lib, ret, name, params, args)                                                  \
    OZLET_ON_DEMAND(lib##Library(), ret, name, params, args)

OZLET_LIBAV(codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (fn, codec))
OZLET_LIBAV(codec, const AVCodec*, avcodec_find_decoder_by_name, (const char* name), (fn, name))
OZLET_LIBAV(codec, const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (fn, id))
OZLET_LIBAV(codec, void, avcodec_free_context, (AVCodecContext * *ctx), (fn, ctx))
OZLET_LIBAV(codec, int, avcodec_open2,
            (AVCodecContext * ctx, const AVCodec* codec, AVDictionary** options),
            (fn, ctx, codec, options))
OZLET_LIBAV(codec, int, avcodec_receive_frame, (AVCodecContext * ctx, AVFrame* frame),
            (fn, ctx, frame))
OZLET_LIBAV(codec, int, avcodec_receive_packet, (AVCodecContext * ctx, AVPacket* packet),
            (fn, ctx, packet))
OZLET_LIBAV(codec, int, avcodec_send_frame, (AVCodecContext * ctx, const AVFrame* frame),
            (fn, ctx, frame))
OZLET_LIBAV(codec, int, avcodec_send_packet, (AVCodecContext * ctx, const AVPacket* packet),
            (fn, ctx, packet))
OZLET_LIBAV(codec, int, av_new_packet, (AVPacket * packet, int size), (fn, packet, size))
OZLET_LIBAV(codec, AVPacket*, av_packet_alloc, (void), (fn))
OZLET_LIBAV(codec, void, av_packet_free, (AVPacket * *packet), (fn, packet))
OZLET_LIBAV(codec, void, av_packet_unref, (AVPacket * packet), (fn, packet))

OZLET_LIBAV(util, void, av_channel_layout_default, (AVChannelLayout * layout, int channels),
            (fn, layout, channels))
OZLET_LIBAV(util, AVFrame*, av_frame_alloc, (void), (fn))
OZLET_LIBAV(util, void, av_frame_free, (AVFrame * *frame), (fn, frame))
OZLET_LIBAV(util, int, av_frame_get_buffer, (AVFrame * frame, int align), (fn, frame, align))
OZLET_LIBAV(util, int, av_frame_make_writable, (AVFrame * frame), (fn, frame))
OZLET_LIBAV(util, void, av_frame_unref, (AVFrame * frame), (fn, frame))
OZLET_LIBAV(util, enum AVSampleFormat, av_get_packed_sample_fmt, (enum AVSampleFormat format),
            (fn, format))
OZLET_LIBAV(util, void, av_log_set_callback, (void (*callback)(void*, int, const char*, va_list)),
            (fn, callback))
OZLET_LIBAV(util, void, av_log_set_level, (int level), (fn, level))
OZLET_LIBAV(util, void*, av_malloc, (size_t size), (fn, size))
OZLET_LIBAV(util, void*, av_mallocz, (size_t size), (fn, size))
OZLET_LIBAV(util, void, av_free, (void* ptr), (fn, ptr))
OZLET_LIBAV(util, const AVPixFmtDescriptor*, av_pix_fmt_desc_get, (enum AVPixelFormat format),
            (fn, format))
OZLET_LIBAV(util, int, av_sample_fmt_is_planar, (enum AVSampleFormat format), (fn, format))

OZLET_LIBAV(scale, void, sws_freeContext, (struct SwsContext * context), (fn, context))
OZLET_LIBAV(scale, struct SwsContext*, sws_getCachedContext,
            (struct SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat,
             int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter,
             SwsFilter* dstFilter, const double* param),
            (fn, context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter,
             param))
OZLET_LIBAV(scale, int, sws_scale,
            (struct SwsContext * context, const uint8_t* const srcSlice[], const int srcStride[],
             int srcSliceY, int srcSliceH, uint8_t* const dst[], const int dstStride[]),
            (fn, context, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))
