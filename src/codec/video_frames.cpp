/*
 * Shapes camera pictures for sending: publishedFrame() works out the upright size, crops and
 * scales to it, then turns the result. The quality conversion stands apart.
 */
#include "codec/video_frames.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace ozlet::codec {

QSize portraitSize(int modeWidth, int modeHeight) {
    return QSize(std::min(modeWidth, modeHeight), std::max(modeWidth, modeHeight));
}

QImage portraitCrop(const QImage& camera, QSize size) {
    if (camera.isNull() || size.isEmpty())
        return QImage();
    const double want = double(size.width()) / size.height();
    QRect cut = camera.rect();
    // Wider than wanted: the sides go. For 288 by 420 from a 640 by 480 camera, the cut is 329
    // wide and starts at x = 155.
    if (double(camera.width()) / camera.height() > want) {
        const int w = std::max(1, int(std::lround(camera.height() * want)));
        cut = QRect((camera.width() - w) / 2, 0, w, camera.height());
    } else {
        // Too tall or already right: full width stays. The minimum of 1 keeps extreme shapes from
        // giving an empty cut.
        const int h = std::max(1, int(std::lround(camera.width() / want)));
        cut = QRect(0, (camera.height() - h) / 2, camera.width(), h);
    }
    // A picture of the right shape and size is used as it is, without a copy.
    const QImage part = cut == camera.rect() ? camera : camera.copy(cut);
    return part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage turnForCamera(const QImage& upright, const QString& side) {
    int angle = 0;
    if (side.compare(QLatin1String("FRONT"), Qt::CaseInsensitive) == 0)
        angle = 90;
    else if (side.compare(QLatin1String("BACK"), Qt::CaseInsensitive) == 0)
        angle = -90;
    if (angle == 0)
        return upright;
    return upright.transformed(QTransform().rotate(angle));
}

QImage publishedFrame(const QImage& camera, int modeWidth, int modeHeight, const QString& side) {
    // The crop works on the upright size, so the turn comes last: 288 by 420 leaves as 420 by 288.
    return turnForCamera(portraitCrop(camera, portraitSize(modeWidth, modeHeight)), side);
}

int quantiserForQuality(int quality) {
    const int q = std::clamp(quality, 0, 100);
    // Quality 0 gives 31, 50 gives 16 and 100 gives 1.
    return std::clamp(31 - int(std::lround(q * 0.3)), 1, 31);
}

} // namespace ozlet::codec
