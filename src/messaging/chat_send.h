#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Sending chat texts and the delayed-send queue.

// The tick's jobs: reads the delayed-send queue into memory; flushes it through the server.
void readdelaymsg(AppState& s);
void delaysendim(AppState& s);

// The chat slot's handlers.
void sendimmsgSuccess(AppState& s, const QString& answer);
void sendimmsgError(AppState& s, TransportError failure);

} // namespace ozlet
