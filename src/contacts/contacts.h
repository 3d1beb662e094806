#pragma once

#include <QString>
#include <QStringList>

#include "net/request_slot.h"

namespace ozlet::ui {
class ImageView;
}

namespace ozlet {

struct AppState;

// Contacts and directory.

// Stores a peer's status text (presence, "|", version, "|", secure flag), the datagram's source
// and the transport in that contact's record.
void updatecontactstatus(AppState& s, const QString& user, const QString& status,
                         const QString& address, qint32 port,
                         const QString& transport = QStringLiteral("P"),
                         const QString& kind = QStringLiteral("1"));

// Sets the transport of one contact, or of every contact for "".
void updatecontactprotocol(AppState& s, const QString& user,
                           const QString& transport = QStringLiteral("S"));

// Asks the server for the contacts' presence.
void getcontactstatus(AppState& s);

// Posts the contact-list request; its answer rebuilds the master list and the screen.
void getcontactlist(AppState& s);
// Downloads one picture into the avatar cache; failures are ignored.
void saveavatarlocal(AppState& s, const QString& url);
// Hides and empties one unread head, or every one (and the group head) for 0.
void clearuhead(AppState& s, qint32 id);
// Rebuilds the contacts screen's list view over dpclist, keeping its scroll offset.
void cleanandredrawcontactlist(AppState& s);

// Message-box actions on the selected contact or directory row.
void addnetworkcontact(AppState& s);
void blockcontact(AppState& s);
void deletecontact(AppState& s);
// Shows "Syncing Contacts ..." and uploads the phone book a second later.
void synccontactlist(AppState& s);

// Per-user lookups in the master contact list: the display name ("0" for a stranger), the
// Secure flag, the picture URL ("A" for the reduced avatar).
QString getusername(AppState& s, const QString& user);
bool getusersecure(AppState& s, const QString& user);
QString getuserpic(AppState& s, const QString& user, const QString& kind = QStringLiteral("F"));
// Puts an avatar into a view of that size, from the memory cache slot, the disk cache or the URL.
void loadavatar(AppState& s, ui::ImageView* view, qint32 size, bool smoothing, const QString& url,
                qint32 slot);
// Frees the unread head of that user, if any.
void removeuhead(AppState& s, const QString& user);
// Rebuilds the search screen's result list over dpslist.
void cleanandredrawsearchlist(AppState& s);
// Pop-ups and screens of the contacts feature.
void closecontactselect(AppState& s);
void invitesmscancel(AppState& s);
void invitecancel(AppState& s);
void loadinvite(AppState& s);
// Asks before uploading the phone book.
void synccontactlistAsk(AppState& s);

// Start-up set-ups and the tick's jobs.
// The avatar pass from the avatar server into the local cache, one contact after another.
void loadavatarslocal(AppState& s);
// Shows the used unread heads (and the group head) while a screen that carries them is up.
void refreshuhead(AppState& s);
// Styles the search screen's field and buttons and hides its result list.
void setupsearchlist(AppState& s);
// The contact-list and presence slots' handlers.
void gotcontactlist(AppState& s, const QString& answer);
void gotcontactlistE(AppState& s, TransportError failure);
void gotcontactstatus(AppState& s, const QString& answer);
void gotcontactstatusE(AppState& s, TransportError failure);
// Wire the controls of the home screen with its tabs, the contact actions sheet and the
// empty-contacts screen; the invitation screens; the search screen; the contact edit screen.
void setupcontactscreens(AppState& s);
void setupinvitescreens(AppState& s);
void setupsearchscreen(AppState& s);
void setupnetworkcontactscreen(AppState& s);
// Makes the group head and the four unread heads (circular pictures, hidden) with their
// taps.
void setupuheads(AppState& s);

// Accepts or refuses a contact request from the user; an empty name does nothing.
void addnetworkcontactreq(AppState& s, const QString& user);
void deletenetworkcontactreq(AppState& s, const QString& user);

} // namespace ozlet
