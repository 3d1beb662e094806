#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Calls to phone numbers through the media server's telephone gateway. This build places none
// (nothing sets dialing or incall), so what remains is the guard that keeps the gateway's
// callbacks away from app-to-app calls and conferences on the same media connection.

// A call to a phone number is being dialled or is connected.
bool phoneCallUp(const AppState& s);
// The gateway's word that the phone answered; acts only on a phone call that is up.
void connected(AppState& s, const QString& publishName, const QString& playName);
// Hangs up a call to a phone number; with none up it changes nothing.
void closecall(AppState& s);

} // namespace ozlet
