#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The unread heads: up to four users with unread chat texts, each as a circular head over the
// top right corner of the window, and the group head of a pending group-chat invitation.

// Makes the four heads and the group head on the stage, hidden, with their taps.
void setupUheads(AppState& s);
// Gives the user a head unless the user has one or every slot is taken.
void adduhead(AppState& s, const QString& user);
// Frees the user's head, if any, and moves the later heads down one slot; only the removed
// head hides at once, the others move at the next refresh.
void removeuhead(AppState& s, const QString& user);
// Hides and empties one head (1 to 4), or every one and the group head for 0; a pending group
// invitation stays.
void clearuhead(AppState& s, qint32 id = 0);
// Draws one head and slides it in from the right edge.
void displayuhead(AppState& s, qint32 id, const QString& user, qint32 unread);
// Hides every head and shows again those the current screen allows.
void refreshuhead(AppState& s);

// True while a screen that carries the heads shows and none that covers them does.
bool uheadsAllowed(const AppState& s);
// Where a head stands: x for a slot (1 to 4; the group head one place left of the last used
// slot) by the screen, from the right edge under the chats' title bars, left of the title
// bar's buttons elsewhere; y by the screen.
qreal uheadX(const AppState& s, qint32 slot);
qreal uheadY(const AppState& s);

} // namespace ozlet
