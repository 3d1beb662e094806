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

OZLET_PENDING_STUB(openconcall);
void openconcall(AppState& s) {
    s.pending.record(QStringLiteral("openconcall"));
}

OZLET_PENDING_STUB(playKeySound);
void playKeySound(AppState& s, qint32 index) {
    s.pending.record(QStringLiteral("playKeySound"), {QString::number(index)});
}

OZLET_PENDING_STUB(startvideocall);
void startvideocall(AppState& s) {
    s.pending.record(QStringLiteral("startvideocall"));
}

OZLET_PENDING_STUB(redrawconference);
void redrawconference(AppState& s, const QString& ctype) {
    s.pending.record(QStringLiteral("redrawconference"), {ctype});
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

OZLET_PENDING_STUB(endvideocall);
void endvideocall(AppState& s) {
    s.pending.record(QStringLiteral("endvideocall"));
}

OZLET_PENDING_STUB(jovjovcallanimation);
void jovjovcallanimation(AppState& s, bool own, bool peer) {
    s.pending.record(QStringLiteral("jovjovcallanimation"),
                     {own ? QStringLiteral("true") : QStringLiteral("false"),
                      peer ? QStringLiteral("true") : QStringLiteral("false")});
}

OZLET_PENDING_STUB(startjjcall);
void startjjcall(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("startjjcall"), {user});
}

OZLET_PENDING_STUB(startvcall);
void startvcall(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("startvcall"), {user});
}

OZLET_PENDING_STUB(closeconcall);
void closeconcall(AppState& s) {
    s.pending.record(QStringLiteral("closeconcall"));
}

OZLET_PENDING_STUB(updateconference);
void updateconference(AppState& s) {
    s.pending.record(QStringLiteral("updateconference"));
}

OZLET_PENDING_STUB(setupjovjov);
void setupjovjov(AppState& s) {
    s.pending.record(QStringLiteral("setupjovjov"));
}

OZLET_PENDING_STUB(setupvideocall);
void setupvideocall(AppState& s) {
    s.pending.record(QStringLiteral("setupvideocall"));
}

OZLET_PENDING_STUB(videoCallControlToggle);
void videoCallControlToggle(AppState& s) {
    s.pending.record(QStringLiteral("videoCallControlToggle"));
}

OZLET_PENDING_STUB(jjcallSuccess);
void jjcallSuccess(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("jjcallSuccess"), {answer});
}

OZLET_PENDING_STUB(keepalivevcallResult);
void keepalivevcallResult(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("keepalivevcallResult"), {answer});
}

OZLET_PENDING_STUB(keepalivevcallResultIO);
void keepalivevcallResultIO(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("keepalivevcallResultIO"));
}

OZLET_PENDING_STUB(jwcSuccessful);
void jwcSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("jwcSuccessful"), {answer});
}

OZLET_PENDING_STUB(smsSuccessful);
void smsSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("smsSuccessful"), {answer});
}

OZLET_PENDING_STUB(setupCallScreens);
void setupCallScreens(AppState& s) {
    s.pending.record(QStringLiteral("setupCallScreens"));
}

OZLET_PENDING_STUB(setupCallMessage);
void setupCallMessage(AppState& s) {
    s.pending.record(QStringLiteral("setupCallMessage"));
}

OZLET_PENDING_STUB(opencallmessagetab);
void opencallmessagetab(AppState& s, const QString& kind) {
    s.pending.record(QStringLiteral("opencallmessagetab"), {kind});
}

OZLET_PENDING_STUB(startjjcon);
void startjjcon(AppState& s) {
    s.pending.record(QStringLiteral("startjjcon"));
}

OZLET_PENDING_STUB(showJoiningConference);
void showJoiningConference(AppState& s) {
    s.pending.record(QStringLiteral("showJoiningConference"));
}

} // namespace ozlet
