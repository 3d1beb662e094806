#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Media sharing and location.

} // namespace ozlet
