#pragma once

#include <QImage>

struct AVFrame;
struct SwsContext;

namespace ozlet::codec {

// libav writes nothing anywhere: stream URLs carry credentials, and its log would show them.
// Safe to call from any thread, any number of times.
void silenceLibav();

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
