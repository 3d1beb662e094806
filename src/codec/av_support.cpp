#include "codec/av_support.h"

#include <cstring>
#include <limits>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace ozlet::codec {

namespace {
void dropLog(void*, int, const char*, va_list) {}
} // namespace

bool setExtradata(AVCodecContext* ctx, const QByteArray& extradata) {
    if (extradata.isEmpty())
        return true;
    ctx->extradata =
        static_cast<uint8_t*>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!ctx->extradata)
        return false;
    memcpy(ctx->extradata, extradata.constData(), extradata.size());
    ctx->extradata_size = int(extradata.size());
    return true;
}

void silenceLibav() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_QUIET);
        av_log_set_callback(dropLog);
    });
}

PictureConverter::~PictureConverter() {
    sws_freeContext(m_sws);
}

namespace {
// libswscale's vector paths write whole groups of pixels, past the end of a narrow line; its
// destination wants lines on a 64-byte boundary and room behind the last one.
constexpr int ScaleAlign = 64;

void freeScaled(void* data) {
    av_free(data);
}
} // namespace

QImage PictureConverter::toImage(const AVFrame* frame) {
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return QImage();
    const auto format = AVPixelFormat(frame->format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc)
        return QImage();
    const bool alpha = (desc->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
    const qint64 stride = (qint64(frame->width) * 4 + ScaleAlign - 1) / ScaleAlign * ScaleAlign;
    const qint64 bytes = stride * frame->height + ScaleAlign;
    if (stride > std::numeric_limits<int>::max() || bytes > std::numeric_limits<int>::max())
        return QImage();
    m_sws = sws_getCachedContext(m_sws, frame->width, frame->height, format, frame->width,
                                 frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                 nullptr);
    if (!m_sws)
        return QImage();
    auto* buffer = static_cast<uint8_t*>(av_malloc(size_t(bytes)));
    if (!buffer)
        return QImage();
    uint8_t* dst[4] = {buffer, nullptr, nullptr, nullptr};
    int dstStride[4] = {int(stride), 0, 0, 0};
    if (sws_scale(m_sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride) <= 0) {
        av_free(buffer);
        return QImage();
    }
    // The picture keeps the scaler's buffer and frees it with its last copy.
    QImage image(buffer, frame->width, frame->height, qsizetype(stride),
                 alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, freeScaled, buffer);
    if (image.isNull()) {
        av_free(buffer);
        return QImage();
    }
    if (!alpha) {
        // Opaque pictures: the scaler leaves the alpha byte as it likes.
        // The sizes read once, not once a pixel.
        const int width = image.width();
        const int height = image.height();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(buffer + stride * y);
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
    }
    return image;
}

} // namespace ozlet::codec
