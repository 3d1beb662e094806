#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Deleting conversations and single messages.

void setuplogdelete(AppState& s);
// Deletes the conversation with rwuser here and, unless kind is "auto", on the peer's phone.
void deleteim(AppState& s, const QString& kind = QStringLiteral("user"));
// Message-box action: deletes the messages chosen for deletion.
void deleteimselected(AppState& s);
// Asks before deleting every chat log here and at the peers (offline: says it cannot).
void delimfilesAsk(AppState& s);
// Hand-off of the activity answer: a peer's list of deleted lines worked off.
void processdelimmsg(AppState& s, const QString& list);
// A message row held in its check-box column: flips that line's mark.
void selectmsgfromlist(AppState& s, int index, int x, int y);

// Unsends one line of the open chat ("im"): out of the log, on the server and at the peer.
void deleteimselected(AppState& s, const QString& from, const QString& dmsg);

} // namespace ozlet
