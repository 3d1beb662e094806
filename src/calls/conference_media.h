#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Conference media and layout.

// Ends the running conference.
void endconcall(AppState& s);
// Hides the conference screen.
void closeconcall(AppState& s);
// Rebuilds the conference's streams and pictures from the roster while the media connection is
// up: publishes the own stream and plays the participants'.
void redrawconference(AppState& s, const QString& ctype = QStringLiteral("VOICE"));
// The per-slot check of the participants' streams and lamps.
void checkconfconnections(AppState& s);

} // namespace ozlet
