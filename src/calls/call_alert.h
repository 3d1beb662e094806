#pragma once

#include <QString>

class QWidget;

namespace ozlet {

struct AppState;

// The incoming-call alert.

// Styles the alert's controls and wires Answer and Decline (each on release).
void setupCallMessage(AppState& s);
// The alert for the waiting event's prompt: "jcall", "jconf", "vcall" or "vconf". The caller's
// picture comes from the avatar cache when it holds it; the prompt's accept action and decline
// link are armed as the alert's own.
void opencallmessagetab(AppState& s, const QString& kind);
// Answer: hides the alert and runs its accept action once.
void mouseUpHandlerAnswerCall(AppState& s);
// Decline: hides the alert, sends its silent decline request and stops the ring.
void mouseUpHandlerCancelCall(AppState& s);
// The caller's picture arrived: it is drawn smoothed.
void cmaloaded(AppState& s);
// Moves the picture count times, 0.1 s each from its place to 1 to 6 pixels right and down
// (offsets drawn once from shakeRandom), starting after 0.1 s, then brings it back at
// (count + 1) times 0.1 s. A shake of the same picture still running ends first.
void shakeTween(AppState& s, QWidget* picture, int count);

} // namespace ozlet
