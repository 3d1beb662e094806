#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The phone book and the contact suggestions matched from it.

// Reads the phone book: "contacts" fills the phone tab's list, "sync" the upload's text.
void loadcontactlist(AppState& s, const QString& kind);
// Starts a suggestion run from the phone book (or first asks for the own phone number); with
// autoadd the server adds the users it finds.
void suggestusers(AppState& s, bool autoadd = false);

} // namespace ozlet
