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

OZLET_PENDING_STUB(redrawconference);
void redrawconference(AppState& s, const QString& ctype) {
    s.pending.record(QStringLiteral("redrawconference"), {ctype});
}

OZLET_PENDING_STUB(closeconcall);
void closeconcall(AppState& s) {
    s.pending.record(QStringLiteral("closeconcall"));
}

OZLET_PENDING_STUB(checkconfconnections);
void checkconfconnections(AppState& s) {
    s.pending.record(QStringLiteral("checkconfconnections"));
}

OZLET_PENDING_STUB(endconcall);
void endconcall(AppState& s) {
    s.pending.record(QStringLiteral("endconcall"));
}

} // namespace ozlet
