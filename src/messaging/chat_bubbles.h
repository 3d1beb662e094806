#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The chat's bubble column.

// Adds one bubble to the open chat: msg is the text or media tag, type the direction ("O",
// "I"), cname the date of a new message ("" when msg carries its own), ttype the kind
// ("TEXT", "PIC", "VID", "AUD"); with khist the peer's latest line and log are kept too.
void addimmsg(AppState& s, const QString& msg, const QString& type = QStringLiteral("O"),
              const QString& cname = QString(), const QString& ttype = QStringLiteral("TEXT"),
              bool khist = true);
// Draws one bubble of the open chat.
void drawIMBox(AppState& s, const QString& msg, const QString& mdate, const QString& mtype,
               const QString& mttype = QStringLiteral("TEXT"));
// Ends the chat screen's conversation (poll, bubbles, media); the screen stays.
void endim(AppState& s);

} // namespace ozlet
