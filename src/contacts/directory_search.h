#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Directory search and the blocked list.

// Wires the search screen.
void setupSearchScreen(AppState& s);
// Styles the search screen's field and buttons and hides its result list.
void setupsearchlist(AppState& s);
// Rebuilds the search screen's result list over dpslist.
void cleanandredrawsearchlist(AppState& s);
// The answer and the transport error of a directory or suggestion search.
void gotuserlist(AppState& s, const QString& answer);
void gotuserlistIO(AppState& s);

} // namespace ozlet
