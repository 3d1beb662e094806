#pragma once

#include <QString>

#include "model/record_list.h"
#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The master contact list: its load from the server and the per-user lookups.

// Posts the contact-list request; its answer rebuilds the master list and the screen.
void getcontactlist(AppState& s);
// The contact-list slot's handlers. An answer that is not well-formed keeps the list as it is;
// one without entries empties it.
void gotcontactlist(AppState& s, const QString& answer);
void gotcontactlistE(AppState& s, TransportError failure);

// Per-user lookups in the master contact list. Each answers from the first record whose key
// equals the argument exactly; an empty name or id is never a contact (phone entries carry one),
// and a stranger gets the default in brackets.

// The transport, "P" direct or "S" through the server ("S").
QString getuserkatype(const AppState& s, const QString& user);
// The presence code ("0").
QString getuserstatus(const AppState& s, const QString& user);
// The one-letter platform code ("P").
QString getuserplatform(const AppState& s, const QString& user);
// The account id ("0").
QString getuserid(const AppState& s, const QString& user);
// The nickname: the display text up to the blank before its first "(", or the whole display
// text when it has none ("0").
QString getusername(const AppState& s, const QString& user);
// The user name of the first contact with that account id ("").
QString getusernamefromid(const AppState& s, const QString& id);
// The key part for direct texts ("0").
QString getuserkey(const AppState& s, const QString& user);
// The key part for enciphered server texts; "" until a presence answer brings it ("0").
QString getusertkey(const AppState& s, const QString& user);
// True when the contact uses the enciphered service (false).
bool getusersecure(const AppState& s, const QString& user);
// The avatar URL; with kind "A" its file name under the current reduced-avatar base, so that a
// changed base takes effect (the full-size default avatar).
QString getuserpic(const AppState& s, const QString& user,
                   const QString& kind = QStringLiteral("F"));
// The address and port a contact is reached at: inside its network when it shares our public
// address, else its public ones ("" and 0; an empty or unreadable port is 0).
QString getuserip(const AppState& s, const QString& user);
qint32 getuserport(const AppState& s, const QString& user);
// The one rule for which side of a contact's record its datagrams use: inside its network
// (INIP, INPORT) when its public address is our own, else the public side (EXIP, EXPORT).
bool reachedInside(const AppState& s, const Record& contact);

// "P" when some online contact is reached directly, else "S".
QString checksystemkatype(const AppState& s);
// True when the first three dot-separated parts of the address are those of our own local
// address, part by part.
bool islocalIP(const AppState& s, const QString& address);
// The key of a server-stored enciphered text, from its message id: the first character, a
// decimal digit n, says how many characters come before the key; the key is the run of digits
// after them. "" for an id that does not begin with a digit.
QString getkey(const QString& id);

// The sort prefix of a presence code: "0" online (1 to 9), "9" offline, "1" a phone entry (10);
// any other code keeps the prefix it had.
QString sortPrefix(const QString& code, const QString& kept);
// True for a code that reads as a whole number from 1 to 9.
bool isOnlineCode(const QString& code);

} // namespace ozlet
