#pragma once

namespace ozlet {

struct AppState;

// The contact actions pop-up.

// Opens the pop-up for the contact selected on the contacts screen.
void opencontactselect(AppState& s);
// Closes the pop-up.
void closecontactselect(AppState& s);

} // namespace ozlet
