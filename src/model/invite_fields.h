#pragma once

#include <QString>

namespace ozlet {

// Fields of a row of the free-SMS picker: checked, the phone-book name and the number's digits.
namespace invitefield {
inline const QString checked = QStringLiteral("checked");
inline const QString User = QStringLiteral("User");
inline const QString Msg = QStringLiteral("Msg");
} // namespace invitefield

} // namespace ozlet
