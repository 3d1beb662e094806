#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Receiving chat texts: the poll of the open chat, background fetches and datagram texts.

// Opens the conversation with wuser on the chat screen.
void startim(AppState& s);
// Start-up set-up of the chat screen's avatar.
void setupIMAvatar(AppState& s, const QString& file = QStringLiteral("no-avatar2.jpg"));

// A chat text that came by datagram (types 11 to 14).
void incomingIMContent(AppState& s, qint32 type, const QString& sender, const QString& payload);
// Hand-off of the activity answer: the waiting chat texts of a user fetched in the background.
void getimBG(AppState& s, const QString& user);

// Asks for how many of the user's texts the peer has not read yet.
void getimUR(AppState& s, const QString& peer);
// The chat poll's, background fetch's and unread count's handlers.
void gotim(AppState& s, const QString& answer);
void gotimError(AppState& s, TransportError failure);
void gotimBG(AppState& s, const QString& answer);
void gotimUR(AppState& s, const QString& answer);

} // namespace ozlet
