#pragma once

namespace ozlet {

struct AppState;

// The check-box picker rows and the message-delete screen they fill.

// Empties the message-delete list and hides its screen.
void closelogdelete(AppState& s);

} // namespace ozlet
