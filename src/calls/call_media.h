#pragma once

#include <QString>

#include "calls/call_devices.h"
#include "shell/device_bridge.h"

namespace ozlet {

struct AppState;
class VideoView;
namespace rtmp {
class MediaStream;
}

// What a call needs of the microphone, the camera and the audio route.

// The microphone and the camera themselves (getmic, releasemic, getcam, makemicexclusive) are
// the call devices'.
// Sends the own microphone on the published stream (on false: nothing).
void attachCallMicrophone(AppState& s, bool on);
// Shows the video a played stream carries in a view.
void showStreamVideo(AppState& s, VideoView* view, rtmp::MediaStream* stream);
// The exclusive-camera command of the device.
void makecamexclusive(AppState& s);
// Switches the platform's playback mode when it differs, the loudspeaker off and the global
// volume nsst; Unchanged does nothing.
void selectPlaybackMode(AppState& s, PlaybackMode mode);
// The volume of call playback on the played stream and globally.
void setCallVolume(AppState& s, double volume);

} // namespace ozlet
