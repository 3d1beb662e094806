// Messaging operations that are not built yet: each only records its call.
#include "messaging/messaging.h"
#include "shell/app_state.h"

namespace ozlet {

void toggleKeyboardType(AppState& s, bool useVK) {
    s.pending.record(QStringLiteral("toggleKeyboardType"),
                     {useVK ? QStringLiteral("true") : QStringLiteral("false")});
}

} // namespace ozlet
