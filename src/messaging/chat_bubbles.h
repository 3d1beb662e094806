#pragma once

namespace ozlet {

struct AppState;

// The chat's bubble column.

// Ends the chat screen's conversation (poll, bubbles, media); the screen stays.
void endim(AppState& s);

} // namespace ozlet
