#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The sign-up screen and its request, the activation-code screen, the own-number screen of the
// contact suggestions, and the directory search's help.

// Prepares the sign-up screen as it opens: the Register button, the e-mail mode, the own number.
void loadregister(AppState& s);
// "EMAIL": the code goes by e-mail; the mode choice and the operator row hide. The SMS mode has
// no control that selects it, so any other mode changes nothing.
void setactivationmode(AppState& s, const QString& mode);
// Register: checks the fields (the last failing check's message shows) and sends reguser.php.
// ("register" is a keyword of the language.)
void register_(AppState& s);
// The sign-up slot's handlers.
void registerSuccessful(AppState& s, const QString& answer);
void handleRegisterLoadError(AppState& s, TransportError failure);

// The sign-up screen's handlers.
void mouseDownHandlerRRegister(AppState& s);
void mouseDownHandlerRCancel(AppState& s);
void mouseDownHandlerRLicense(AppState& s);
void activaterusername(AppState& s);
void activaterpassword(AppState& s);
void activaterphone(AppState& s);
void activateremail(AppState& s);
void mouseUpHandlerREMAIL(AppState& s);
// Start-up, once: the nickname row hidden, the controls wired.
void setupregisterscreen(AppState& s);

// The activation screen: opened with an empty code over the login screen; OK sends a code of
// four characters to activate.php; Resend mails support; Cancel empties the code and closes.
void openactivation(AppState& s);
void saveactivation(AppState& s);
void activationSuccess(AppState& s, const QString& answer);
void activationIO(AppState& s, TransportError failure);
void resendactivation(AppState& s);
void closeactivation(AppState& s);
void setupactivation(AppState& s);

// The own-number screen: Suggest keeps the number's digits as the own and the mobile number and
// runs the suggestions again; Cancel only empties the input.
void openphonenumber(AppState& s);
void savephonenumber(AppState& s);
void closephonenumber(AppState& s);
void setupphonenumber(AppState& s);

// The directory search's help in the message box.
void searchhelp(AppState& s);

} // namespace ozlet
