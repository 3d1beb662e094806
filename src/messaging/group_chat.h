#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The live group chat.

void setupchatgroups(AppState& s);
// Hand-off of the activity answer: the live group chat of confid opened (the flag is false from
// the activity actions).
void openchatgroups(AppState& s, bool flag);
// Closes the live group chat and routes to "home".
void closechatgroups(AppState& s);
// Sends the typed line into the open room.
void sendconchat(AppState& s);

// The live group-chat slots' handlers.
void conGetSuccessful(AppState& s, const QString& answer);
void handleconGetLoadError(AppState& s, TransportError failure);
void conSendSuccessful(AppState& s, const QString& answer);
void handleconSendLoadError(AppState& s, TransportError failure);

// Sends the composer's line to the open room; toggles its smiley panel.
void sendconchat(AppState& s);
void opengroupsmiley(AppState& s);
// Opens the live chat of the selected group.
void opengroupchat(AppState& s);

} // namespace ozlet
