// Media sharing and location operations that are not built yet: each only records its call.
#include "media/media.h"
#include "shell/app_state.h"

namespace ozlet {

void showlocation(AppState& s, const QString& user, const QString& lat, const QString& lng) {
    s.pending.record(QStringLiteral("showlocation"), {user, lat, lng});
}

} // namespace ozlet
