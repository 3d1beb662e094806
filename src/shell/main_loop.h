#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// The frame scheduler runs on a repeating timer of this period instead of display frames.
inline constexpr int kFramePeriodMs = 50;

// The frame scheduler: while logged in, the activity poll, the peer keepalive and the
// position upload by wall-clock seconds since each last ran.
void frameTick(AppState& s);
// The one-second tick: counts blinkercounter and runs the jobs due at that count.
void blinker(AppState& s);

// Starts the frame scheduler's repeating timer (once).
void startFrameScheduler(AppState& s);
// Starts the one-second tick, only while blinkeruint is 0.
void startBlinker(AppState& s);

// The app came to the foreground, or left it.
void handleActivate(AppState& s);
void handleDeactivate(AppState& s);
// Calls handleActivate or handleDeactivate when the window's front state really changed.
void setInFront(AppState& s, bool inFront);
// Follows the stage window: shown and not minimised is the foreground.
void installFrontHandlers(AppState& s);

// The platform invoked the app; the first argument, when there is one, is the URL.
void onInvoking(AppState& s, const QStringList& arguments);
// Registers onInvoking with the platform's invocations.
void installInvocationHandler(AppState& s);

void scheduleRestart(AppState& s);
void removeRestart(AppState& s);
// Cancels every status-bar notification and ends the process.
void exitapp(AppState& s);

} // namespace ozlet
