#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Calls to phone numbers and SMS.

// Places the dialled call through the media server's telephone gateway.
void makecall(AppState& s);
// The media server's word that the phone answered: play and publish the two streams.
void connected(AppState& s, const QString& publishName, const QString& playName);
// Hangs up a call to a phone number and closes the media connection.
void closecall(AppState& s);

// The phone-to-phone and SMS slots' handlers.
void jwcSuccessful(AppState& s, const QString& answer);
void smsSuccessful(AppState& s, const QString& answer);

} // namespace ozlet
