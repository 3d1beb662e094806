#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace ozlet::codec {

// The upright portrait picture of a capture mode: the mode's smaller side as width, so a
// 288 by 420 mode and a 640 by 480 camera give 288 by 420 and 480 by 640.
QSize portraitSize(int modeWidth, int modeHeight);

// Cuts the camera picture to the aspect of size around its centre and scales it to size.
QImage portraitCrop(const QImage& camera, QSize size);

// Turns an upright picture the way a phone camera delivers it: a quarter turn clockwise for
// "FRONT", counter-clockwise for "BACK" (any case); any other side leaves it upright.
QImage turnForCamera(const QImage& upright, const QString& side);

// The picture that goes out for one camera frame: the crop, then the turn; landscape.
QImage publishedFrame(const QImage& camera, int modeWidth, int modeHeight, const QString& side);

// The fixed quantiser of the encoder for a picture quality of 0 to 100: 1 (finest) to 31.
int quantiserForQuality(int quality);

} // namespace ozlet::codec
