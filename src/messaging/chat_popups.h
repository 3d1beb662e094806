#pragma once

namespace ozlet {

struct AppState;

// The chat's pop-ups and emoticons.

// Wires the chat's sharing, media and selection pop-ups and the emoticons.
void setupChatPopups(AppState& s);
void loadsmileys(AppState& s);
// Builds the animated emoticons, the first time in a run.
void loadanimotes(AppState& s);
// Toggle the chat's smiley picker and media pop-up.
void opensmileyselect(AppState& s, bool flag = false);
void openmediapopup(AppState& s);
// Message-box action: the update request to the peer.
void sendupdaterequest(AppState& s);

} // namespace ozlet
