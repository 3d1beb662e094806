#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The camera in use and the size of the own video view.

// The first camera facing the side ("FRONT" or "BACK", any case; a camera that does not say
// counts as a front one), set to the capture mode of the connection type; "FRONT" also marks
// the front camera in use and shows the camera-switch control. Without a camera of that side:
// the default camera, nothing else touched ("" when there is no camera at all).
QString getCamera(AppState& s, const QString& side);

// True when cameras of both sides are there, so the camera switch has something to switch to.
bool cameraSwitchOffered(const AppState& s);

// Swaps to the camera of the other side, shows it in the own preview and, during a call, sends
// it on the published stream and tells the peer the new side when the side really changed.
void switchCamera(AppState& s);

// A release on the own-video icon video_rout.
void videoOutMouseUp(AppState& s);

} // namespace ozlet
