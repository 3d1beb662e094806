#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

class QPainter;
class QRectF;

namespace ozlet::ui {

class Button;

// The brand blue of primary buttons, links, focus rings and bars; as a number for the tints
// that take one.
inline constexpr quint32 BrandBlueRgb = 0x0066FF;
inline const QColor BrandBlue = QColor::fromRgb(BrandBlueRgb);
// Titles and captions.
inline const QColor TitleNavy(0x0B, 0x32, 0x51);
// Body text of dialogs and messages.
inline const QColor BodyGrey(0x33, 0x33, 0x33);
// The window's background, top to bottom (the background artwork's gradient); it also fills
// the window beside the design.
inline const QColor BackdropTop(0xEA, 0xF4, 0xFF);
inline const QColor BackdropBottom(0xFF, 0xFF, 0xFF);
// Plates of secondary dialog buttons.
inline const QColor PlateGrey(0x88, 0x88, 0x88);
// Buttons that send something out of the app (the support mail).
inline const QColor ActionGreen(0x2E, 0x9E, 0x44);
// Body text of the information screens.
inline const QColor InfoGrey(0x66, 0x66, 0x66);

// The button skins for up, over and down.
inline const QString SkinUp = QStringLiteral(":/ozlet/skin_up.svg");
inline const QString SkinOver = QStringLiteral(":/ozlet/skin_over.svg");
inline const QString SkinDown = QStringLiteral(":/ozlet/skin_down.svg");

// Gives a button the three skins.
void skinButton(Button* button);

// The keyboard focus ring drawn just inside a control's edge: a brand-blue line with a white
// one inside it, so it shows on light and on blue controls alike.
void drawFocusRing(QPainter& painter, const QRectF& bounds, qreal radius = 10);

} // namespace ozlet::ui
