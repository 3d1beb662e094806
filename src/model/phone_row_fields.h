#pragma once

#include <QString>

#include "model/row_fields.h"

namespace ozlet {

// Fields of a row of the contacts screen's PHONE tab.
namespace phonefield {
using rowfield::data;
using rowfield::label;
inline const QString Type = QStringLiteral("Type");
inline const QString UserName = QStringLiteral("UserName");
inline const QString Ago = QStringLiteral("Ago");
inline const QString Lastmessage = QStringLiteral("Lastmessage");
inline const QString Pic = QStringLiteral("Pic");
} // namespace phonefield

} // namespace ozlet
