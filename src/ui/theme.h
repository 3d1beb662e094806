#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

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

} // namespace ozlet::ui
