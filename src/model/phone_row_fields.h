#pragma once

#include <QString>

#include "model/chat_row_fields.h"
#include "model/row_fields.h"

namespace ozlet {

// Fields of a phone tab row: a phone-book entry or a suggested user.
namespace phonefield {
using rowfield::data;
using rowfield::label;
using chatrowfield::Ago;
using chatrowfield::Lastmessage;
using chatrowfield::Pic;
using chatrowfield::UserName;
// "10" a phone-book entry, "2" a suggested user, "1" a contact.
inline const QString Type = QStringLiteral("Type");
} // namespace phonefield

} // namespace ozlet
