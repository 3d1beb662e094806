#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The voice recorder.

// Ends a voice note; "SEND" sends it.
void recordaudiostop(AppState& s, const QString& mode = QStringLiteral("SEND"));

} // namespace ozlet
