#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Sign-up, activation, profile, password, options, about, licence, web-view and welcome
// screens.

// Shows the option fields (intervals, sound, ring, location, keyboard marks, language) on the
// options screen.
void showoptionvalues(AppState& s);

} // namespace ozlet
