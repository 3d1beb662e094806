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

void showlocation(AppState& s, const QString& user, const QString& lat, const QString& lng) {
    s.pending.record(QStringLiteral("showlocation"), {user, lat, lng});
}

void setmultitouch(AppState& s, const QString& mode) {
    s.pending.record(QStringLiteral("setmultitouch"), {mode});
}

void avmessagecancel(AppState& s) {
    s.pending.record(QStringLiteral("avmessagecancel"));
}

void closeavmessage(AppState& s) {
    s.pending.record(QStringLiteral("closeavmessage"));
}

void closelocation(AppState& s) {
    s.pending.record(QStringLiteral("closelocation"));
}

void closedrawing(AppState& s) {
    s.pending.record(QStringLiteral("closedrawing"));
}

void closefullscreen(AppState& s) {
    s.pending.record(QStringLiteral("closefullscreen"));
}

void openlocationTab(AppState& s) {
    s.pending.record(QStringLiteral("openlocationTab"));
}

void openavmessages(AppState& s) {
    s.pending.record(QStringLiteral("openavmessages"));
}

void loadSendFile(AppState& s, const QString& label, const QString& kind) {
    s.pending.record(QStringLiteral("loadSendFile"), {label, kind});
}

void openlocation(AppState& s) {
    s.pending.record(QStringLiteral("openlocation"));
}

void updatemylocation(AppState& s) {
    s.pending.record(QStringLiteral("updatemylocation"));
}

void stoprecording(AppState& s) {
    s.pending.record(QStringLiteral("stoprecording"));
}

void stopplaying(AppState& s) {
    s.pending.record(QStringLiteral("stopplaying"));
}

void recordaudiostop(AppState& s, const QString& mode) {
    s.pending.record(QStringLiteral("recordaudiostop"), {mode});
}

void stopavmessage(AppState& s) {
    s.pending.record(QStringLiteral("stopavmessage"));
}

void sharelocSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("sharelocSuccessful"), {answer});
}

void handlesharelocError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handlesharelocError"));
}

void getlocationSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("getlocationSuccessful"), {answer});
}

void handlegetlocationError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handlegetlocationError"));
}

void startdrawing(AppState& s) {
    s.pending.record(QStringLiteral("startdrawing"));
}

void setupfullscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupfullscreen"));
}

void setupfilescreens(AppState& s) {
    s.pending.record(QStringLiteral("setupfilescreens"));
}

void setupavmessage(AppState& s) {
    s.pending.record(QStringLiteral("setupavmessage"));
}

void setuplocationscreen(AppState& s) {
    s.pending.record(QStringLiteral("setuplocationscreen"));
}

double avplaytime(AppState& s) {
    s.pending.record(QStringLiteral("avplaytime"));
    return 0;
}

void loadReceiveFile(AppState& s, const QString& sender) {
    s.pending.record(QStringLiteral("loadReceiveFile"), {sender});
}

void updatedownload(AppState& s, const QString& fileid) {
    s.pending.record(QStringLiteral("updatedownload"), {fileid});
}

} // namespace ozlet
