// Operations of the server link whose screens are not built yet: each only records its call.
#include "link/account_screens.h"
#include "link/media_link.h"
#include "link/notifications_list.h"
#include "shell/app_state.h"

namespace ozlet {

void showoptionvalues(AppState& s)
{
    s.pending.record(QStringLiteral("showoptionvalues"));
}

} // namespace ozlet
