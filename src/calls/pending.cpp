// Calls operations that are not built yet: each only records its call.
#include "calls/call_alert.h"
#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/conference.h"
#include "calls/conference_media.h"
#include "calls/phone_calls.h"
#include "shell/app_state.h"

namespace ozlet {

void loadncind(AppState& s) {
    s.pending.record(QStringLiteral("loadncind"));
}

void endvideocall(AppState& s) {
    s.pending.record(QStringLiteral("endvideocall"));
}

void jovjovcallanimation(AppState& s, bool own, bool peer) {
    s.pending.record(QStringLiteral("jovjovcallanimation"), {own ? QStringLiteral("true") : QStringLiteral("false"), peer ? QStringLiteral("true") : QStringLiteral("false")});
}

void startjjcall(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("startjjcall"), {user});
}

void startvcall(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("startvcall"), {user});
}

void closeconcall(AppState& s) {
    s.pending.record(QStringLiteral("closeconcall"));
}

void updateconference(AppState& s) {
    s.pending.record(QStringLiteral("updateconference"));
}

void stopsndch(AppState& s) {
    s.pending.record(QStringLiteral("stopsndch"));
}

void loadsounds(AppState& s) {
    s.pending.record(QStringLiteral("loadsounds"));
}

void setupjovjov(AppState& s) {
    s.pending.record(QStringLiteral("setupjovjov"));
}

void setupvideocall(AppState& s) {
    s.pending.record(QStringLiteral("setupvideocall"));
}

void videoCallControlToggle(AppState& s) {
    s.pending.record(QStringLiteral("videoCallControlToggle"));
}

void jjcallSuccess(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("jjcallSuccess"), {answer});
}

void keepalivevcallResult(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("keepalivevcallResult"), {answer});
}

void keepalivevcallResultIO(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("keepalivevcallResultIO"));
}

void jwcSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("jwcSuccessful"), {answer});
}

void smsSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("smsSuccessful"), {answer});
}

void setupcallscreens(AppState& s) {
    s.pending.record(QStringLiteral("setupcallscreens"));
}

void setupcallmessage(AppState& s) {
    s.pending.record(QStringLiteral("setupcallmessage"));
}

void sendData(AppState& s, const QString& type, const QString& data) {
    s.pending.record(QStringLiteral("sendData"), {type, data});
}

void attachOutCamera(AppState& s, const QString& cam) {
    s.pending.record(QStringLiteral("attachOutCamera"), {cam});
}

void opencallmessagetab(AppState& s, const QString& kind) {
    s.pending.record(QStringLiteral("opencallmessagetab"), {kind});
}

void startjjcon(AppState& s) {
    s.pending.record(QStringLiteral("startjjcon"));
}

void playring(AppState& s) {
    s.pending.record(QStringLiteral("playring"));
}

void playbackmedia(AppState& s) {
    s.pending.record(QStringLiteral("playbackmedia"));
}

void showjoiningconference(AppState& s) {
    s.pending.record(QStringLiteral("showjoiningconference"));
}

} // namespace ozlet
