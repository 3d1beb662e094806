#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The contact actions pop-up.

// Closes the pop-up.
void closecontactselect(AppState& s);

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
