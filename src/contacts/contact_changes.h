#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Adding, editing, blocking and deleting contacts.

// Wires the contact edit screen.
void setupNetworkContactScreen(AppState& s);

// Message-box actions on the selected contact or directory row.
void addnetworkcontact(AppState& s);
void blockcontact(AppState& s);
void deletecontact(AppState& s);

// Opens the name editor for the selected contact row.
void opencontactedit(AppState& s);
// Asks whether to delete the selected contact row; its Ok deletes it.
void deletecontactSelect(AppState& s);

// Accepts or refuses a contact request from the user; an empty name does nothing.
void addnetworkcontactreq(AppState& s, const QString& user);
void deletenetworkcontactreq(AppState& s, const QString& user);

} // namespace ozlet
