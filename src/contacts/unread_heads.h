#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The unread heads: a user's picture with the count of unread texts, and the group head.

// Makes the group head and the four unread heads (circular pictures, hidden) with their
// taps.
void setupUheads(AppState& s);
// Shows the used unread heads (and the group head) while a screen that carries them is up.
void refreshuhead(AppState& s);
// Puts the user into the first free unread head with count 1, unless it has one already.
void adduhead(AppState& s, const QString& user);
// Frees the unread head of that user, if any.
void removeuhead(AppState& s, const QString& user);
// Hides and empties one unread head, or every one (and the group head) for 0.
void clearuhead(AppState& s, qint32 id);

} // namespace ozlet
