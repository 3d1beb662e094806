#pragma once

namespace ozlet {

struct AppState;

// The message recorder over the media server.

// Closes the recorder.
void avmessagecancel(AppState& s);
// The tick's jobs: end the recorder's recording and playback.
void stoprecording(AppState& s);
void stopplaying(AppState& s);

} // namespace ozlet
