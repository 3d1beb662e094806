#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The toast banner. An empty text does nothing. Lengths "VS", "S", "M", "L", "XL" stay 1, 3, 6,
// 9, 15 s (3 for any other); it fades in over 2 s to 0.95 and out over 2 s. Mode "P" puts it at
// top, "L" turns it by 90 degrees at 279 for the landscape video call. A newer toast replaces
// the text and cancels the older one's pending fade-out and hide.
void displaytoast(AppState& s, const QString& text, const QString& length = QStringLiteral("S"),
                  qint32 top = 597, const QString& mode = QStringLiteral("P"));
// Fades the banner out over 2 s and hides it 2 s later.
void removetoast(AppState& s);
void invisibletoast(AppState& s);
// How long a toast of this length stays, in milliseconds.
int toastDuration(const QString& length);

} // namespace ozlet
