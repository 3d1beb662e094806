// Touch-widget operations that are not built yet: each only records its call.
#include "shell/app_state.h"
#include "widgets/picker_rows.h"

namespace ozlet {

OZLET_PENDING_STUB(closelogdelete);
void closelogdelete(AppState& s) {
    s.pending.record(QStringLiteral("closelogdelete"));
}

} // namespace ozlet
