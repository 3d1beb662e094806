#pragma once

namespace ozlet {

struct AppState;

// The Attachments screen: voice and video messages.

void setupavmessage(AppState& s);
// Open and close the attachments screen.
void openavmessages(AppState& s);
void closeavmessage(AppState& s);
// Ends an attachment's playback.
void stopavmessage(AppState& s);
// The play position of AVPlayNS in seconds.
double avPlayTime(AppState& s);

} // namespace ozlet
