#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Calls.

// Places the two media-connection indicator icons at the top right.
void loadncind(AppState& s);

} // namespace ozlet
