#pragma once

#include <QString>
#include <QStringList>

#include "net/request_slot.h"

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

// The tick's and the frame scheduler's jobs.
// One position fix, posted to the server without sharing it.
void updatemylocation(AppState& s);
// End the recorder's recording and playback, a voice note, an attachment's playback.
void stoprecording(AppState& s);
void stopplaying(AppState& s);
void recordaudiostop(AppState& s, const QString& mode = QStringLiteral("SEND"));
void stopavmessage(AppState& s);
// The play position of AVPlayNS in seconds.
double avplaytime(AppState& s);

// The location slots' handlers.
void sharelocSuccessful(AppState& s, const QString& answer);
void handlesharelocError(AppState& s, TransportError failure);
void getlocationSuccessful(AppState& s, const QString& answer);
void handlegetlocationError(AppState& s, TransportError failure);

// Start-up set-ups: the drawing board; wiring of the full-screen viewer, of the send-file,
// receive-file and recorder screens, of the attachments screen and of the nearby map.
void startdrawing(AppState& s);
void setupfullscreen(AppState& s);
void setupfilescreens(AppState& s);
void setupavmessage(AppState& s);
void setuplocationscreen(AppState& s);

// Shows the receive-file window for the offered file (receivefileID, receivefile) of sender.
void loadReceiveFile(AppState& s, const QString& sender);
// Refuses the offered file at the server (receivefrom, receivefileID, receivefile).
void updatedownload(AppState& s, const QString& fileid);

} // namespace ozlet
