/*
 * Holds the names under which a contact's values are stored in a Record. The constants are inline,
 * so every source file that includes this header shares one QString object for each name, and a
 * lookup by text address meets the same address each time. Rows of chats, calls and group members
 * re-export some of them with using-declarations, so a changed text here changes the key there
 * too.
 */
#pragma once

#include <QString>

#include "model/row_fields.h"

namespace ozlet {

// Fields of a contact record (the master contact list and the contacts screen's view of it).
namespace contactfield {
inline const QString Sort = QStringLiteral("Sort");
// The contacts screen's RECENTS key of a row.
inline const QString RSort = QStringLiteral("RSort");
using rowfield::label;
inline const QString JovID = QStringLiteral("JovID");
// groupmemberfield has its own RUserName with the same text. Field ids go by text, so both
// constants reach the same field of a record.
inline const QString RUserName = QStringLiteral("RUserName");
inline const QString RName = QStringLiteral("RName");
inline const QString Name = QStringLiteral("Name");
inline const QString Pic = QStringLiteral("Pic");
inline const QString LLDate = QStringLiteral("LLDate");
inline const QString Ago = QStringLiteral("Ago");
inline const QString PhoneNumber = QStringLiteral("PhoneNumber");
inline const QString MobileNumber = QStringLiteral("MobileNumber");
inline const QString SMSNumber = QStringLiteral("SMSNumber");
inline const QString HomeNumber = QStringLiteral("HomeNumber");
inline const QString OfficeNumber = QStringLiteral("OfficeNumber");
inline const QString Status = QStringLiteral("Status");
inline const QString StatusText = QStringLiteral("StatusText");
inline const QString EXIP = QStringLiteral("EXIP");
inline const QString EXPORT = QStringLiteral("EXPORT");
inline const QString INIP = QStringLiteral("INIP");
inline const QString INPORT = QStringLiteral("INPORT");
inline const QString Secure = QStringLiteral("Secure");
inline const QString Platform = QStringLiteral("Platform");
inline const QString SWVer = QStringLiteral("SWVer");
inline const QString POS = QStringLiteral("POS");
inline const QString TOS = QStringLiteral("TOS");
inline const QString KACounter = QStringLiteral("KACounter");
inline const QString KAType = QStringLiteral("KAType");
inline const QString LastCall = QStringLiteral("LastCall");
inline const QString LastCallText = QStringLiteral("LastCallText");
inline const QString LastText = QStringLiteral("LastText");
inline const QString LastTextText = QStringLiteral("LastTextText");
} // namespace contactfield

} // namespace ozlet
