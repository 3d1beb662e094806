#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Calls to phone numbers and SMS.

// The phone-to-phone and SMS slots' handlers.
void jwcSuccessful(AppState& s, const QString& answer);
void smsSuccessful(AppState& s, const QString& answer);

} // namespace ozlet
