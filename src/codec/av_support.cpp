#include "codec/av_support.h"

#include <cstring>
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

QImage PictureConverter::toImage(const AVFrame* frame) {
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return QImage();
    const auto format = AVPixelFormat(frame->format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc)
        return QImage();
    const bool alpha = (desc->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
    QImage image(frame->width, frame->height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    m_sws = sws_getCachedContext(m_sws, frame->width, frame->height, format, frame->width,
                                 frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                 nullptr);
    if (!m_sws)
        return QImage();
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(m_sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride) <= 0)
        return QImage();
    if (!alpha) {
        // Opaque pictures: the scaler leaves the alpha byte as it likes.
        const int width = image.width();
        const int height = image.height();
        const qsizetype stride = image.bytesPerLine();
        uchar* bits = image.bits();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
    }
    return image;
}

} // namespace ozlet::codec
