#pragma once

#include <QString>
#include <QStringList>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Conferences ("group calls"): the owner's choice of members, the creation on the server, the
// joiner's entry, the start, the one-second conference counter, the keepalive whose answer
// carries the roster, and the owner's adding of members.

// One participant as "<JovID>||<user name>".
QString participantId(const QString& jovId, const QString& user);
// The stream name (before the first "||") and the shown name (after the last "||").
QString participantStream(const QString& id);
QString participantName(const QString& id);

// The keepalive's answer read into its parts.
struct ConferenceKeepaliveAnswer {
    bool empty = true; // carries nothing
    bool over = false; // "0" or "9": the conference is over
    int count = 0;     // others in the call; a non-digit is 0, above 4 counts as 4
    QStringList slots; // slots 1 to 4 (index 0 to 3), "" when missing
    QString sec;       // "T" for a secure media connection
    QString nc;        // the media server's URL
};
ConferenceKeepaliveAnswer readConferenceKeepalive(const QString& answer);

// The owner opens the screen from the groups' Call tab: every contact unticked.
void openconcall(AppState& s);
// Creates a conference of the ticked members, ctype "VOICE" or "VIDEO".
void saveconference(AppState& s, const QString& ctype = QStringLiteral("VOICE"));
void savedconfcall(AppState& s, const QString& answer);
void savedconfcallerror(AppState& s, TransportError error);
// Starts the conference of confid and contype, on the owner's and on the joiner's phone.
void startjjcon(AppState& s);
// One tick of the conference counter.
void confcounter(AppState& s);
// The keepalive ("fr" "T" on the first after a start); offline it ends the conference.
void confkeepalive(AppState& s, bool first = false);
void gotkaconfcall(AppState& s, const QString& answer);
void gotkaconfcallerror(AppState& s, TransportError error);
// A tap on the title: the owner adds a member through the pick list.
void addtoconference(AppState& s);
// Sends the conference roster of the checked member rows of dpglist.
void updateconference(AppState& s);
void updatedconfcall(AppState& s, const QString& answer);
void updatedconfcallerror(AppState& s, TransportError error);
// The conference screen as a joining callee sees it: "Joining group call", no secure mark,
// Call buttons, close button or bars, shown above everything.
void showJoiningConference(AppState& s);
// Styles the conference screen's controls and wires them to their handlers (each on release).
void setupConferenceControls(AppState& s);

} // namespace ozlet
