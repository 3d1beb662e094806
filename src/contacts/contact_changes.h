#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Adding, renaming, unblocking and deleting contacts. Each sends one GET to the https base with
// u and p first; any completed answer counts as success and reloads the contact list.

// Wires the contact-name editor's buttons.
void setupNetworkContactScreen(AppState& s);

// Message-box action of the invitation: adds the user the confirmation named.
void addnetworkcontact(AppState& s);
// Accepts or refuses a contact request from the user; an empty name does nothing.
void addnetworkcontactreq(AppState& s, const QString& user);
void deletenetworkcontactreq(AppState& s, const QString& user);
void addeduser(AppState& s, const QString& answer);
void addeduserIO(AppState& s, TransportError failure);

// The contact-name editor for the row selected in the contact list.
void opencontactedit(AppState& s);
// Save: a display name of at least 3 characters is sent, a shorter one refused.
void savenetworkcontact(AppState& s);
void closenetworkcontact(AppState& s);
void mouseDownHandlerNCSave(AppState& s);
void mouseDownHandlerNCCancel(AppState& s);
void updatenetworkcontact(AppState& s);
void updnuser(AppState& s, const QString& answer);
void updnuserIO(AppState& s, TransportError failure);

// Asks before deleting the row selected in the contact list, keeping what it names.
void deletecontactSelect(AppState& s);
// Message-box action: deletes the contact the question named.
void deletecontact(AppState& s);
void deluser(AppState& s, const QString& answer);
void deluserIO(AppState& s, TransportError failure);

// Not reached in this build: nothing asks to block a contact.
void blockcontact(AppState& s);

// Message-box action of the blocked list: lifts the block on the user the question named.
void unblockcontact(AppState& s);
void unblknuser(AppState& s, const QString& answer);
void unblknuserIO(AppState& s, TransportError failure);

} // namespace ozlet
