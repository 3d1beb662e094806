#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Presence and transport of the contacts.

// Asks the server for the contacts' presence, only while the link counts as connected.
void getcontactstatus(AppState& s);
// The presence slot's handlers. The answer is merged by account id; one that names a contact
// the list lacks, or holds another number of entries than the list has contacts, reloads the
// list (at most once per presence interval) instead of redrawing.
void gotcontactstatus(AppState& s, const QString& answer);
void gotcontactstatusE(AppState& s, TransportError failure);

// Stores a peer's status text (presence, "|", version, "|", secure flag), the source port and
// the transport in that contact's record. The source must be the address recorded for the
// contact on the side it lies on (inside our network, or public): a datagram never moves a
// contact to a new address. A text of fewer than three fields is dropped; kind is not read.
void updatecontactstatus(AppState& s, const QString& user, const QString& status,
                         const QString& address, qint32 port,
                         const QString& transport = QStringLiteral("P"),
                         const QString& kind = QStringLiteral("1"));

// Sets the transport of one contact, or of every contact for "".
void updatecontactprotocol(AppState& s, const QString& user,
                           const QString& transport = QStringLiteral("S"));

} // namespace ozlet
