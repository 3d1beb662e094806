// Media sharing and location operations that are not built yet: each only records its call.
#include "media/attachments.h"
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

OZLET_PENDING_STUB(stoprecording);
void stoprecording(AppState& s) {
    s.pending.record(QStringLiteral("stoprecording"));
}

OZLET_PENDING_STUB(stopplaying);
void stopplaying(AppState& s) {
    s.pending.record(QStringLiteral("stopplaying"));
}

} // namespace ozlet
