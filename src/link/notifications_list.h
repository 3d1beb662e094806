#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The notifications list of offered files, contact requests, messages and location notes.

// Show and hide the notifications list.
void openNotifications(AppState& s);
void closeNotifications(AppState& s);

} // namespace ozlet
