#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Deleting conversations and single messages, here and on the peer's phone.

// The message-delete screen's buttons.
void setuplogdelete(AppState& s);
// Shows the delete screen over everything with the lines of the conversation with user.
void openlogdelete(AppState& s, const QString& user);
// The conversation's lines as rows, newest first; opening marks the conversation read.
void loadlogdelete(AppState& s, const QString& user);
void drawmsglist(AppState& s);
void cleanandredrawmsglist(AppState& s);
// A message row held in its check-box column: flips that line's mark.
void selectmsgfromlist(AppState& s, int index, int x, int y);
void mouseUpHandlerLDDeleteAll(AppState& s);
void mouseUpHandlerLDDeleteSelected(AppState& s);
void mouseUpHandlerLDCancel(AppState& s);
// Asks before deleting "ALL" or the "SELECTED" lines of the screen's conversation.
void deletelogdeleteASK(AppState& s, const QString& kind);

// Deletes the conversation with rwuser here and, unless kind is "auto", on the peer's phone.
void deleteim(AppState& s, const QString& kind = QStringLiteral("user"));
// Message-box action of "Delete All": the conversation asked about, whatever rwuser has become
// while the question was open.
void deleteimconfirmed(AppState& s);
// Message-box action: deletes the lines checked on the delete screen.
void deleteimselected(AppState& s);
// Deletes chosen lines of delmsguser's log: "logs" the checked rows, "im" one line of the
// open chat; the server then asks the peer's app to delete them too.
void deleteimselected(AppState& s, const QString& from, const QString& dmsg);
// The log text without the whole line that equals line (a leading line break of line
// ignored); the text unchanged when no whole line matches.
QString deletemsgentry(const QString& log, const QString& line);
// Asks before deleting every chat log here and at the peers (offline: says it cannot).
void delimfilesAsk(AppState& s);
// Hand-off of the activity answer: a peer's list of deleted lines worked off.
void processdelimmsg(AppState& s, const QString& list);
// One line the sender deleted on its phone, taken out of the log of that sender.
void deleteimentryIncoming(AppState& s, const QString& sender, const QString& item);

// The answers of the deletion requests.
void deletedim(AppState& s);
void deletedimerror(AppState& s, const QString& peer);
void deletedimsg(AppState& s);

} // namespace ozlet
