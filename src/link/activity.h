#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The activity poll and its dispatcher.

// Sends one poll of the activity script.
void getactivity(AppState& s);
// The activity slot's handlers, and the client keepalive slot's (nothing sends on it).
void gotactivity(AppState& s, const QString& answer);
void gotactivityIO(AppState& s, TransportError failure);
void gotka(AppState& s, const QString& answer);
void gotkaIO(AppState& s, TransportError failure);

} // namespace ozlet
