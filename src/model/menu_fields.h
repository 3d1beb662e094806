#pragma once

#include <QString>

#include "model/row_fields.h"

namespace ozlet {

// Fields of a row of the pop-up menu: its caption, its row name and the number of its action.
namespace menufield {
using rowfield::data;
using rowfield::label;
inline const QString value = QStringLiteral("value");
} // namespace menufield

} // namespace ozlet
