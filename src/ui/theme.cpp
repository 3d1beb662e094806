/*
 * Applies the shared button skins and paints a two-colour focus ring inside given bounds.
 */
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/button.h"

namespace ozlet::ui {

void skinButton(Button* button) {
    button->setSkins(SkinUp, SkinOver, SkinDown);
}

void drawFocusRing(QPainter& painter, const QRectF& bounds, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(BrandBlue, 3));
    // The inset is half the pen width, so the blue covers 0 to 3 from the edge without spilling
    // outside.
    painter.drawRoundedRect(bounds.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    painter.setPen(QPen(Qt::white, 2));
    // Centred at 4 and 2 wide, the white covers 3 to 5 and touches the blue.
    painter.drawRoundedRect(bounds.adjusted(4, 4, -4, -4), qMax(0.0, radius - 3),
                            qMax(0.0, radius - 3));
    painter.restore();
}

} // namespace ozlet::ui
