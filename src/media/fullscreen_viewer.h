#pragma once

namespace ozlet {

struct AppState;

// The full-screen viewer of pictures and videos.

// Wires the viewer.
void setupFullscreen(AppState& s);
void closefullscreen(AppState& s);

} // namespace ozlet
