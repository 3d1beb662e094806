// The app's own entry points for the libav functions the codecs call. The app does not link
// libav: its libraries and their many dependencies would be loaded and relocated at every start
// before the window shows. Each function here loads its library on its first call and hands
// over to the real one. Built into the app only; the core library and the tests link libav.
#include <dlfcn.h>

#include <cstdio>
#include <type_traits>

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

// Two steps are needed because # does not expand its argument: used directly it would put the
// words LIBAVCODEC_VERSION_MAJOR into the file name, while the extra call expands them to the
// number first.
#define OZLET_STRINGIFY2(x) #x
#define OZLET_STRINGIFY(x) OZLET_STRINGIFY2(x)

// The libraries of the major versions the headers describe.
enum class Lib { Codec, Util, Scale };

// The first request opens all three libraries, whichever one is asked for. Initialisation of local
// statics is thread-safe and happens once, so a library that failed to open stays null until the
// app restarts. The handles are not closed, which keeps the function pointers taken from them
// valid.
void* library(Lib lib) {
    // RTLD_NOW binds every function at load, so a library with an unresolved one fails here and
    // not in the middle of a decode. RTLD_LOCAL keeps its names out of the symbol search of
    // libraries loaded later.
    static void* const codec =
        dlopen("libavcodec.so." OZLET_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    static void* const util =
        dlopen("libavutil.so." OZLET_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    static void* const scale =
        dlopen("libswscale.so." OZLET_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    switch (lib) {
    case Lib::Codec:
        return codec;
    case Lib::Util:
        return util;
    case Lib::Scale:
        return scale;
    }
    return nullptr;
}

void* resolve(Lib lib, const char* name) {
    void* handle = library(lib);
    // A null handle must not reach dlsym: glibc takes it as RTLD_DEFAULT and searches the whole
    // program, where it could find the entry point of the same name defined below, which would
    // then call itself.
    void* fn = handle != nullptr ? dlsym(handle, name) : nullptr;
    if (fn == nullptr)
        std::fprintf(stderr, "ozlet: %s is not available: %s\n", name, dlerror());
    return fn;
}

// Calls the real function; without the library, finders and allocators give null and the
// codecs report that they could not open.
template <class Fn, class... Args> auto callReal(Fn fn, Args... args) {
    using R = std::invoke_result_t<Fn, Args...>;
    // A pointer result becomes null and a number becomes 0. libav counts 0 as success for many of
    // its int functions, so callers have to recognise a failed load by the null from a finder or
    // allocator, not by a later return code.
    if (fn == nullptr) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    } else {
        return fn(args...);
    }
}

} // namespace

// Defines one entry point under libav's own name. The bracketed params serve both as its parameter
// list and in the pointer type; the bracketed args are the argument list for callReal, so they
// must begin with fn. For av_free this gives a function taking void* ptr, which looks up "av_free"
// in the Util library and runs callReal(fn, ptr). The static keeps the lookup's result, null
// included, so each function is resolved once. The libav headers declare the same C names, so a
// signature that conflicts with theirs does not compile.
#define OZLET_LIBAV(lib, ret, name, params, args)                                                  \
    extern "C" ret name params {                                                                   \
        using Fn = ret(*) params;                                                                  \
        static const Fn fn = reinterpret_cast<Fn>(resolve(Lib::lib, #name));                       \
        return callReal args;                                                                      \
    }

// A libav function newly called by the codecs needs an entry here, or the app will not link. It
// goes under the library that exports it, not the one its name suggests: the av_packet functions
// and av_new_packet are in libavcodec despite their plain av prefix. Functions without parameters
// take (void) and pass just (fn).
OZLET_LIBAV(Codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (fn, codec))
OZLET_LIBAV(Codec, const AVCodec*, avcodec_find_decoder_by_name, (const char* name), (fn, name))
OZLET_LIBAV(Codec, const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (fn, id))
OZLET_LIBAV(Codec, void, avcodec_free_context, (AVCodecContext * *ctx), (fn, ctx))
OZLET_LIBAV(Codec, int, avcodec_open2,
            (AVCodecContext * ctx, const AVCodec* codec, AVDictionary** options),
            (fn, ctx, codec, options))
OZLET_LIBAV(Codec, int, avcodec_receive_frame, (AVCodecContext * ctx, AVFrame* frame),
            (fn, ctx, frame))
OZLET_LIBAV(Codec, int, avcodec_receive_packet, (AVCodecContext * ctx, AVPacket* packet),
            (fn, ctx, packet))
OZLET_LIBAV(Codec, int, avcodec_send_frame, (AVCodecContext * ctx, const AVFrame* frame),
            (fn, ctx, frame))
OZLET_LIBAV(Codec, int, avcodec_send_packet, (AVCodecContext * ctx, const AVPacket* packet),
            (fn, ctx, packet))
OZLET_LIBAV(Codec, int, av_new_packet, (AVPacket * packet, int size), (fn, packet, size))
OZLET_LIBAV(Codec, AVPacket*, av_packet_alloc, (void), (fn))
OZLET_LIBAV(Codec, void, av_packet_free, (AVPacket * *packet), (fn, packet))
OZLET_LIBAV(Codec, void, av_packet_unref, (AVPacket * packet), (fn, packet))

OZLET_LIBAV(Util, void, av_channel_layout_default, (AVChannelLayout * layout, int channels),
            (fn, layout, channels))
OZLET_LIBAV(Util, AVFrame*, av_frame_alloc, (void), (fn))
OZLET_LIBAV(Util, void, av_frame_free, (AVFrame * *frame), (fn, frame))
OZLET_LIBAV(Util, int, av_frame_get_buffer, (AVFrame * frame, int align), (fn, frame, align))
OZLET_LIBAV(Util, int, av_frame_make_writable, (AVFrame * frame), (fn, frame))
OZLET_LIBAV(Util, void, av_frame_unref, (AVFrame * frame), (fn, frame))
OZLET_LIBAV(Util, enum AVSampleFormat, av_get_packed_sample_fmt, (enum AVSampleFormat format),
            (fn, format))
OZLET_LIBAV(Util, void, av_log_set_callback, (void (*callback)(void*, int, const char*, va_list)),
            (fn, callback))
OZLET_LIBAV(Util, void, av_log_set_level, (int level), (fn, level))
OZLET_LIBAV(Util, void*, av_malloc, (size_t size), (fn, size))
OZLET_LIBAV(Util, void*, av_mallocz, (size_t size), (fn, size))
OZLET_LIBAV(Util, void, av_free, (void* ptr), (fn, ptr))
OZLET_LIBAV(Util, const AVPixFmtDescriptor*, av_pix_fmt_desc_get, (enum AVPixelFormat format),
            (fn, format))
OZLET_LIBAV(Util, int, av_sample_fmt_is_planar, (enum AVSampleFormat format), (fn, format))

OZLET_LIBAV(Scale, void, sws_freeContext, (struct SwsContext * context), (fn, context))
OZLET_LIBAV(Scale, struct SwsContext*, sws_getCachedContext,
            (struct SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat,
             int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter,
             SwsFilter* dstFilter, const double* param),
            (fn, context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter,
             param))
OZLET_LIBAV(Scale, int, sws_scale,
            (struct SwsContext * context, const uint8_t* const srcSlice[], const int srcStride[],
             int srcSliceY, int srcSliceH, uint8_t* const dst[], const int dstStride[]),
            (fn, context, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))
