#pragma once

#include <QString>

#include "model/row_fields.h"

namespace ozlet {

// The fields of an attachment row; data and label are the shared row fields.
namespace attachfield {
inline const QString& data = rowfield::data;
inline const QString& label = rowfield::label;
inline const QString Type = QStringLiteral("Type");
inline const QString AVDate = QStringLiteral("AVDate");
inline const QString From = QStringLiteral("From");
inline const QString Status = QStringLiteral("Status");
inline const QString Message = QStringLiteral("Message");
inline const QString icon = QStringLiteral("icon");
} // namespace attachfield

} // namespace ozlet
