#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "platform/audio_out.h"
#include "platform/camera.h"

namespace ozlet {

struct AppState;
class VideoView;

namespace rtmp {
class MediaStream;
}

// The data message a call stream carries about its sender's camera.
struct CallDataMessage {
    QString user;
    QString type;
    QString data;
};

// Microphone, camera, sounds and the audio route of calls.

// Takes the default microphone with gain micgainup; its sound goes, one Speex frame per audio
// message, on the published stream nsout while that stream publishes. No microphone:
// errormicinuse; refused: errormicaccess. Every caller wants the call codec, "C".
void getmic(AppState& s, const QString& audiofor = QStringLiteral("C"));
// A block of samples from the microphone taken by getmic.
void onMicSampleData(AppState& s, const QVector<float>& samples);
// The microphone's activity and status events change nothing the user sees.
void onMicActivity(AppState& s);
void onMicStatus(AppState& s);
// Lets the microphone go; nothing is encoded after this. Without one held it does nothing.
void releasemic(AppState& s);
// Ask the device layer to hold the microphone, or the camera, for the app alone.
void makemicexclusive(AppState& s);
void makecamexclusive(AppState& s);
// Takes the camera: the front one where permission allows, else the default one.
void getcam(AppState& s);

// Puts the built-in incoming-message sound at index 12 of keysnd.
void loadsounds(AppState& s);
// Places the two media-connection indicator icons at the top right.
void loadncind(AppState& s);
// The ring of an incoming call: played once from its start, its channel kept in sndch.
void playRing(AppState& s);
// Plays the sound at that index of keysnd once on sndch (12: the incoming chat text).
void playKeySound(AppState& s, qint32 index);
// Stops the sound playing now on sndch (the ring); a failure to stop is ignored.
void stopSndch(AppState& s);
// Audio playback in voice mode goes into media mode, so the ring is heard.
void playbackMedia(AppState& s);
// Switches the platform's playback mode when it differs; each switch turns the loudspeaker
// off and sets the global volume to nsst.
void setPlaybackMode(AppState& s, AudioOut::Mode mode);

// Sends a CallDataMessage (own user name, type, data) on the published stream nsout when it
// exists; the camera switch sends "orientation" with "FRONT" or "BACK".
void sendData(AppState& s, const QString& type, const QString& data);
// A CallDataMessage that arrived on a call stream, or as the server's call of that name.
void onMetaData(AppState& s, const CallDataMessage& info);
// Sends the camera cam on the published stream nsout instead of the one it carried ("" for
// none): its frames go to the video sender of nsout (setOutVideoSender).
void attachOutCamera(AppState& s, const QString& cam);

// Turns the frames of the camera on nsout into video there (publishOutVideo sets it); frames
// are dropped while there is none.
using OutVideoSender = std::function<void(const CameraFrame& frame)>;
void setOutVideoSender(AppState& s, OutVideoSender sender);
// Whether an own picture is still being encoded for nsout.
bool outVideoEncoding(AppState& s);
// Encodes the frames of the camera on nsout as video on that stream, at the capture mode of
// the camera cam and turned for the side usingcam; the preview shows each picture that goes.
// Until stopOutVideo.
void publishOutVideo(AppState& s, VideoView* preview);
void stopOutVideo(AppState& s);

// Plays the Speex audio that arrives on a played call stream, at the volume nsst, until
// stopCallAudio or the stream goes.
void playCallAudio(AppState& s, rtmp::MediaStream* stream);
void stopCallAudio(AppState& s, rtmp::MediaStream* stream);
// The volume of the call's sound: on every played call stream and as the global volume.
void setCallVolume(AppState& s, double volume);
// Shows the pictures of a played call stream in the view, until stopStreamVideo or the
// stream goes; the view starts black.
void showStreamVideo(AppState& s, VideoView* view, rtmp::MediaStream* stream);
void stopStreamVideo(AppState& s, rtmp::MediaStream* stream);

} // namespace ozlet
