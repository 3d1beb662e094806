#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The password screen over the profile screen: the password changed through chgpwd.php, and
// the saved login kept in step with the new hash.

// Empties the three inputs and shows the screen on top of the profile screen.
void loadpassword(AppState& s);
// Checks the three inputs (the last failing check's message is shown), then sends chgpwd.php.
void savepassword(AppState& s);
// The answer of chgpwd.php. "0" and a text: refused, the text (or a standard one) shown. A
// change is taken only from an answer of one character other than "0" and the new 32-character
// hash, printable ASCII without blanks (a line end after it is dropped); any other answer
// changes nothing and says the change could not be made.
void gotpassword(AppState& s, const QString& answer);
// A transport or security failure of chgpwd.php: nothing changed.
void gotpassworderror(AppState& s);
// Hides the password screen; the profile screen stays.
void closepassword(AppState& s);

// Start-up: styles the inputs and buttons and wires Save and Cancel.
void setuppasswordscreen(AppState& s);

} // namespace ozlet
