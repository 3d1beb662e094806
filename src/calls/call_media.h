#pragma once

#include <QString>

#include "shell/device_bridge.h"

namespace ozlet {

struct AppState;
class VideoView;
namespace rtmp {
class MediaStream;
}

// What a call needs of the microphone, the camera and the audio route.

// Takes the microphone into mic; micAccess turns true once its first samples arrive.
void getmic(AppState& s);
// Lets the microphone go; nothing is sent from it any more.
void releasemic(AppState& s);
// Takes the camera into cam (its id, "" when there is none).
void getcam(AppState& s);
// Sends the own microphone on the published stream (on false: nothing).
void attachCallMicrophone(AppState& s, bool on);
// Shows the video a played stream carries in a view.
void showStreamVideo(AppState& s, VideoView* view, rtmp::MediaStream* stream);
// The exclusive-microphone and exclusive-camera commands of the device.
void makemicexclusive(AppState& s);
void makecamexclusive(AppState& s);
// Switches the platform's playback mode when it differs, the loudspeaker off and the global
// volume nsst; Unchanged does nothing.
void selectPlaybackMode(AppState& s, PlaybackMode mode);
// The volume of call playback on the played stream and globally.
void setCallVolume(AppState& s, double volume);

} // namespace ozlet
