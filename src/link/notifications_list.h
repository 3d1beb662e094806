#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The notifications list of offered files, contact requests, messages and location notes.

// Show and hide the notifications list.
void openNotifications(AppState& s);
void closeNotifications(AppState& s);

// Reads the user's notifications list from its file.
void readNotifications(AppState& s);
// Start-up: the list screen, and the activity button that opens it (styled, wired, hidden).
void setupNotifications(AppState& s);
void setupactivitybutton(AppState& s);


} // namespace ozlet
