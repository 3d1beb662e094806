#pragma once

#include <QString>

#include "model/contact_fields.h"
#include "model/row_fields.h"

namespace ozlet {

// Fields of a chats row of the Recents list: one conversation log.
namespace chatrowfield {
using contactfield::Pic;
using contactfield::Sort;
using contactfield::Status;
inline const QString UserName = QStringLiteral("UserName");
using contactfield::Ago;
inline const QString Lastmessage = QStringLiteral("Lastmessage");
inline const QString Unread = QStringLiteral("Unread");
using rowfield::data;
} // namespace chatrowfield

} // namespace ozlet
