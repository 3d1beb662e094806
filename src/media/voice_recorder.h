#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The voice recorder.

// Ends a voice note; "SEND" sends it.
void recordaudiostop(AppState& s, const QString& mode = QStringLiteral("SEND"));

// Starts recording a message: "A" voice, "V" video, "IMA" a voice note for the chat's peer.
void recordavmessage(AppState& s, const QString& kind, const QString& peer = QString());

} // namespace ozlet
