#pragma once

#include <QString>
#include <optional>

namespace ozlet {

struct AppState;

// True when the master contact list holds the user name (exact, case-sensitive). An empty name
// is never a contact: phone-book entries carry one.
bool isapproveduser(const AppState& s, const QString& user);

// As isapproveduser, and the contact's version is 4900 or more: only these may use the direct
// peer channel.
bool isapproveduserP2P(const AppState& s, const QString& user);

// The SWVer text of the first contact with that user name, as stored; "0" for anyone else.
QString getuserversion(const AppState& s, const QString& user);

// The user's version as a number for the version gates: the leading digits of getuserversion
// (0 for a user who is not a contact); nothing when the stored text has no leading number, and
// then every gate fails.
std::optional<qint64> userVersionNumber(const AppState& s, const QString& user);

// The presence icon of a contact row.
QString getStatusIcon(const QString& secure = QStringLiteral("F"),
                      const QString& status = QStringLiteral("0"));

} // namespace ozlet
