#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The voice recorder.

// Starts recording a message to the user: "A" a voice message, "V" a video message.
void recordavmessage(AppState& s, const QString& kind, const QString& user);
// Ends a voice note; "SEND" sends it.
void recordaudiostop(AppState& s, const QString& mode = QStringLiteral("SEND"));

} // namespace ozlet
