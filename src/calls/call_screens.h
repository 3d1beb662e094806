#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The in-call screens and their controls.

// Wire the voice-call and video-call controls (and the conference screen's).
void setupCallScreens(AppState& s);
// Styles the end-call buttons (the conference screen's too) and the voice screen's Start.
void setupjovjov(AppState& s);
// Start an app-to-app voice or video call with the peer, unless a call is up.
void startjjcall(AppState& s, const QString& user);
void startvcall(AppState& s, const QString& user);
// Sets the voice-call screen's secure-line pieces and its two labels.
void jovjovcallanimation(AppState& s, bool own, bool peer);
// Mute on the voice and conference screens, and on the video screen.
void mutetoggle(AppState& s);
void mutetogglevcall(AppState& s);
// PrivateMic on and off.
void securemictoggle(AppState& s);
// A tap shows the video call's controls for six seconds, or hides them; without a tap (the
// tick) it hides them.
void videoCallControlToggle(AppState& s, bool tap = false);

} // namespace ozlet
