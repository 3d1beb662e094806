#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The drawing board.

// Start-up set-up of the board.
void startdrawing(AppState& s);
void closedrawing(AppState& s);

// Opens the board for the chat's peer ("IM") or the shown group ("GROUP").
void opendrawing(AppState& s, const QString& kind = QStringLiteral("IM"));

} // namespace ozlet
