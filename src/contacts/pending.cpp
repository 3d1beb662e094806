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

OZLET_PENDING_STUB(updatecontactstatus);
void updatecontactstatus(AppState& s, const QString& user, const QString& status,
                         const QString& address, qint32 port, const QString& transport,
                         const QString& kind) {
    s.pending.record(QStringLiteral("updatecontactstatus"),
                     {user, status, address, QString::number(port), transport, kind});
}

OZLET_PENDING_STUB(updatecontactprotocol);
void updatecontactprotocol(AppState& s, const QString& user, const QString& transport) {
    s.pending.record(QStringLiteral("updatecontactprotocol"), {user, transport});
}

OZLET_PENDING_STUB(getcontactstatus);
void getcontactstatus(AppState& s) {
    s.pending.record(QStringLiteral("getcontactstatus"));
}

OZLET_PENDING_STUB(getcontactlist);
void getcontactlist(AppState& s) {
    s.pending.record(QStringLiteral("getcontactlist"));
}

OZLET_PENDING_STUB(saveavatarlocal);
void saveavatarlocal(AppState& s, const QString& url) {
    s.pending.record(QStringLiteral("saveavatarlocal"), {url});
}

OZLET_PENDING_STUB(clearuhead);
void clearuhead(AppState& s, qint32 id) {
    s.pending.record(QStringLiteral("clearuhead"), {QString::number(id)});
}

OZLET_PENDING_STUB(cleanandredrawcontactlist);
void cleanandredrawcontactlist(AppState& s) {
    s.pending.record(QStringLiteral("cleanandredrawcontactlist"));
}

OZLET_PENDING_STUB(addnetworkcontact);
void addnetworkcontact(AppState& s) {
    s.pending.record(QStringLiteral("addnetworkcontact"));
}

OZLET_PENDING_STUB(blockcontact);
void blockcontact(AppState& s) {
    s.pending.record(QStringLiteral("blockcontact"));
}

OZLET_PENDING_STUB(deletecontact);
void deletecontact(AppState& s) {
    s.pending.record(QStringLiteral("deletecontact"));
}

OZLET_PENDING_STUB(synccontactlist);
void synccontactlist(AppState& s) {
    s.pending.record(QStringLiteral("synccontactlist"));
}

OZLET_PENDING_STUB(getusername);
QString getusername(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("getusername"), {user});
    return QStringLiteral("0");
}

OZLET_PENDING_STUB(getusersecure);
bool getusersecure(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("getusersecure"), {user});
    return false;
}

OZLET_PENDING_STUB(getuserpic);
QString getuserpic(AppState& s, const QString& user, const QString& kind) {
    s.pending.record(QStringLiteral("getuserpic"), {user, kind});
    return QString();
}

OZLET_PENDING_STUB(loadavatar);
void loadavatar(AppState& s, ui::ImageView* view, qint32 size, bool smoothing, const QString& url,
                qint32 slot) {
    s.pending.record(QStringLiteral("loadavatar"), {view != nullptr ? view->objectName() : QString(), QString::number(size), smoothing ? QStringLiteral("true") : QStringLiteral("false"), url, QString::number(slot)});
}

OZLET_PENDING_STUB(removeuhead);
void removeuhead(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("removeuhead"), {user});
}

OZLET_PENDING_STUB(cleanandredrawsearchlist);
void cleanandredrawsearchlist(AppState& s) {
    s.pending.record(QStringLiteral("cleanandredrawsearchlist"));
}

OZLET_PENDING_STUB(closecontactselect);
void closecontactselect(AppState& s) {
    s.pending.record(QStringLiteral("closecontactselect"));
}

OZLET_PENDING_STUB(invitesmscancel);
void invitesmscancel(AppState& s) {
    s.pending.record(QStringLiteral("invitesmscancel"));
}

OZLET_PENDING_STUB(invitecancel);
void invitecancel(AppState& s) {
    s.pending.record(QStringLiteral("invitecancel"));
}

OZLET_PENDING_STUB(loadinvite);
void loadinvite(AppState& s) {
    s.pending.record(QStringLiteral("loadinvite"));
}

OZLET_PENDING_STUB(synccontactlistAsk);
void synccontactlistAsk(AppState& s) {
    s.pending.record(QStringLiteral("synccontactlistAsk"));
}

OZLET_PENDING_STUB(loadavatarslocal);
void loadavatarslocal(AppState& s) {
    s.pending.record(QStringLiteral("loadavatarslocal"));
}

OZLET_PENDING_STUB(refreshuhead);
void refreshuhead(AppState& s) {
    s.pending.record(QStringLiteral("refreshuhead"));
}

OZLET_PENDING_STUB(setupsearchlist);
void setupsearchlist(AppState& s) {
    s.pending.record(QStringLiteral("setupsearchlist"));
}

OZLET_PENDING_STUB(gotcontactlist);
void gotcontactlist(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotcontactlist"), {answer});
}

OZLET_PENDING_STUB(gotcontactlistE);
void gotcontactlistE(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("gotcontactlistE"));
}

OZLET_PENDING_STUB(gotcontactstatus);
void gotcontactstatus(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotcontactstatus"), {answer});
}

OZLET_PENDING_STUB(gotcontactstatusE);
void gotcontactstatusE(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("gotcontactstatusE"));
}

OZLET_PENDING_STUB(setupContactScreens);
void setupContactScreens(AppState& s) {
    s.pending.record(QStringLiteral("setupContactScreens"));
}

OZLET_PENDING_STUB(setupInviteScreens);
void setupInviteScreens(AppState& s) {
    s.pending.record(QStringLiteral("setupInviteScreens"));
}

OZLET_PENDING_STUB(setupSearchScreen);
void setupSearchScreen(AppState& s) {
    s.pending.record(QStringLiteral("setupSearchScreen"));
}

OZLET_PENDING_STUB(setupNetworkContactScreen);
void setupNetworkContactScreen(AppState& s) {
    s.pending.record(QStringLiteral("setupNetworkContactScreen"));
}

OZLET_PENDING_STUB(setupUheads);
void setupUheads(AppState& s) {
    s.pending.record(QStringLiteral("setupUheads"));
}

OZLET_PENDING_STUB(addnetworkcontactreq);
void addnetworkcontactreq(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("addnetworkcontactreq"), {user});
}

OZLET_PENDING_STUB(deletenetworkcontactreq);
void deletenetworkcontactreq(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("deletenetworkcontactreq"), {user});
}

OZLET_PENDING_STUB(setupcontactlist);
void setupcontactlist(AppState& s) {
    s.pending.record(QStringLiteral("setupcontactlist"));
}

} // namespace ozlet
