#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The server link's fields as the start-up gives them: no user, the URL table from the
// settings, the own addresses and port, the tunables of the call streams, no activity item.
void setLinkStartValues(AppState& s);

// The media server's call application as the settings name it (the port only when it is not
// the standard one).
QString defaultMediaServer(const AppState& s);

} // namespace ozlet
