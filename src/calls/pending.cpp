// Calls operations that are not built yet: each only records its call.
#include "calls/call_alert.h"
#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/call_media.h"
#include "calls/call_screens.h"
#include "calls/conference.h"
#include "calls/conference_media.h"
#include "calls/phone_calls.h"
#include "shell/app_state.h"

namespace ozlet {

OZLET_PENDING_STUB(playKeySound);
void playKeySound(AppState& s, qint32 index) {
    s.pending.record(QStringLiteral("playKeySound"), {QString::number(index)});
}

OZLET_PENDING_STUB(makecall);
void makecall(AppState& s) {
    s.pending.record(QStringLiteral("makecall"));
}

OZLET_PENDING_STUB(connected);
void connected(AppState& s, const QString& publishName, const QString& playName) {
    s.pending.record(QStringLiteral("connected"), {publishName, playName});
}

OZLET_PENDING_STUB(closecall);
void closecall(AppState& s) {
    s.pending.record(QStringLiteral("closecall"));
}

OZLET_PENDING_STUB(jwcSuccessful);
void jwcSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("jwcSuccessful"), {answer});
}

OZLET_PENDING_STUB(smsSuccessful);
void smsSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("smsSuccessful"), {answer});
}

OZLET_PENDING_STUB(attachCallMicrophone);
void attachCallMicrophone(AppState& s, bool on) {
    s.pending.record(QStringLiteral("attachCallMicrophone"),
                     {on ? QStringLiteral("true") : QStringLiteral("false")});
}

OZLET_PENDING_STUB(showStreamVideo);
void showStreamVideo(AppState& s, VideoView* view, rtmp::MediaStream* stream) {
    Q_UNUSED(view);
    Q_UNUSED(stream);
    s.pending.record(QStringLiteral("showStreamVideo"));
}

OZLET_PENDING_STUB(makecamexclusive);
void makecamexclusive(AppState& s) {
    s.pending.record(QStringLiteral("makecamexclusive"));
}

OZLET_PENDING_STUB(selectPlaybackMode);
void selectPlaybackMode(AppState& s, PlaybackMode mode) {
    const char* names[] = {"Unchanged", "Voice", "Media"};
    s.pending.record(QStringLiteral("selectPlaybackMode"),
                     {QString::fromLatin1(names[static_cast<int>(mode)])});
}

OZLET_PENDING_STUB(setCallVolume);
void setCallVolume(AppState& s, double volume) {
    s.pending.record(QStringLiteral("setCallVolume"), {QString::number(volume)});
}

} // namespace ozlet
