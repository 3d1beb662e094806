// Touch-widget operations that are not built yet: each only records its call.
#include "shell/app_state.h"
#include "widgets/picker_rows.h"
#include "widgets/virtual_keyboard.h"

namespace ozlet {

void hideVirtualKeyBoard(AppState& s) {
    s.pending.record(QStringLiteral("hideVirtualKeyBoard"));
}

void closelogdelete(AppState& s) {
    s.pending.record(QStringLiteral("closelogdelete"));
}

} // namespace ozlet
