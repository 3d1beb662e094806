// Contacts and directory operations that are not built yet: each only records its call.
#include "contacts/avatars.h"
#include "contacts/contact_actions.h"
#include "contacts/contact_changes.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "contacts/directory_search.h"
#include "contacts/invitations.h"
#include "contacts/presence.h"
#include "contacts/unread_heads.h"
#include "shell/app_state.h"
#include "ui/image_view.h"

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

void addnetworkcontact(AppState& s) {
    s.pending.record(QStringLiteral("addnetworkcontact"));
}

void blockcontact(AppState& s) {
    s.pending.record(QStringLiteral("blockcontact"));
}

void deletecontact(AppState& s) {
    s.pending.record(QStringLiteral("deletecontact"));
}

void synccontactlist(AppState& s) {
    s.pending.record(QStringLiteral("synccontactlist"));
}

QString getusername(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("getusername"), {user});
    return QStringLiteral("0");
}

bool getusersecure(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("getusersecure"), {user});
    return false;
}

QString getuserpic(AppState& s, const QString& user, const QString& kind) {
    s.pending.record(QStringLiteral("getuserpic"), {user, kind});
    return QString();
}

void loadavatar(AppState& s, ui::ImageView* view, qint32 size, bool smoothing, const QString& url,
                qint32 slot) {
    s.pending.record(QStringLiteral("loadavatar"), {view != nullptr ? view->objectName() : QString(), QString::number(size), smoothing ? QStringLiteral("true") : QStringLiteral("false"), url, QString::number(slot)});
}

void removeuhead(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("removeuhead"), {user});
}

void cleanandredrawsearchlist(AppState& s) {
    s.pending.record(QStringLiteral("cleanandredrawsearchlist"));
}

void closecontactselect(AppState& s) {
    s.pending.record(QStringLiteral("closecontactselect"));
}

void invitesmscancel(AppState& s) {
    s.pending.record(QStringLiteral("invitesmscancel"));
}

void invitecancel(AppState& s) {
    s.pending.record(QStringLiteral("invitecancel"));
}

void loadinvite(AppState& s) {
    s.pending.record(QStringLiteral("loadinvite"));
}

void synccontactlistAsk(AppState& s) {
    s.pending.record(QStringLiteral("synccontactlistAsk"));
}

void loadavatarslocal(AppState& s) {
    s.pending.record(QStringLiteral("loadavatarslocal"));
}

void refreshuhead(AppState& s) {
    s.pending.record(QStringLiteral("refreshuhead"));
}

void setupsearchlist(AppState& s) {
    s.pending.record(QStringLiteral("setupsearchlist"));
}

void gotcontactlist(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotcontactlist"), {answer});
}

void gotcontactlistE(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("gotcontactlistE"));
}

void gotcontactstatus(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotcontactstatus"), {answer});
}

void gotcontactstatusE(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("gotcontactstatusE"));
}

void setupcontactscreens(AppState& s) {
    s.pending.record(QStringLiteral("setupcontactscreens"));
}

void setupinvitescreens(AppState& s) {
    s.pending.record(QStringLiteral("setupinvitescreens"));
}

void setupsearchscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupsearchscreen"));
}

void setupnetworkcontactscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupnetworkcontactscreen"));
}

void setupuheads(AppState& s) {
    s.pending.record(QStringLiteral("setupuheads"));
}

void addnetworkcontactreq(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("addnetworkcontactreq"), {user});
}

void deletenetworkcontactreq(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("deletenetworkcontactreq"), {user});
}

void setupcontactlist(AppState& s) {
    s.pending.record(QStringLiteral("setupcontactlist"));
}

} // namespace ozlet
