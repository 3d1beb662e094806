#pragma once

namespace ozlet {

struct AppState;

// The media fields as the start-up gives them: no position and nothing shared, no file on its
// way, no recording, the limits of files and recordings, the near-by search's radius.
void setMediaStartValues(AppState& s);

} // namespace ozlet
