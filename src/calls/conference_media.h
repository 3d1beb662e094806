#pragma once

namespace ozlet {

struct AppState;

// Conference media and layout.

// Hides the conference screen.
void closeconcall(AppState& s);

} // namespace ozlet
