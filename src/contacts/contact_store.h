#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The master contact list: its load from the server and the per-user lookups.

// Posts the contact-list request; its answer rebuilds the master list and the screen.
void getcontactlist(AppState& s);
// The contact-list slot's handlers.
void gotcontactlist(AppState& s, const QString& answer);
void gotcontactlistE(AppState& s, TransportError failure);

// Per-user lookups in the master contact list: the display name ("0" for a stranger), the
// Secure flag, the picture URL ("A" for the reduced avatar).
QString getusername(AppState& s, const QString& user);
bool getusersecure(AppState& s, const QString& user);
QString getuserpic(AppState& s, const QString& user, const QString& kind = QStringLiteral("F"));
// The contact's numeric JovID, the name of its call stream; "0" for a stranger.
QString getuserid(AppState& s, const QString& user);

} // namespace ozlet
