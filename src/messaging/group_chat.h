#pragma once

#include <QPointF>
#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The live group chat: a server-held room that the members of a group share while its screen
// is open.

// Start-up skins and wiring of the room's screen and its more panel.
void setupchatgroups(AppState& s);

// Starts a room for the selected group (when it has members) with savegroupconf.php.
void opengroupchat(AppState& s);
void savedconf(AppState& s, const QString& answer);
void savedconferror(AppState& s, TransportError failure);

// Opens the room of confid: mygroup for a room the user started, false for an invitation.
void openchatgroups(AppState& s, bool mygroup = false);
// The member count of an invited room.
void getchatconfmem(AppState& s);
void gotconfmem(AppState& s, const QString& answer);
void gotconfmemerror(AppState& s, TransportError failure);
// The room's keepalive; an answer "0" closes the room.
void getkaconf(AppState& s);
void gotkaconf(AppState& s, const QString& answer);

// One poll tick: a fetch, and the keepalive every 30th tick.
void congetter(AppState& s);
// Fetches the room's new lines (hist: its history) while in front, unless a fetch is out.
void getconchat(AppState& s, bool hist = false);
void conGetSuccessful(AppState& s, const QString& answer);
void handleconGetLoadError(AppState& s, TransportError failure);

// Sends the typed line into the open room.
void sendconchat(AppState& s);
void conSendSuccessful(AppState& s, const QString& answer);
void handleconSendLoadError(AppState& s, TransportError failure);

// Leaves the room (delconf.php) and hides its screen; with route, goes on to the contacts
// screen (a routing that closes the room goes to its own destination instead).
void closechatgroups(AppState& s, bool route = true);
void endchatconf(AppState& s, const QString& id);

// The composer.
void mouseDownHandlerGCSend(AppState& s);
void mouseDownHandlerGCBack(AppState& s);
void gcmsgFocusIn(AppState& s);
void gcmsgFocusOut(AppState& s);
// The soft keyboard went down: the screen back at its place.
void gckbD(AppState& s);
void GCchangeListener(AppState& s);
// The more panel and the smiley picker, each toggled.
void mouseDownHandlerGCMore(AppState& s);
void opengroupmore(AppState& s);
void mouseUpHandlerGCSmiley(AppState& s);
void opengroupsmiley(AppState& s);

// Touch on the bubble pane, in the pane's coordinates; scrollToGCL tweens it to a position.
void onTouchBeginGCL(AppState& s, QPointF at);
void onTouchMoveGCL(AppState& s, QPointF at);
void onTouchEndGCL(AppState& s, QPointF at);
void scrollToGCL(AppState& s, double to, int durationMs, bool easeOutBack);

} // namespace ozlet
