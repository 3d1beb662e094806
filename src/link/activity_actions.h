#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The accept and refuse actions of the waiting event, run from the prompts' buttons.

// Accept: chat, group-chat invitation, voice call, voice conference, video call, video
// conference, voice or video message, contact request, file.
void butactim(AppState& s);
void butacticonf(AppState& s);
void butactjcall(AppState& s);
void butactjconf(AppState& s);
void butactvcall(AppState& s);
void butactvconf(AppState& s);
void butactavmsg(AppState& s);
void butactreq(AppState& s);
void butactrecfile(AppState& s);

// Refuse: voice or video message, contact request, file.
void butactavmsgdel(AppState& s);
void butactreqdel(AppState& s);
void butactrecfiledel(AppState& s);

} // namespace ozlet
