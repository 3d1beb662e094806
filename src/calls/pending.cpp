// Calls operations that are not built yet: each only records its call.
#include "calls/calls.h"
#include "shell/app_state.h"

namespace ozlet {

void loadncind(AppState& s) {
    s.pending.record(QStringLiteral("loadncind"));
}

} // namespace ozlet
