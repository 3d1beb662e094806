#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The data message a call stream carries about its sender's camera.
struct CallDataMessage {
    QString user;
    QString type;
    QString data;
};

// Microphone, camera, sounds and the audio route of calls.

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

// Sends a CallDataMessage (own user name, type, data) on the published stream nsout when it
// exists; the camera switch sends "orientation" with "FRONT" or "BACK".
void sendData(AppState& s, const QString& type, const QString& data);
// A CallDataMessage that arrived on a call stream, or as the server's call of that name.
void onMetaData(AppState& s, const CallDataMessage& info);
// Sends the camera cam on the published stream nsout instead of the one it carried.
void attachOutCamera(AppState& s, const QString& cam);

} // namespace ozlet
