#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The upload pipeline and the send-file window.

// Wires the send-file and receive-file screens.
void setupFileScreens(AppState& s);
// Shows the send-file window for the recipient; kind "FILE" or "AVATAR".
void loadSendFile(AppState& s, const QString& label, const QString& kind = QStringLiteral("FILE"));

} // namespace ozlet
