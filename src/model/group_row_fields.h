#pragma once

#include <QString>

#include "model/chat_row_fields.h"

namespace ozlet {

// Fields of a row of the groups list: one group of the user.
namespace grouprowfield {
using chatrowfield::Ago;
using chatrowfield::Lastmessage;
using chatrowfield::Pic;
using chatrowfield::Unread;
using chatrowfield::UserName;
using rowfield::data;
inline const QString Num = QStringLiteral("Num");
inline const QString Members = QStringLiteral("Members");
} // namespace grouprowfield

} // namespace ozlet
