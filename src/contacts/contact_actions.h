#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The contact actions pop-up: the hub from one contact into chat, calls, files, location,
// voice and video messages, renaming and deleting. Every action works on the contact whose
// key (its JovID) the pop-up holds, not on whatever row is selected when it runs.

// Wires the pop-up's controls to their handlers.
void setupContactSelect(AppState& s);

// Opens the pop-up for the row selected in the contacts screen's selection list; nothing is
// selected: nothing happens.
void opencontactselect(AppState& s);
// Selects the first contact row with that JovID; without one the selection stays as it was.
void selectcontact(AppState& s, const QString& userid);
// Hides the pop-up.
void closecontactselect(AppState& s);
// The sharing actions for the contact in the key: "LOCATION", "AUDIO" or "VIDEO".
void sharewithcontact(AppState& s, const QString& stype);
// The avatar loader's completion: the picture is drawn smoothed.
void csaloaded(AppState& s);

// The controls' handlers; the chat's sharing pop-up and hold-to-talk button reuse the
// location, message and call ones.
void mouseUPHandlerCloseCS(AppState& s);
void mouseUPHandlerEditCS(AppState& s);
void mouseUPHandlerIMCS(AppState& s);
void mouseUPHandlerCallCS(AppState& s);
void mouseUPHandlerVideoCS(AppState& s);
void mouseUPHandlerShareCS(AppState& s);
void mouseUPHandlerDeleteCS(AppState& s);
void mouseUPHandlerLocationCS(AppState& s);
void mouseUPHandlerVMessageCS(AppState& s);
void mouseDOWNHandlerAMessageCS(AppState& s);
void mouseUPHandlerAMessageCS(AppState& s);
void mouseOUTHandlerAMessageCS(AppState& s);

// The actions the chat's sharing pop-up and voice button reuse, on the contact in the pop-up's
// id field: share the own location, voice call, video call, video message, and the voice
// control's release (send) and slide-off (cancel).
void mouseUPHandlerLocationCS(AppState& s);
void mouseUPHandlerCallCS(AppState& s);
void mouseUPHandlerVideoCS(AppState& s);
void mouseUPHandlerVMessageCS(AppState& s);
void mouseUPHandlerAMessageCS(AppState& s);
void mouseOUTHandlerAMessageCS(AppState& s);

} // namespace ozlet
