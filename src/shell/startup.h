#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The start-up routine: runs once, when the window first shows, in one go. Every panel must
// exist already (createPanels); answers, timers and taps are handled after it returns.
void startup(AppState& s);

// Every subsystem's start values, in the start-up's order: what the start-up sets first, and
// what a test's state starts from.
void setStartValues(AppState& s);

// The saved login's fields as the start-up reads them from the file's text.
struct SavedLogin {
    QString user;
    QString pwd;
    QString mkey; // null when the text carries no key
};

// The user is the text before the first "|"; the rest follows the first "||". When the rest
// holds a further "||" past its start, the part after it is the key and the password is the
// rest up to its first "|"; otherwise the whole rest is the password. Password and key are
// restored with unencpwd.
SavedLogin parseSavedLogin(const QString& text);

// The own UTC offset as the start-up stores it: the sign, then the hours without a sign of
// their own ("-5", "+1", "+5.5", "+0").
QString timezoneText(int offsetFromUtcSeconds);

// The request slots with their handlers. Start-up makes them at their steps; tests that need
// a slot without the whole routine call these.
void makeLocationShareSlot(AppState& s);
void makeMainRequestSlots(AppState& s); // sign-up to call keepalive, in that order
void makeContactSlots(AppState& s);     // contact list and presence poll
void makeGroupChatSlots(AppState& s);   // live group-chat fetch and send
void makeNearbySlot(AppState& s);       // nearby contacts
// Every slot above, in start-up order.
void makeRequestSlots(AppState& s);

} // namespace ozlet
