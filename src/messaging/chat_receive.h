#pragma once

#include <QList>
#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Receiving chat texts: the poll of the open chat, background fetches and datagram texts.

// The open chat polls this often; the history shows at least this many of the latest lines.
inline constexpr int kChatPollMs = 4000;
inline constexpr int kChatHistoryLines = 12;

// Opens the conversation with wuser on the chat screen.
void startim(AppState& s);
// Start-up set-up of the chat screen's avatar: the chat has none, so it does nothing.
void setupIMAvatar(AppState& s, const QString& file = QStringLiteral("no-avatar2.jpg"));

// A chat text that came by datagram (types 11 to 14).
void incomingIMContent(AppState& s, qint32 type, const QString& sender, const QString& payload);
// Hand-off of the activity answer: the waiting chat texts of a user fetched in the background.
void getimBG(AppState& s, const QString& user);

// One tick of the open chat's poll.
void getim(AppState& s);
// Asks for how many of the user's texts the peer has not read yet.
void getimUR(AppState& s, const QString& peer);
// The chat poll's, background fetch's and unread count's handlers.
void gotim(AppState& s, const QString& answer);
void gotimError(AppState& s, TransportError failure);
void gotimBG(AppState& s, const QString& answer);
void gotimUR(AppState& s, const QString& answer);

// Loads the oldest picture waiting for the open chat's peer, unless one is loading.
void loadimpicIN(AppState& s);
// Starts the chat's picture loader on an address (with its credentials when it has them); the
// upload of an own picture shows it the same way.
void loadChatPicture(AppState& s, const QString& address);
// The chat picture loader's progress, failure and completion.
void uiloaderprogressHandler(AppState& s, qint64 loaded, qint64 total);
void uiloadererrorIO(AppState& s);
void uiloadcompleteIN(AppState& s);

// Shows the latest lines of the peer's log in the open chat: the last twelve, or every unread
// one when more are unread; the unread marks are cleared and shown media lines cut out.
void loadimhistory(AppState& s, const QString& peer);

// The text of a chat datagram, deciphered by the form the sender's recorded version uses;
// null when it does not decipher to a well-formed text.
QString decipherChatDatagram(const AppState& s, qint32 type, const QString& sender,
                             const QString& payload);
// A media address from a peer or the server as the bubbles and loaders get it: cleaned, with
// the download credentials for the sender; null when it is not on an operator host.
QString chatMediaAddress(const AppState& s, const QString& address, const QString& sender);

// One element of a getimS.php answer, its text as the XML carries it.
struct ChatServerElement {
    QString party;
    QString mtype;
    QString mdate;
    QString mid;
    QString msg;
};
// The elements of an answer, from its first "<"; an element cut off or after a fault in the
// XML is left out, and so is any element of a document that declares a type.
QList<ChatServerElement> readChatServerMessage(const QString& answer);
// An element's text as sent: " &gt " and " &lt " back to ">" and "<", and a "TEXTCE" text
// deciphered; null when an enciphered text does not decipher.
QString chatServerText(const AppState& s, const ChatServerElement& element);

} // namespace ozlet
