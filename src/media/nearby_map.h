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
// Steps the range: "+" or "-".
void locationscale(AppState& s, const QString& direction);
// A fresh fix, then the query.
void getmylocation(AppState& s);
// Asks the server for the contacts near the own fix.
void getnearcontacts(AppState& s);
void clearcontactlocations(AppState& s);
void drawlocationgrid(AppState& s);
// Opens the chat with the contact of that JovID.
void locationopenim(AppState& s, const QString& id);
// A double tap on the map at a window point.
void taponcontactloc(AppState& s, int x, int y);
// The end of a touch on the marker of a row.
void stopDragging(AppState& s, int row);

// Haversine distance; unit "miles", "km", "meters" or "feet".
double distanceBetweenCoordinates(double lat1, double long1, double lat2, double long2,
                                  const QString& unit = QStringLiteral("miles"));

// The nearby-contacts slot's handlers.
void getlocationSuccessful(AppState& s, const QString& answer);
void handlegetlocationError(AppState& s, TransportError failure);

} // namespace ozlet
