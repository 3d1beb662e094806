#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The nearby-contacts map.

// Wires the map.
void setupLocationScreen(AppState& s);
void openlocationTab(AppState& s);
void closelocation(AppState& s);
// Asks the server for the contacts near the own fix.
void getnearcontacts(AppState& s);

// The nearby-contacts slot's handlers.
void getlocationSuccessful(AppState& s, const QString& answer);
void handlegetlocationError(AppState& s, TransportError failure);

} // namespace ozlet
