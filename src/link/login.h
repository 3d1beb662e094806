#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The login screen, the login request and its answer, and the saved login.

// Sends clientlogin.php with the two fields of the login screen, or asks for them when one is
// empty. Every attempt then applies the options file.
void login(AppState& s);
// The login slot's answer handler. An answer without an act variable is not the login
// service's and counts as a failure to reach it ("Error - Please try again."), not a refusal.
void loginSuccessful(AppState& s, const QString& answer);
// The login slot's transport-failure handler, lent to the call set-up and end slot too.
void handleLoginLoadError(AppState& s, TransportError failure);
// Shows or hides the splash panel's four lock pieces.
void loginanimate(AppState& s, bool show);

// The login screen's handlers.
void registeron(AppState& s);
void activateusername(AppState& s);
void activatepassword(AppState& s);
// The password input's key handler: Enter (13) logs in, and true tells the caller to drop the
// key's default action.
bool keyDownHandlerPWLogin(AppState& s, int key);
void mouseDownHandlerLogin(AppState& s);
void mouseDownHandlerRegister(AppState& s);
void mouseDownHandlerForgot(AppState& s);

// Wires the login screen's controls to their handlers (start-up, once): the Forgot button
// hidden, the logging text hidden, the password masked, the captions moving the focus.
void setupLoginScreen(AppState& s);

// The saved login's text as written after a login: the user, "||", the stepped hash.
QString savedLoginText(const QString& user, const QString& epwd);
// Writes the saved login (sealed) from user and epwd; false when it could not be written.
bool writeSavedLogin(AppState& s);

} // namespace ozlet
