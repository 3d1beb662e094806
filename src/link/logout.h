#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Ending a login, and the forgot-password screen.

// Tells direct peers and the server, clears the user's data and shows the login screen. The
// full form (clearfile) also deletes the saved login and the call-history cache.
void logout(AppState& s, bool clearfile = true);
void clearuserdata(AppState& s, bool clearfile = true);
// The logout slot's handlers: the local logout completes whatever the server says.
void logoutSuccessful(AppState& s, const QString& answer);
void handleLogoutError(AppState& s, TransportError failure);

// The forgot-password screen.
void forgot(AppState& s);
void loadforgot(AppState& s);
void unloadforgot(AppState& s);
void resetPassword(AppState& s);
void mouseDownHandlerRForgot(AppState& s);
void mouseDownHandlerCForgot(AppState& s);
void gotforgot(AppState& s, const QString& answer);
void gotforgoterror(AppState& s, TransportError failure);

// Wires the forgot-password screen's Reset and Cancel (start-up, once).
void setupForgotScreen(AppState& s);

} // namespace ozlet
