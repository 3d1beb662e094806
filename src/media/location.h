#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The own position and location sharing.

// Offers to show a position a contact shared.
void showlocation(AppState& s, const QString& user, const QString& lat, const QString& lng);
// Message-box action: opens the remembered shared location on the map.
void openlocation(AppState& s);
// The frame scheduler's job: one position fix, posted to the server without sharing it.
void updatemylocation(AppState& s);

// The location-share slot's handlers.
void sharelocSuccessful(AppState& s, const QString& answer);
void handlesharelocError(AppState& s, TransportError failure);

} // namespace ozlet
