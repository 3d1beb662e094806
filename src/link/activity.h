#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The activity poll and its dispatcher.

// Sends one poll of the activity script.
void getactivity(AppState& s);

} // namespace ozlet
