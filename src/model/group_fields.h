#pragma once

#include <QString>

#include "model/group_row_fields.h"
#include "model/row_fields.h"

namespace ozlet {

// Fields of a group row: the id (data), the pick-list label, the shown name and line, and the
// member count and names.
namespace groupfield {
using grouprowfield::Ago;
using grouprowfield::data;
using grouprowfield::Lastmessage;
using grouprowfield::Members;
using grouprowfield::Num;
using grouprowfield::Pic;
using grouprowfield::UserName;
using rowfield::label;
} // namespace groupfield

// Fields of a group member as the server lists it.
namespace groupmemberfield {
inline const QString ID = QStringLiteral("ID");
inline const QString RUserName = QStringLiteral("RUserName");
} // namespace groupmemberfield

} // namespace ozlet
