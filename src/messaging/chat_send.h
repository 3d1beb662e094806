#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "messaging/messaging_state.h"
#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Sending chat texts and the delayed-send queue.

// The queue holds at most this many texts.
inline constexpr qint32 kDelayQueueLimit = 60;

// Sends the composer's text to wuser: straight to the peer, through the server, or into the
// queue while offline. With addmsg false no bubble, no log line, and the composer stays.
void sendim(AppState& s, bool addmsg = true);

// True when the text is a media reference (holds a media end tag).
bool isChatMediaTag(const QString& text);
// True when a server text to a peer of this version travels enciphered ("TEXTCE").
bool sendsEncipheredText(const QString& version, const QString& text);
// The variables of one sendim.php request for the peer and text.
RequestVars chatSendVars(const AppState& s, const QString& peer, const QString& text);

// The chat-send slot's handlers (the slot carries group posts).
void sendimmsgSuccess(AppState& s, const QString& answer);
void sendimmsgError(AppState& s, TransportError failure);

// The chat's media entry points: a gallery picture; a camera picture or video.
void sendimfile(AppState& s);
void takeimmedia(AppState& s, const QString& kind = QStringLiteral("IMAGE"));

// The queue: adds one text (false, with the limit message, when full); writes, reads and
// deletes its file; starts a flush and runs one step of it. The ticket names the bubble that
// shows the text pending until the server has it.
bool imdelaymsg(AppState& s, const QString& peer, const QString& text, quint32 ticket = 0);
bool savedelaymsg(AppState& s);
void readdelaymsg(AppState& s);
void cleardelaymsg(AppState& s);
void delaysendim(AppState& s);
void delaysendnext(AppState& s);

// The queue file's path ("" when the user name cannot name a file) and its two directions.
QString delayQueuePath(const AppState& s);
QByteArray writeQueuedChatMessages(const QList<QueuedChatMessage>& entries, const QString& key);
QList<QueuedChatMessage> readQueuedChatMessages(const QByteArray& data, const QString& key);

} // namespace ozlet
