#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The incoming-call alert.

// Wires the alert's controls.
void setupCallMessage(AppState& s);
// The alert for the waiting event's prompt: "jcall", "jconf", "vcall" or "vconf".
void opencallmessagetab(AppState& s, const QString& kind);

} // namespace ozlet
