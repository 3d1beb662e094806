#pragma once

#include <QString>
#include <QStringList>

#include "net/request_slot.h"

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

// Start-up set-ups, the tick's job and the call slots' handlers.
// Binds the home screen's contact list view and the SMS recipient box to their lists.
void setupcontactlist(AppState& s);
// Puts the built-in incoming-message sound at index 12 of keysnd.
void loadsounds(AppState& s);
void setupjovjov(AppState& s);
void setupvideocall(AppState& s);
void setupcallhistory(AppState& s);
// Without a tap: hides the video call's controls.
void videoCallControlToggle(AppState& s);
void jjcallSuccess(AppState& s, const QString& answer);
void keepalivevcallResult(AppState& s, const QString& answer);
void keepalivevcallResultIO(AppState& s, TransportError failure);
void jwcSuccessful(AppState& s, const QString& answer);
void smsSuccessful(AppState& s, const QString& answer);
// Wire the voice-call, video-call and conference controls; the incoming-call alert.
void setupcallscreens(AppState& s);
void setupcallmessage(AppState& s);

// Sends a CallDataMessage (own user name, type, data) on the published stream nsout when it
// exists; the camera switch sends "orientation" with "FRONT" or "BACK".
void sendData(AppState& s, const QString& type, const QString& data);
// Sends the camera cam on the published stream nsout instead of the one it carried.
void attachOutCamera(AppState& s, const QString& cam);

// The incoming-call alert for the waiting event's prompt: "jcall", "jconf", "vcall" or "vconf".
void opencallmessagetab(AppState& s, const QString& kind);
// Starts the conference of confid and contype.
void startjjcon(AppState& s);
// The ring of an incoming call: played once from its start, its channel kept in sndch.
void playring(AppState& s);
// Audio playback in voice mode goes into media mode, so the ring is heard.
void playbackmedia(AppState& s);
// The conference screen as a joining callee sees it: "Joining group call", no secure icons,
// start buttons, close button or bars, shown above everything.
void showjoiningconference(AppState& s);

} // namespace ozlet
