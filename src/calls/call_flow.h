#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// App-to-app calls: set-up, keepalive and end.

void setupvideocall(AppState& s);
// Once the media connection is up: publishes the own stream and plays the peer's.
void startvideocall(AppState& s);
// Ends a running app-to-app voice or video call (in a video conference, the conference);
// clears the call flags and routes to "home" on the way.
void endvideocall(AppState& s);

// The call set-up and call keepalive slots' handlers.
void jjcallSuccess(AppState& s, const QString& answer);
void keepalivevcallResult(AppState& s, const QString& answer);
void keepalivevcallResultIO(AppState& s, TransportError failure);

} // namespace ozlet
