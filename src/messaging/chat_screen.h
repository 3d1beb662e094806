#pragma once

namespace ozlet {

struct AppState;

// The chat screen and its composer.

// Wires the chat screen.
void setupImScreen(AppState& s);
// Puts the composer back to its one-line height.
void resetIMmsgheight(AppState& s);
// Switches the chat, group-chat and group-post inputs between the system and the private
// keyboard.
void toggleKeyboardType(AppState& s, bool useVK);
// Message-box action: asks the peer to update for voice notes.
void sendupdaterequestVoice(AppState& s);

} // namespace ozlet
