// Touch-widget operations that are not built yet: each only records its call.
#include "shell/app_state.h"
#include "widgets/picker_rows.h"
#include "widgets/virtual_keyboard.h"

namespace ozlet {

OZLET_PENDING_STUB(hideVirtualKeyBoard);
void hideVirtualKeyBoard(AppState& s) {
    s.pending.record(QStringLiteral("hideVirtualKeyBoard"));
}

OZLET_PENDING_STUB(closelogdelete);
void closelogdelete(AppState& s) {
    s.pending.record(QStringLiteral("closelogdelete"));
}

} // namespace ozlet
