#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The profile screen: the own account data, changed through updprofile.php.

// Fills the screen from the account fields; online it also loads the own picture.
void setupprofile(AppState& s);
// Checks the nickname and e-mail, then sends updprofile.php.
void saveprofile(AppState& s);
// What a Save sent: the user it was sent for and the nine account fields as typed.
struct ProfileEdit {
    QString user;
    QString unname, ufname, ulname, uphone, umphone, uemail, ucountry, ucallerid, ustatustext;
};
// The answer of updprofile.php, whatever it says: the fields sent become the account fields.
void updatedprofile(AppState& s, const ProfileEdit& sent);
// A transport failure of updprofile.php (no answer, or an HTTP status of 400 or more).
void updateprofileIO(AppState& s, TransportError failure);
// Puts the screen back to its rest position and routes home; unsaved typing is dropped.
void closeprofile(AppState& s);
// "country": the home-country pick list; any other kind does nothing.
void profilepicklist(AppState& s, const QString& kind);

// The screen's handlers.
void mouseDownHandlerPSave(AppState& s);
void mouseDownHandlerPCancel(AppState& s);
void mouseDownHandlerPLCNTY(AppState& s);
void mouseDownHandlerSaveAvatar(AppState& s);
void mouseDownHandlerPPassword(AppState& s);

// Start-up: wires the screen, hides the controls that never show, puts the picture in its
// circle and records the rest position.
void setupprofilescreen(AppState& s);

} // namespace ozlet
