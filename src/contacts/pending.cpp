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

OZLET_PENDING_STUB(cleanandredrawsearchlist);
void cleanandredrawsearchlist(AppState& s) {
    s.pending.record(QStringLiteral("cleanandredrawsearchlist"));
}

OZLET_PENDING_STUB(synccontactlistAsk);
void synccontactlistAsk(AppState& s) {
    s.pending.record(QStringLiteral("synccontactlistAsk"));
}

OZLET_PENDING_STUB(setupsearchlist);
void setupsearchlist(AppState& s) {
    s.pending.record(QStringLiteral("setupsearchlist"));
}

OZLET_PENDING_STUB(setupContactScreens);
void setupContactScreens(AppState& s) {
    s.pending.record(QStringLiteral("setupContactScreens"));
}

OZLET_PENDING_STUB(setupSearchScreen);
void setupSearchScreen(AppState& s) {
    s.pending.record(QStringLiteral("setupSearchScreen"));
}

OZLET_PENDING_STUB(setupNetworkContactScreen);
void setupNetworkContactScreen(AppState& s) {
    s.pending.record(QStringLiteral("setupNetworkContactScreen"));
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

OZLET_PENDING_STUB(opencontactedit);
void opencontactedit(AppState& s) {
    s.pending.record(QStringLiteral("opencontactedit"));
}

OZLET_PENDING_STUB(deletecontactSelect);
void deletecontactSelect(AppState& s) {
    s.pending.record(QStringLiteral("deletecontactSelect"));
}

OZLET_PENDING_STUB(gotuserlist);
void gotuserlist(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotuserlist"), {answer});
}

OZLET_PENDING_STUB(gotuserlistIO);
void gotuserlistIO(AppState& s) {
    s.pending.record(QStringLiteral("gotuserlistIO"));
}

} // namespace ozlet
