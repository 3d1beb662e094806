#pragma once

#include <QString>

#include "model/contact_fields.h"
#include "model/row_fields.h"

namespace ozlet {

// Fields of a member row of the group management and conference screens.
namespace memberfield {
using contactfield::Sort;
inline const QString checked = QStringLiteral("checked");
inline const QString User = QStringLiteral("User");
inline const QString Msg = QStringLiteral("Msg");
using contactfield::JovID;
using contactfield::RUserName;
} // namespace memberfield

// Fields of a row of the add-to-call pick list: the member's id and user name, its label, and the
// index of its member row.
namespace memberpickfield {
using rowfield::data;
using rowfield::label;
inline const QString ID = QStringLiteral("ID");
} // namespace memberpickfield

} // namespace ozlet
