#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The media-server connection.

} // namespace ozlet
