#pragma once

#include <QString>

namespace ozlet {

// Artwork of the profile, password and options screens.
namespace accountart {
inline const QString camera = QStringLiteral(":/ozlet/account/camera.svg");
inline const QString key = QStringLiteral(":/ozlet/account/key.svg");
inline const QString select = QStringLiteral(":/ozlet/account/select.svg");
inline const QString markOn = QStringLiteral(":/ozlet/account/mark_on.svg");
inline const QString markOff = QStringLiteral(":/ozlet/account/mark_off.svg");
inline const QString noAvatar = QStringLiteral(":/ozlet/account/no_avatar.svg");
} // namespace accountart

// The artwork lives in the static library, so the panels register it before first use.
void initAccountArt();

} // namespace ozlet
