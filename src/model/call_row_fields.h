#pragma once

#include <QString>

#include "model/contact_fields.h"
#include "model/row_fields.h"

namespace ozlet {

// Fields of a calls row of the Recents list: one entry of the call history.
namespace callrowfield {
using contactfield::Status;
using rowfield::data;
using rowfield::label;
inline const QString CHDate = QStringLiteral("CHDate");
inline const QString FromNumber = QStringLiteral("FromNumber");
inline const QString ToNumber = QStringLiteral("ToNumber");
inline const QString Duration = QStringLiteral("Duration");
inline const QString sicon = QStringLiteral("sicon");
} // namespace callrowfield

} // namespace ozlet
