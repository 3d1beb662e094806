#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The notifications list of offered files, contact requests, messages and location notes.

} // namespace ozlet
