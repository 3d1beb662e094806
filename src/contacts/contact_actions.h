#pragma once

namespace ozlet {

struct AppState;

// The contact actions pop-up.

// Closes the pop-up.
void closecontactselect(AppState& s);

} // namespace ozlet
