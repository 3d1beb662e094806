#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The Attachments screen: voice and video messages and offered files.

// Start-up: the list's styling and record list, the buttons, the avatar and the list's touch.
void setupavmessage(AppState& s);
// Shows the screen above the others and loads the list.
void openavmessages(AppState& s);
// Empties the list and asks the server for it.
void loadavmessages(AppState& s, const QString& kind = QStringLiteral("ALL"));
// The list's answer.
void gotavmessages(AppState& s, const QString& answer);
// Reloads the list while the screen is shown.
void reloadAttachmentsIfShown(AppState& s);
// Play: streams a voice or video message, or opens an offered file.
void playavmessageBut(AppState& s);
// A tap on the list: the sender's name and picture.
void selavmessageload(AppState& s);
// Ends an attachment's playback; nothing while none plays.
void stopavmessage(AppState& s);
// Deletes the selected entry on the server.
void deleteavmessage(AppState& s);
// Stops a play, hides the screen and clears its notifications.
void closeavmessage(AppState& s);
// The play position of AVPlayNS in seconds.
double avPlayTime(AppState& s);
// The list's kinetic scroll: finger down, moved, lifted (design pixels), and wheel notches.
void avlistTouchBegin(AppState& s, double y);
void avlistTouchMove(AppState& s, double y);
void avlistTouchEnd(AppState& s);
void avlistWheel(AppState& s, int notches);

} // namespace ozlet
