#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The voice recorder.

// Starts a message to the recipient: "V" a camera video message, "A" a voice message, "IMA" a
// voice note into the chat.
void recordavmessage(AppState& s, const QString& kind, const QString& recipient);
// Starts recording from the default microphone.
void recordaudio(AppState& s);
// One event of microphone samples at the device's rate.
void micSampleDataHandler(AppState& s, const float* samples, qsizetype count);
// Ends the recording; "SEND" sends it when it is longer than two ticks.
void recordaudiostop(AppState& s, const QString& mode = QStringLiteral("SEND"));

// Starts recording a message: "A" voice, "V" video, "IMA" a voice note for the chat's peer.
void recordavmessage(AppState& s, const QString& kind, const QString& peer = QString());

} // namespace ozlet
