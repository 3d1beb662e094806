#pragma once

namespace ozlet {

struct AppState;

// The phone book and the contact suggestions matched from it.

// Starts a suggestion run from the phone book (or first asks for the own phone number); with
// autoadd the server adds the users it finds.
void suggestusers(AppState& s, bool autoadd = false);

} // namespace ozlet
