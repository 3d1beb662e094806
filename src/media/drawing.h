#pragma once

namespace ozlet {

struct AppState;

// The drawing board.

// Start-up set-up of the board.
void startdrawing(AppState& s);
void closedrawing(AppState& s);

} // namespace ozlet
