#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Conversation logs on disk: "Quomar/logs/<user>/<peer>.log", one enciphered line a message,
// an unread one led by the plain "<unread>".

// The mark of a message that arrived while its chat was not open.
inline constexpr const char* kUnreadMark = "<unread>";

// A name from outside that may become part of a log path: one path component, no "..".
bool safePeerName(const QString& name);
// The user's log folder and a peer's log in it; null when either name is not safe.
QString conversationLogFolder(const AppState& s);
// A peer whose log would take the name of the user's delayed-send queue or notifications list
// gets a name of its own.
QString conversationLogPath(const AppState& s, const QString& peer);
// The peer whose log has that file name in the user's folder; null for any other file.
QString logFilePeer(const AppState& s, const QString& fileName);

// One plain line escaped and enciphered under the user's key, and back (a leading "<unread>"
// dropped, the zero fill cut off). A line that does not decipher gives the null text.
QString encryptLogLine(const AppState& s, const QString& plain);
QString decryptLogLine(const AppState& s, const QString& line);

// Whole texts, line by line at "\n", empty lines left out. decryptimfile keeps a leading
// "<unread>" in front of its deciphered line and leaves out lines that do not decipher.
QString encryptimfile(const AppState& s, const QString& text);
QString decryptimfile(const AppState& s, const QString& text);

// Appends one enciphered line to the peer's log without rewriting it; false when nothing was
// written.
bool appendLogLine(AppState& s, const QString& peer, const QString& encLine);

// Enciphers the chat logs left in the plain form and moves them into the user's folder.
void encryptlocalfiles(AppState& s);
// Message-box action: deletes every conversation log.
void deleteimfiles(AppState& s);

} // namespace ozlet
