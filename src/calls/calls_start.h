#pragma once

namespace ozlet {

struct AppState;

// The calls' fields as the start-up gives them: no call and no conference, the back camera,
// the microphone unused, the sound tunables, the media server's default address.
void setCallsStartValues(AppState& s);

} // namespace ozlet
