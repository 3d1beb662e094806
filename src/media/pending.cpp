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

OZLET_PENDING_STUB(setmultitouch);
void setmultitouch(AppState& s, const QString& mode) {
    s.pending.record(QStringLiteral("setmultitouch"), {mode});
}

OZLET_PENDING_STUB(avmessagecancel);
void avmessagecancel(AppState& s) {
    s.pending.record(QStringLiteral("avmessagecancel"));
}

OZLET_PENDING_STUB(closeavmessage);
void closeavmessage(AppState& s) {
    s.pending.record(QStringLiteral("closeavmessage"));
}

OZLET_PENDING_STUB(openavmessages);
void openavmessages(AppState& s) {
    s.pending.record(QStringLiteral("openavmessages"));
}

OZLET_PENDING_STUB(stoprecording);
void stoprecording(AppState& s) {
    s.pending.record(QStringLiteral("stoprecording"));
}

OZLET_PENDING_STUB(stopplaying);
void stopplaying(AppState& s) {
    s.pending.record(QStringLiteral("stopplaying"));
}

OZLET_PENDING_STUB(stopavmessage);
void stopavmessage(AppState& s) {
    s.pending.record(QStringLiteral("stopavmessage"));
}

OZLET_PENDING_STUB(setupavmessage);
void setupavmessage(AppState& s) {
    s.pending.record(QStringLiteral("setupavmessage"));
}

OZLET_PENDING_STUB(loadReceiveFile);
void loadReceiveFile(AppState& s, const QString& sender) {
    s.pending.record(QStringLiteral("loadReceiveFile"), {sender});
}

OZLET_PENDING_STUB(updatedownload);
void updatedownload(AppState& s, const QString& fileid) {
    s.pending.record(QStringLiteral("updatedownload"), {fileid});
}

} // namespace ozlet
