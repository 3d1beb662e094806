#pragma once

namespace ozlet {

struct AppState;

// The touch widgets' fields as the start-up gives them.
void setWidgetsStartValues(AppState& s);

} // namespace ozlet
