#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ozlet {

struct AppState;

// The chat screen and its composer.

// Wires the chat screen.
void setupImScreen(AppState& s);
// Puts the composer back to its one-line height.
void resetIMmsgheight(AppState& s);
// Switches the chat, group-chat and group-post inputs between the system and the private
// keyboard.
void toggleKeyboardType(AppState& s, bool useVK);
// Message-box action: asks the peer to update for voice notes.
void sendupdaterequestVoice(AppState& s);

// The chat's picture progress bar: shown or hidden; bytes sent of the total while it is shown.
void showChatPictureProgress(AppState& s, bool shown);
void setChatPictureProgress(AppState& s, qint64 sent, qint64 total);
// Loads a picture just sent into the chat's picture loader, whose completion draws it as an
// outgoing bubble (sentimfile set).
void loadChatPicture(AppState& s, const QByteArray& jpeg);

} // namespace ozlet
