/*
 * Turns artwork paths into images at an exact pixel size and paints them. drawSkin() works out the
 * device size, gets the picture from renderSkin(), which asks the shared cache first, and tints it
 * if asked. A failed load gives a null image and is not cached, so the next call tries the file
 * again.
 */
#include "ui/skin.h"

#include <QCache>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace ozlet::ui {

namespace {

QCache<QString, QImage>& skinCache() {
    static QCache<QString, QImage> cache(64 * 1024 * 1024); // cost in bytes
    return cache;
}

} // namespace

QImage renderSkin(const QString& path, const QSize& size) {
    if (path.isEmpty() || size.isEmpty())
        return {};
    const QString key = path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    if (QImage* hit = skinCache().object(key))
        return *hit;

    QImage out;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        out = QImage(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
    } else {
        QImage raw(path);
        if (raw.isNull())
            return {};
        out = raw.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // The cache owns this copy and deletes it at once if it costs more than the whole limit, so
    // the local image is what gets returned.
    skinCache().insert(key, new QImage(out), int(out.sizeInBytes()));
    return out;
}

bool drawSkin(QPainter& painter, const QRectF& target, const QString& path, const QColor& tint) {
    if (target.isEmpty())
        return false;
    const QTransform t = painter.deviceTransform();
    // The lengths of the mapped axes give the scale even under rotation: turned by 90 degrees at
    // scale 2, m11 is 0 and m12 is 2, so sx is still 2.
    const qreal sx = std::hypot(t.m11(), t.m12());
    const qreal sy = std::hypot(t.m21(), t.m22());
    // Whole device pixels, capped so a huge window cannot ask for a huge picture.
    const QSize px(qBound(1, qRound(target.width() * sx), 4096),
                   qBound(1, qRound(target.height() * sy), 4096));
    // Tinting comes after the lookup, so one cached picture serves every tint, but the tinted copy
    // is made again on each draw.
    QImage img = renderSkin(path, px);
    if (img.isNull())
        return false;
    if (tint.isValid())
        img = tinted(img, tint);
    painter.drawImage(target, img);
    return true;
}

QImage tinted(const QImage& image, const QColor& tint) {
    if (image.isNull() || !tint.isValid())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(out.rect(), tint);
    // Multiply fills transparent parts too; put the original alpha back.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace ozlet::ui
