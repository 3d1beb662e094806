#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Sign-up, activation, profile, password, options, about, licence, web-view and welcome
// screens.

// Shows the option fields (intervals, sound, ring, location, keyboard marks, language) on the
// options screen.
void showoptionvalues(AppState& s);

// Switches the business features of the screens on or off.
void enablebusiness(AppState& s, bool on);
// Opens the activation-code screen.
void openactivation(AppState& s);
// Prepares the sign-up screen as it opens.
void loadregister(AppState& s);

// Close the web view, the password and the profile screens (the profile routes to "home").
void closewebview(AppState& s);
void closepassword(AppState& s);
void closeprofile(AppState& s);
// Fills the profile screen.
void setupprofile(AppState& s);
// Shows the about screen.
void loadabout(AppState& s);

} // namespace ozlet
