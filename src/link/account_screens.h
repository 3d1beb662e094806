#pragma once

#include <QString>

#include "net/request_slot.h"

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

// The sign-up slot's handlers.
void registerSuccessful(AppState& s, const QString& answer);
void handleRegisterLoadError(AppState& s, TransportError failure);
// "EMAIL" or "SMS": how the activation code reaches the user.
void setactivationmode(AppState& s, const QString& mode);

// Start-up: style and wire the profile, password, options, sign-up, activation, own-number,
// web-view, welcome, about and licence screens.
void setupprofilescreen(AppState& s);
void setuppasswordscreen(AppState& s);
void setupoptionsscreen(AppState& s);
void setupregisterscreen(AppState& s);
void setupactivation(AppState& s);
void setupphonenumber(AppState& s);
void setupwebview(AppState& s);
void setupwelcome(AppState& s);
void setupabout(AppState& s);
void setuplicensescreen(AppState& s);

} // namespace ozlet
