#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

namespace ozlet::ui {

// Artwork by path (":/..." resources or files): SVG drawn at the size asked, raster images
// scaled to it. A missing file gives a null image. Results are cached by path and size.
QImage renderSkin(const QString& path, const QSize& size);

// Draws artwork into a rectangle at the resolution the painter really paints at (the stage's
// scaling included), optionally tinted. False when the artwork is missing.
bool drawSkin(QPainter& painter, const QRectF& target, const QString& path,
              const QColor& tint = QColor());

// The image multiplied by a colour, keeping its alpha: white parts take the tint, dark parts
// stay dark.
QImage tinted(const QImage& image, const QColor& tint);

} // namespace ozlet::ui
