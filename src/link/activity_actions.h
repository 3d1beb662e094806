#pragma once

#include <QString>

#include "link/link_state.h"
#include "shell/message_box.h"

namespace ozlet {

struct AppState;

// The accept and refuse actions of the waiting event, run from the prompts' buttons. Each
// acts on the event its prompt was shown for (promptevent while a prompt's button runs, the
// incoming-call alert's event for the call actions), else on the PendingActivity as it stands.

// Accept: chat, group-chat invitation, voice call, voice conference, video call, video
// conference, voice or video message, contact request, file.
void butactim(AppState& s);
void butacticonf(AppState& s);
void butactjcall(AppState& s);
void butactjconf(AppState& s); // a voice conference; butactvconf joins as video
void butactvcall(AppState& s);
void butactvconf(AppState& s);
void butactavmsg(AppState& s);
void butactreq(AppState& s);
void butactrecfile(AppState& s);

// Refuse: voice or video message, contact request, file.
void butactavmsgdel(AppState& s);
void butactreqdel(AppState& s);
void butactrecfiledel(AppState& s);

// Shows the waiting event's prompt again: "im" opens the chat, a call kind ("jcall", "jconf",
// "vcall", "vconf") the incoming-call alert (stopping the ring first when stopsound), any
// other kind the stored prompt in the message box. An empty prompt shows nothing.
void buttonactivity(AppState& s, const QString& kind, bool stopsound = true);

// The unread heads (slots 1 to maxuhead) and the group head.
void activateuhead(AppState& s, qint32 id);
void uheadmouseUp1(AppState& s);
void uheadmouseUp2(AppState& s);
void uheadmouseUp3(AppState& s);
void uheadmouseUp4(AppState& s);
void activateguhead(AppState& s, qint32 id = 1);
void guheadmouseUp1(AppState& s);
// Fills the head slots from the chats list: the first maxuhead rows with unread lines.
void loaduhead(AppState& s);

// The PendingActivity's fields as they stand now.
ActivityEvent currentActivityEvent(const AppState& s);
// Opens a message box whose buttons act on the given event, whatever later answers do to the
// PendingActivity meanwhile.
void showEventPrompt(AppState& s, const QString& text, const ActivityEvent& event,
                     MsgOrigin origin);
// The incoming-call alert for kind, remembering its event for the answer.
void openEventCallAlert(AppState& s, const QString& kind);

} // namespace ozlet
