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

OZLET_PENDING_STUB(blockcontact);
void blockcontact(AppState& s) {
    s.pending.record(QStringLiteral("blockcontact"));
}

OZLET_PENDING_STUB(synccontactlist);
void synccontactlist(AppState& s) {
    s.pending.record(QStringLiteral("synccontactlist"));
}

OZLET_PENDING_STUB(synccontactlistAsk);
void synccontactlistAsk(AppState& s) {
    s.pending.record(QStringLiteral("synccontactlistAsk"));
}

} // namespace ozlet
