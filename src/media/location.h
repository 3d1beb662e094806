#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The own position and location sharing.

// Fetches the own position once: for a share (sent to sharelocationwuser), or, after the
// caller set nearlocation/locationupdate, for the upload or the nearby query.
void getlocation(AppState& s, bool share = true);
// Offers to show a position a contact shared.
void showlocation(AppState& s, const QString& user, const QString& lat, const QString& lng);
// Message-box action: opens the remembered shared location on the map.
void openlocation(AppState& s);
// The frame scheduler's job: one position fix, posted to the server without sharing it.
void updatemylocation(AppState& s);
// Posts the last fix to the server.
void updatelocation(AppState& s);

// The location-share slot's handlers.
void sharelocSuccessful(AppState& s, const QString& answer);
void handlesharelocError(AppState& s, TransportError failure);

// Decimal degrees as the shortest text that reads back as the same number.
QString degreesText(double degrees);
// The place page of a position: the setting map/placeurl with "%1" replaced by
// "<lat>,<long>", percent-encoded. Null when the texts are not a position on the earth.
QString placePageUrl(const AppState& s, const QString& lat, const QString& lng);

} // namespace ozlet
