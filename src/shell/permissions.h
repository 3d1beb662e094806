#pragma once

namespace ozlet {

struct AppState;

// The start-up permission requests, one position of the chain each.
void checkCamPermission(AppState& s);

} // namespace ozlet
