#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The progressive players behind the ring's slots: a connection without a server and its
// stream, one pair a slot.

// Makes the slot's connection and stream.
void openslotstream(AppState& s, qint32 slot);
// Plays the URL on the slot's stream from its start.
void playslotstream(AppState& s, qint32 slot, const QString& url);
void pauseslotstream(AppState& s, qint32 slot);
// Closes the slot's stream and connection.
void closeslotstream(AppState& s, qint32 slot);

} // namespace ozlet
