#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Contacts and directory.

} // namespace ozlet
