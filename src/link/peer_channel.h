#pragma once

#include <QByteArray>
#include <QString>

#include "link/peer_datagram.h"

namespace ozlet {

struct AppState;

// Message types of the direct peer channel.
namespace peertype {
constexpr qint32 Ping = 1;
constexpr qint32 Pong = 2;
constexpr qint32 ChatFirst = 11;
constexpr qint32 ChatLast = 14;
constexpr qint32 LocationRequest = 15;
constexpr qint32 Location = 16;
constexpr qint32 VoiceCallNudge = 20;
constexpr qint32 VideoCallNudge = 30;
constexpr qint32 LoginNotice = 90;
constexpr qint32 UseServer = 91;
constexpr qint32 Highest = 98; // 99 and above, and negative types, are dropped
} // namespace peertype

// True while the socket is bound and can carry datagrams.
bool datagramSocketBound(const AppState& s);

// Sends one datagram; binds the socket first when it is not bound. Every failure is silent.
void sendMessage(AppState& s, qint32 type, const QString& text, const QString& address,
                 qint32 port);

// The socket's data handler for one datagram with its source.
void dataReceived(AppState& s, const QByteArray& datagram, const QString& address, qint32 port);

// Acts on one received datagram. Only a contact of version 4900 or more whose recorded address
// is the source is heard; anything else is dropped unanswered.
void processReceived(AppState& s, qint32 type, const QString& text, const QString& address,
                     qint32 port);

// Pings every fresh, reachable direct contact twice; moves stale ones to the server.
void keepalive(AppState& s);
// The notice after a login (type 90) to fresh contacts of version 5092 or more.
void sendloginupdatemsg(AppState& s);
// The notice to use the server (type 91) to fresh contacts of version 5289 or more.
void sendsettoservermsg(AppState& s);

// Binds the socket on localPort on every interface, only while logged in.
void startudpsocket(AppState& s);
// Closes the socket and stops listening on it.
void datagramSocketClose(AppState& s);

// The socket's life around the background: reopen on return, then the two stages of the
// delayed close after going behind.
void reactivatesocket(AppState& s);
void deactivatesocketdelay(AppState& s);
void deactivatesocket(AppState& s);

} // namespace ozlet
