/*
 * Names the fields of a near-contact row as inline constants, one shared QString each, so that
 * writers and readers use equal keys.
 */
#pragma once

#include <QString>

namespace ozlet::nearcontactfield {
inline const QString RUser = QStringLiteral("RUser");
inline const QString RID = QStringLiteral("RID");
inline const QString Long = QStringLiteral("Long");
inline const QString Lat = QStringLiteral("Lat");
inline const QString Dist = QStringLiteral("Dist");
inline const QString xloc = QStringLiteral("xloc");
inline const QString yloc = QStringLiteral("yloc");
} // namespace ozlet::nearcontactfield
