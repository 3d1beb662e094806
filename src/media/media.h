#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Media sharing and location.

// Offers to show a position a contact shared.
void showlocation(AppState& s, const QString& user, const QString& lat, const QString& lng);

// "T" puts touch input into single touch points, "G" into gestures.
void setmultitouch(AppState& s, const QString& mode);
// Close the recorder, the attachments screen, the nearby map, the drawing board and the viewer.
void avmessagecancel(AppState& s);
void closeavmessage(AppState& s);
void closelocation(AppState& s);
void closedrawing(AppState& s);
void closefullscreen(AppState& s);
// Open the nearby-contacts map and the attachments screen.
void openlocationTab(AppState& s);
void openavmessages(AppState& s);
// Shows the send-file window for the recipient; kind "FILE" or "AVATAR".
void loadSendFile(AppState& s, const QString& label, const QString& kind = QStringLiteral("FILE"));

// Message-box action: opens the remembered shared location on the map.
void openlocation(AppState& s);

} // namespace ozlet
