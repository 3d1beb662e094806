#pragma once

#include <QString>

class QWidget;

namespace ozlet {

struct AppState;

// Starts fading a shown panel or pop-up on the stage over 2 s with the default ease-out: to
// fully opaque for "in" (and any other type), to 0.25 for "out". Returns at once. Callers set
// the alpha to 0 first.
void fadeinout(AppState& s, QWidget* object, const QString& type);

} // namespace ozlet
