// Contacts and directory operations that are not built yet: each only records its call.
#include "contacts/avatars.h"
#include "contacts/contact_actions.h"
#include "contacts/contact_changes.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "contacts/directory_search.h"
#include "contacts/invitations.h"
#include "contacts/phone_book.h"
#include "contacts/presence.h"
#include "contacts/unread_heads.h"
#include "shell/app_state.h"
#include "ui/image_view.h"

namespace ozlet {

OZLET_PENDING_STUB(selectcontact);
void selectcontact(AppState& s, const QString& id) {
    s.pending.record(QStringLiteral("selectcontact"), {id});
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

OZLET_PENDING_STUB(refreshuhead);
void refreshuhead(AppState& s) {
    s.pending.record(QStringLiteral("refreshuhead"));
}

OZLET_PENDING_STUB(setupsearchlist);
void setupsearchlist(AppState& s) {
    s.pending.record(QStringLiteral("setupsearchlist"));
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

OZLET_PENDING_STUB(redrawcontactlist);
void redrawcontactlist(AppState& s) {
    s.pending.record(QStringLiteral("redrawcontactlist"));
}

OZLET_PENDING_STUB(suggestusers);
void suggestusers(AppState& s, bool autoadd) {
    s.pending.record(QStringLiteral("suggestusers"),
                     {autoadd ? QStringLiteral("true") : QStringLiteral("false")});
}

OZLET_PENDING_STUB(mouseUPHandlerLocationCS);
void mouseUPHandlerLocationCS(AppState& s) {
    s.pending.record(QStringLiteral("mouseUPHandlerLocationCS"));
}

OZLET_PENDING_STUB(mouseUPHandlerCallCS);
void mouseUPHandlerCallCS(AppState& s) {
    s.pending.record(QStringLiteral("mouseUPHandlerCallCS"));
}

OZLET_PENDING_STUB(mouseUPHandlerVideoCS);
void mouseUPHandlerVideoCS(AppState& s) {
    s.pending.record(QStringLiteral("mouseUPHandlerVideoCS"));
}

OZLET_PENDING_STUB(mouseUPHandlerVMessageCS);
void mouseUPHandlerVMessageCS(AppState& s) {
    s.pending.record(QStringLiteral("mouseUPHandlerVMessageCS"));
}

OZLET_PENDING_STUB(mouseUPHandlerAMessageCS);
void mouseUPHandlerAMessageCS(AppState& s) {
    s.pending.record(QStringLiteral("mouseUPHandlerAMessageCS"));
}

OZLET_PENDING_STUB(mouseOUTHandlerAMessageCS);
void mouseOUTHandlerAMessageCS(AppState& s) {
    s.pending.record(QStringLiteral("mouseOUTHandlerAMessageCS"));
}

} // namespace ozlet
