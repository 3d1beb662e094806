#pragma once

#include <QString>

namespace ozlet {

// Fields of a row of the message-delete list: one line of a conversation log.
namespace logpickfield {
inline const QString checked = QStringLiteral("checked");
inline const QString User = QStringLiteral("User");
inline const QString Msg = QStringLiteral("Msg");
inline const QString EMsg = QStringLiteral("EMsg");
} // namespace logpickfield

} // namespace ozlet
