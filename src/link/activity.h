#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The activity poll and its dispatcher.

// Sends one poll of the activity script (activity.php) through its slot, then binds the UDP
// socket when the app is in front, online and the socket is not bound.
void getactivity(AppState& s);
// The activity slot's handlers: the answer hands each event to its feature, rings and wakes
// for calls, fills the notifications list, applies the server's intervals and notices a login
// elsewhere; a transport failure only marks the app offline.
void gotactivity(AppState& s, const QString& answer);
void gotactivityIO(AppState& s, TransportError failure);
// The client keepalive slot's handlers (nothing sends on that slot).
void gotka(AppState& s, const QString& answer);
void gotkaIO(AppState& s, TransportError failure);

// The kinds of activity event that have a prompt.
enum class ActivityKind { Im, Iconf, Jcall, Jconf, Vcall, Vconf, AvMessage, Request, RecFile };

// The prompt of an event: the visible text with party filled in as plain text, "::", then the
// markup (second button, title, its label, the Ok action). confid is the conference's id.
QString activityPrompt(const AppState& s, ActivityKind kind, const QString& party,
                       const QString& confid = QString());

// The kinds whose prompt the incoming-call alert shows: "jcall", "jconf", "vcall", "vconf".
bool isCallKind(const QString& kind);

} // namespace ozlet
