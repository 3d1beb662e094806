#pragma once

namespace ozlet {

struct AppState;

// Directory search and the blocked list.

// Wires the search screen.
void setupSearchScreen(AppState& s);
// Styles the search screen's field and buttons and hides its result list.
void setupsearchlist(AppState& s);
// Rebuilds the search screen's result list over dpslist.
void cleanandredrawsearchlist(AppState& s);
// The contact suggestions: keeps the auto-add flag for the matching that follows; without an
// own number it asks for one on the own-number screen.
void suggestusers(AppState& s, bool autoadd = false);

} // namespace ozlet
