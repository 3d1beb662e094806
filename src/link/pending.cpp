// Operations of the server link whose screens are not built yet: each only records its call.
#include "link/account_screens.h"
#include "link/media_link.h"
#include "shell/app_state.h"

namespace ozlet {

OZLET_PENDING_STUB(showoptionvalues);
void showoptionvalues(AppState& s)
{
    s.pending.record(QStringLiteral("showoptionvalues"));
}

OZLET_PENDING_STUB(closepassword);
void closepassword(AppState& s) {
    s.pending.record(QStringLiteral("closepassword"));
}

OZLET_PENDING_STUB(closeprofile);
void closeprofile(AppState& s) {
    s.pending.record(QStringLiteral("closeprofile"));
}

OZLET_PENDING_STUB(setupprofile);
void setupprofile(AppState& s) {
    s.pending.record(QStringLiteral("setupprofile"));
}

OZLET_PENDING_STUB(setupprofilescreen);
void setupprofilescreen(AppState& s) {
    s.pending.record(QStringLiteral("setupprofilescreen"));
}

OZLET_PENDING_STUB(setuppasswordscreen);
void setuppasswordscreen(AppState& s) {
    s.pending.record(QStringLiteral("setuppasswordscreen"));
}

OZLET_PENDING_STUB(setupoptionsscreen);
void setupoptionsscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupoptionsscreen"));
}

} // namespace ozlet
