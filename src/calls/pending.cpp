// Calls operations that are not built yet: each only records its call.
#include "calls/call_alert.h"
#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/conference.h"
#include "calls/conference_media.h"
#include "shell/app_state.h"

namespace ozlet {

OZLET_PENDING_STUB(playKeySound);
void playKeySound(AppState& s, qint32 index) {
    s.pending.record(QStringLiteral("playKeySound"), {QString::number(index)});
}

} // namespace ozlet
