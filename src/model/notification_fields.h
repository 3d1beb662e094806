#pragma once

#include <QString>

#include "model/row_fields.h"

namespace ozlet {

// Fields of an entry of the notifications list.
namespace notificationfield {
using rowfield::label;
inline const QString icon = QStringLiteral("icon");
inline const QString date = QStringLiteral("date");
inline const QString type = QStringLiteral("type");
inline const QString from = QStringLiteral("from");
inline const QString msg = QStringLiteral("msg");
inline const QString action = QStringLiteral("action");
inline const QString fileid = QStringLiteral("fileid");
inline const QString filepath = QStringLiteral("filepath");
} // namespace notificationfield

} // namespace ozlet
