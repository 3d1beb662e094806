// Contacts and directory operations that are not built yet: each only records its call.
#include "contacts/contacts.h"
#include "shell/app_state.h"

namespace ozlet {

void updatecontactstatus(AppState& s, const QString& user, const QString& status,
                         const QString& address, qint32 port, const QString& transport,
                         const QString& kind) {
    s.pending.record(QStringLiteral("updatecontactstatus"),
                     {user, status, address, QString::number(port), transport, kind});
}

void updatecontactprotocol(AppState& s, const QString& user, const QString& transport) {
    s.pending.record(QStringLiteral("updatecontactprotocol"), {user, transport});
}

void getcontactstatus(AppState& s) {
    s.pending.record(QStringLiteral("getcontactstatus"));
}

void getcontactlist(AppState& s) {
    s.pending.record(QStringLiteral("getcontactlist"));
}

void saveavatarlocal(AppState& s, const QString& url) {
    s.pending.record(QStringLiteral("saveavatarlocal"), {url});
}

void clearuhead(AppState& s, qint32 id) {
    s.pending.record(QStringLiteral("clearuhead"), {QString::number(id)});
}

void cleanandredrawcontactlist(AppState& s) {
    s.pending.record(QStringLiteral("cleanandredrawcontactlist"));
}

} // namespace ozlet
