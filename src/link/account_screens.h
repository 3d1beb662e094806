#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Sign-up, activation, about, licence, web-view and welcome screens.

// Switches the business features of the screens on or off.
void enablebusiness(AppState& s, bool on);
// Opens the activation-code screen.
void openactivation(AppState& s);
// Prepares the sign-up screen as it opens.
void loadregister(AppState& s);

// Closes the web view.
void closewebview(AppState& s);
// Shows the about screen.
void loadabout(AppState& s);

// The sign-up slot's handlers.
void registerSuccessful(AppState& s, const QString& answer);
void handleRegisterLoadError(AppState& s, TransportError failure);
// "EMAIL" or "SMS": how the activation code reaches the user.
void setactivationmode(AppState& s, const QString& mode);

// Start-up: style and wire the sign-up, activation, own-number, web-view, welcome, about and
// licence screens.
void setupregisterscreen(AppState& s);
void setupactivation(AppState& s);
void setupphonenumber(AppState& s);
void setupwebview(AppState& s);
void setupwelcome(AppState& s);
void setupabout(AppState& s);
void setuplicensescreen(AppState& s);

} // namespace ozlet
