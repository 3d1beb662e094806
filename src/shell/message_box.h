#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace ozlet {

struct AppState;

// Where a message text came from. Text of the server or of a peer (an answer's msg, an
// activity prompt the server wrote) is Outside: its markup may name only the harmless actions
// (openlocation and the accept and refuse actions of the activity prompts).
enum class MsgOrigin { App, Outside };

// A message text read into its parts. The markup follows the first "::" that does not stand at
// the very start; each part is the text between its opening tag and the first closing tag of
// the same name after it. Parts that are absent (or lack their closing tag) stay null.
struct MessageMarkup {
    QString text;           // the visible text
    bool hasMarkup = false; // the dialog gets a second button
    QString title;
    QString button;
    QString icall; // the action Ok runs
    QString link;  // what the second button does
};

MessageMarkup readMarkup(const QString& message);

// The message text of these parts, such that readMarkup gives them back: a "::" inside the
// visible text, or a tag inside a part's value (a user or file name put in through "%1"), is
// broken up so that it can neither start the markup nor open, close or add a part. Null parts
// are left out; with hasMarkup false only the visible text is written.
QString writeMarkup(const MessageMarkup& parts);

// The message box: a native alert with "Ok" and, when the text carries markup, a second button.
// kind has no effect. Returns at once; each dialog keeps its own Ok action and link from the
// moment it opens, while okmsglink and msglink hold those of the latest one.
void showmsg(AppState& s, const QString& text, const QString& kind = QStringLiteral("0"),
             const QString& title = QStringLiteral("Message"), MsgOrigin origin = MsgOrigin::App);
// The same from parts built apart (the visible text with its "%1" values already filled in),
// so no inserted value is ever read as markup. A null title gives "Message".
void showmsg(AppState& s, const MessageMarkup& parts, MsgOrigin origin = MsgOrigin::App);

// Ok of the incoming-call alert and of the old message panel: hides both panels, runs the
// pending Ok action once (the call alert's own one while it is armed, else okmsglink), clears
// okmsglink and resumes the permission requests after the start-up note.
void closemsg(AppState& s);
// The second button of the old message panel: urlcall with "web" and msglink.
void mouseDownHandlerMsgLink(AppState& s);
// Clears okmsglink; for "web" and a link: closes the box, then a "silence" link becomes a GET
// to a host of the URL table (answer ignored) and stops the ring, a link with ":" opens
// outside (http, https and mailto only), anything else is an action name. The origin rules
// the action name as for showmsg.
void urlcall(AppState& s, const QString& kind, const QString& link,
             MsgOrigin origin = MsgOrigin::App);

// The incoming-call alert arms its answer and decline from the waiting event's prompt: sets
// okmsglink and msglink and keeps them as the alert's own, so a message box opened while the
// alert shows can neither replace nor clear them. closemsg runs the armed answer.
void armCallMsg(AppState& s, const QString& prompt, MsgOrigin origin = MsgOrigin::App);
// The alert's answer control (closemsg) and decline control (urlcall with "web" and the
// alert's own decline link).
void answerCallMsg(AppState& s);
void declineCallMsg(AppState& s);

// The app's own list of action names that a message text may name.
const QStringList& msgActionNames();
// True when the name is on the list and the origin may name it.
bool isMsgAction(const QString& name, MsgOrigin origin = MsgOrigin::App);
// Runs the named action when isMsgAction allows it; false (and nothing run) otherwise.
bool runMsgAction(AppState& s, const QString& name, MsgOrigin origin = MsgOrigin::App);

// True when a silent request may go to this URL: http or https to a host of the URL table.
bool isSilentUrl(const AppState& s, const QString& url);
// True when an outside URL may be handed to the system: http or https with a host, or mailto.
bool isOpenableUrl(const QString& url);
// Hands an outside URL to the system when isOpenableUrl allows it. When it may not go out, or
// no program takes it (no browser, no mail program), a toast says so and the result is false.
bool openOutsideUrl(AppState& s, const QString& url);
// The same for a URL the app built and checked itself (a mail link with its parts encoded).
bool openOutsideUrl(AppState& s, const QUrl& url);

// The old message panel's buttons: skinned and wired once at start.
void setupMessageTab(AppState& s);

} // namespace ozlet
