#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace ozlet::ui {

// Artwork by path (":/..." resources or files): SVG drawn at the size asked, raster images
// scaled to it. A missing file gives a null image. Results are cached by path and size.
QImage renderSkin(const QString& path, const QSize& size);

// The image multiplied by a colour, keeping its alpha: white parts take the tint, dark parts
// stay dark.
QImage tinted(const QImage& image, const QColor& tint);

} // namespace ozlet::ui
