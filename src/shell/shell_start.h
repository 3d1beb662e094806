#pragma once

namespace ozlet {

struct AppState;

// The shell's fields as the start-up gives them: login flags and identity, the main loop's
// clocks, the tunables, the device fields, the file names, the record lists made at start.
void setShellStartValues(AppState& s);

} // namespace ozlet
