#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The upload pipeline and the send-file window.

// Wires the send-file and receive-file screens.
void setupFileScreens(AppState& s);
// Shows the send-file window for the recipient; kind "FILE" or "AVATAR".
void loadSendFile(AppState& s, const QString& label, const QString& kind = QStringLiteral("FILE"));

// Starts an upload of a picture from the gallery.
void getfiletosend(AppState& s);
// Starts an upload of a camera picture ("IMAGE") or video ("VIDEO").
void takemediatosend(AppState& s, const QString& kind = QStringLiteral("IMAGE"));

// Starts an upload of a video picked from the phone.
void getvideotosend(AppState& s);

} // namespace ozlet
