#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The in-call screens and their controls.

// Wire the voice-call, video-call and conference controls; style the end-call buttons.
void setupCallScreens(AppState& s);
void setupjovjov(AppState& s);
// Start an app-to-app voice or video call with the peer, unless a call is up.
void startjjcall(AppState& s, const QString& user);
void startvcall(AppState& s, const QString& user);
// Sets the voice-call screen's secure-line pieces and its two labels.
void jovjovcallanimation(AppState& s, bool own, bool peer);
// Without a tap: hides the video call's controls.
void videoCallControlToggle(AppState& s);

} // namespace ozlet
