#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Presence and transport of the contacts.

// Asks the server for the contacts' presence.
void getcontactstatus(AppState& s);
// The presence slot's handlers.
void gotcontactstatus(AppState& s, const QString& answer);
void gotcontactstatusE(AppState& s, TransportError failure);

// Stores a peer's status text (presence, "|", version, "|", secure flag), the datagram's source
// and the transport in that contact's record.
void updatecontactstatus(AppState& s, const QString& user, const QString& status,
                         const QString& address, qint32 port,
                         const QString& transport = QStringLiteral("P"),
                         const QString& kind = QStringLiteral("1"));

// Sets the transport of one contact, or of every contact for "".
void updatecontactprotocol(AppState& s, const QString& user,
                           const QString& transport = QStringLiteral("S"));

} // namespace ozlet
