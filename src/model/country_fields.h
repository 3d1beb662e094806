#pragma once

#include <QString>

#include "model/row_fields.h"

namespace ozlet {

// Fields of a row of the country table: the country's name, the name with its dialling code, and
// the code.
namespace countryfield {
using rowfield::data;
using rowfield::label;
inline const QString dcode = QStringLiteral("dcode");
} // namespace countryfield

} // namespace ozlet
