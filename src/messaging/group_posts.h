#pragma once

namespace ozlet {

struct AppState;

// Group posts.

void setuppostgroups(AppState& s);
// Closes the group post screen.
void closepostgroups(AppState& s);
// Posts the composer's text to the group in its gid field.
void sendpostgroups(AppState& s);

// Posts the composer's text to the shown group.
void sendpostgroups(AppState& s);

} // namespace ozlet
