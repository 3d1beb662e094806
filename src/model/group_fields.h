#pragma once

#include <QString>

#include "model/row_fields.h"

namespace ozlet {

// Fields of a group row: the id (data), the pick-list label, the shown name and line, and the
// member count and names.
namespace groupfield {
using rowfield::data;
using rowfield::label;
inline const QString UserName = QStringLiteral("UserName");
inline const QString Ago = QStringLiteral("Ago");
inline const QString Lastmessage = QStringLiteral("Lastmessage");
inline const QString Pic = QStringLiteral("Pic");
inline const QString Num = QStringLiteral("Num");
inline const QString Members = QStringLiteral("Members");
} // namespace groupfield

// Fields of a group member as the server lists it.
namespace groupmemberfield {
inline const QString ID = QStringLiteral("ID");
inline const QString RUserName = QStringLiteral("RUserName");
} // namespace groupmemberfield

} // namespace ozlet
