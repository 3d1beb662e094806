#include "shell/lookups.h"

#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "shell/utils.h"

namespace ozlet {

namespace {

constexpr qint64 kDirectChannelVersion = 4900;

} // namespace

bool isapproveduser(const AppState& s, const QString& user) {
    if (user.isEmpty())
        return false;
    for (const Record& r : s.dpclistControl.rows()) {
        if (r.str(contactfield::RUserName) == user)
            return true;
    }
    return false;
}

bool isapproveduserP2P(const AppState& s, const QString& user) {
    if (user.isEmpty())
        return false;
    for (const Record& r : s.dpclistControl.rows()) {
        if (r.str(contactfield::RUserName) != user)
            continue;
        const auto version = leadingNumber(r.str(contactfield::SWVer));
        if (version && *version >= kDirectChannelVersion)
            return true;
    }
    return false;
}

QString getuserversion(const AppState& s, const QString& user) {
    if (!user.isEmpty()) {
        for (const Record& r : s.dpclistControl.rows()) {
            if (r.str(contactfield::RUserName) == user)
                return r.str(contactfield::SWVer);
        }
    }
    return QStringLiteral("0");
}

std::optional<qint64> userVersionNumber(const AppState& s, const QString& user) {
    return leadingNumber(getuserversion(s, user));
}

QString getStatusIcon(const QString& secure, const QString& status) {
    const bool offline = status == QLatin1String("0");
    if (secure == QLatin1String("T"))
        return offline ? QStringLiteral("contactStatusL0S") : QStringLiteral("contactStatusL1S");
    if (offline)
        return QStringLiteral("contactStatusL0");
    if (status == QLatin1String("2"))
        return QStringLiteral("contactStatusL2");
    if (status == QLatin1String("5"))
        return QStringLiteral("contactStatusL5");
    return QStringLiteral("contactStatusL1");
}

} // namespace ozlet
