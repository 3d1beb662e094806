// Operations of the shell that wait for screens not built yet: each only records its call.
#include "shell/app_state.h"
#include "shell/texts.h"

namespace ozlet {

// Pending until the screen panels exist: it will walk captionslots(s) and set each control's
// text or label on the panels that are made (null panels and missing controls skipped).
void applycaptions(AppState& s) {
    s.pending.record(QStringLiteral("applycaptions"));
}

} // namespace ozlet
