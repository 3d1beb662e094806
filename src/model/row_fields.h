#pragma once

#include <QString>

namespace ozlet {

// The two fields of every row that a list view, combo box or pick list shows: the caption and the
// value a choice gives.
namespace rowfield {
inline const QString label = QStringLiteral("label");
inline const QString data = QStringLiteral("data");
} // namespace rowfield

} // namespace ozlet
