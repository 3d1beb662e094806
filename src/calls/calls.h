#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Calls.

// Places the two media-connection indicator icons at the top right.
void loadncind(AppState& s);

// Ends a running app-to-app voice or video call (in a video conference, the conference);
// clears the call flags and routes to "home" on the way.
void endvideocall(AppState& s);
// Sets the voice-call screen's secure-line pieces and its two labels.
void jovjovcallanimation(AppState& s, bool own, bool peer);
// Start an app-to-app voice or video call with the peer, unless a call is up.
void startjjcall(AppState& s, const QString& user);
void startvcall(AppState& s, const QString& user);
// Hides the conference screen.
void closeconcall(AppState& s);

// Sends the conference roster of the checked member rows of dpglist.
void updateconference(AppState& s);
// Stops the sound playing now on sndch (the ring); a failure to stop is ignored.
void stopsndch(AppState& s);

} // namespace ozlet
