#pragma once

#include <QString>

#include "model/contact_fields.h"
#include "model/row_fields.h"

namespace ozlet {

// Fields of a calls row of the Recents list: one entry of the call history.
namespace callrowfield {
using contactfield::Status;
using rowfield::label;
inline const QString ToNumber = QStringLiteral("ToNumber");
} // namespace callrowfield

} // namespace ozlet
