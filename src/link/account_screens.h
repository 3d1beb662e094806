#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Profile, password and options screens.

// Shows the option fields (intervals, sound, ring, location, keyboard marks, language) on the
// options screen.
void showoptionvalues(AppState& s);

// Close the password and the profile screens (the profile routes to "home").
void closepassword(AppState& s);
void closeprofile(AppState& s);
// Fills the profile screen.
void setupprofile(AppState& s);

// Start-up: style and wire the profile, password and options screens.
void setupprofilescreen(AppState& s);
void setuppasswordscreen(AppState& s);
void setupoptionsscreen(AppState& s);

} // namespace ozlet
