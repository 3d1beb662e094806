#pragma once

#include <QString>
#include <QStringList>

namespace ozlet {

struct AppState;

// Media sharing and location.

// Offers to show a position a contact shared.
void showlocation(AppState& s, const QString& user, const QString& lat, const QString& lng);

} // namespace ozlet
