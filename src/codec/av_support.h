#pragma once

#include <QByteArray>
#include <QImage>

struct AVCodecContext;
struct AVFrame;
struct SwsContext;

namespace ozlet::codec {

// libav writes nothing anywhere: stream URLs carry credentials, and its log would show them.
// Safe to call from any thread, any number of times.
void silenceLibav();

// Gives a codec context, before it opens, its own padded copy of the stream's codec set-up
// bytes; none for empty ones. False when the copy could not be made.
bool setExtradata(AVCodecContext* ctx, const QByteArray& extradata);

// Turns decoded pictures of any pixel format into QImages (RGB32, or ARGB32 when the picture
// has an alpha plane), reusing its scaler while the format stays.
class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    QImage toImage(const AVFrame* frame);

private:
    SwsContext* m_sws = nullptr;
};

} // namespace ozlet::codec
