// Media sharing and location operations that are not built yet: each only records its call.
#include "media/attachments.h"
#include "media/drawing.h"
#include "media/fullscreen_viewer.h"
#include "media/location.h"
#include "media/message_recorder.h"
#include "media/nearby_map.h"
#include "media/received_files.h"
#include "media/upload.h"
#include "media/voice_recorder.h"
#include "shell/app_state.h"

namespace ozlet {

OZLET_PENDING_STUB(avmessagecancel);
void avmessagecancel(AppState& s) {
    s.pending.record(QStringLiteral("avmessagecancel"));
}

OZLET_PENDING_STUB(closedrawing);
void closedrawing(AppState& s) {
    s.pending.record(QStringLiteral("closedrawing"));
}

OZLET_PENDING_STUB(closefullscreen);
void closefullscreen(AppState& s) {
    s.pending.record(QStringLiteral("closefullscreen"));
}

OZLET_PENDING_STUB(stoprecording);
void stoprecording(AppState& s) {
    s.pending.record(QStringLiteral("stoprecording"));
}

OZLET_PENDING_STUB(stopplaying);
void stopplaying(AppState& s) {
    s.pending.record(QStringLiteral("stopplaying"));
}

OZLET_PENDING_STUB(startdrawing);
void startdrawing(AppState& s) {
    s.pending.record(QStringLiteral("startdrawing"));
}

OZLET_PENDING_STUB(setupFullscreen);
void setupFullscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupFullscreen"));
}

OZLET_PENDING_STUB(loadfullscreen);
void loadfullscreen(AppState& s, const QString& fsptype, const QString& fssource) {
    s.pending.record(QStringLiteral("loadfullscreen"), {fsptype, fssource});
}

OZLET_PENDING_STUB(opendrawing);
void opendrawing(AppState& s, const QString& kind) {
    s.pending.record(QStringLiteral("opendrawing"), {kind});
}

} // namespace ozlet
