#pragma once

namespace ozlet {

struct AppState;

// Group posts.

void setuppostgroups(AppState& s);
// Closes the group post screen.
void closepostgroups(AppState& s);

} // namespace ozlet
