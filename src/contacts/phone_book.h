#pragma once

#include <QString>

class QWidget;

namespace ozlet {

struct AppState;
class ScrollListBase;

// The phone book, the contacts screen's PHONE tab and the contact suggestions matched from it.

// Reads the phone book into tmpclist ("name::digits" items joined by "||"), then goes on by
// kind: "suggest", "invitesms", "contacts"; any other kind only reads.
void loadcontactlist(AppState& s, const QString& kind = QStringLiteral("suggest"));
// The text loadcontactlist reads: at most six numbers an entry, each only once, up to the first
// entry without a name or the first failure of the book.
QString readPhoneBookText(AppState& s);

// Reads the phone book: "contacts" fills the phone tab's list, "sync" the upload's text.
void loadcontactlist(AppState& s, const QString& kind);
// Starts a suggestion run from the phone book (or first asks for the own phone number); with
// autoadd the server adds the users it finds.
void suggestusers(AppState& s, bool autoadd = false);
void getusermphone(AppState& s);
void suggestusersquery(AppState& s);
void gotuserlistfr(AppState& s, const QString& answer);
void gotuserlistIOfr(AppState& s);

// The PHONE tab: the numbers that match no contact, then the users found for the others.
void gotphonecontacts(AppState& s);
void suggestusersfromphone(AppState& s);
void gotuserlistphone(AppState& s, const QString& answer);
void gotuserlistIOphone(AppState& s);
// Whether a row of the contacts screen has this matching key as one of its numbers.
bool checkifphoneincontacts(AppState& s, const QString& number);
void drawcontactphonelist(AppState& s);
void cleanandredrawcontactphonelist(AppState& s, QWidget* panel, ScrollListBase* list);
// A held PHONE-tab row: the SMS and mail invitations, or the contact request.
void selectcontactfromphonelist(AppState& s, int index, int x, int y);

// Builds the PHONE tab's list once at start, hidden, in the contact list's place.
void setupphonelist(AppState& s);

} // namespace ozlet
