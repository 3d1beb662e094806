#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Push-token registration with the operator's server.

// After each login: sends a known token again, else starts the push service when the device
// has one and notifications are available.
void getregid(AppState& s);
// Posts updregid.php with the token; the answer and failures are ignored.
void updateregid(AppState& s, const QString& rid);

// The push service's events.
void gcmreg(AppState& s, const QString& token);
void gcmregfailed(AppState& s, const QString& error);
void gcmdismissed(AppState& s);
void gcmfnot(AppState& s, const QString& message);
void gcmnot(AppState& s, const QString& message);

} // namespace ozlet
