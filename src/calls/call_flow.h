#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// App-to-app calls: set-up, keepalive and end.

// Starts a call with the peer of that account id; ctype "jjcall" (voice) or "vcall" (video).
void initvideocall(AppState& s, const QString& callwith, const QString& ctype);
void makejjcallreq(AppState& s);
void setupvideocall(AppState& s);
// Lays out the video-call elements for the peer's platform and version.
void orientvideocall(AppState& s, const QString& callwith = QString());
// Once the media connection is up: publishes the own stream and plays the peer's.
void startvideocall(AppState& s);
// The one-second call counter.
void callcount(AppState& s);
void keepalivevcall(AppState& s);
// Ends a running app-to-app voice or video call (during a conference, the conference); clears
// the call flags and routes to "home" on the way. oncall: the peer was busy.
void endvideocall(AppState& s, bool oncall = false);

// The call set-up, keepalive and end slots' handlers.
void jjcallSuccess(AppState& s, const QString& answer);
void keepalivevcallResult(AppState& s, const QString& answer);
void keepalivevcallResultIO(AppState& s, TransportError failure);
void endcallSuccessful(AppState& s, const QString& answer);

// The counter as the call screens show it: "45 sec", "1:05 m:s".
QString callCounterText(qint64 seconds);
// The media-server URL and the secure flag of a set-up answer after its result character.
struct CallInitItems {
    QString url;
    bool secure = false;
};
CallInitItems parseCallInitAnswer(const QString& rest);

} // namespace ozlet
