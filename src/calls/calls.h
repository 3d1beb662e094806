#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Calls.

} // namespace ozlet
