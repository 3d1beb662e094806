// Messaging operations that are not built yet: each only records its call.
#include "messaging/messaging.h"
#include "shell/app_state.h"

namespace ozlet {

void toggleKeyboardType(AppState& s, bool useVK) {
    s.pending.record(QStringLiteral("toggleKeyboardType"),
                     {useVK ? QStringLiteral("true") : QStringLiteral("false")});
}

void incomingIMContent(AppState& s, qint32 type, const QString& sender, const QString& payload) {
    s.pending.record(QStringLiteral("incomingIMContent"), {QString::number(type), sender, payload});
}

void getgroups(AppState& s) {
    s.pending.record(QStringLiteral("getgroups"));
}

void encryptlocalfiles(AppState& s) {
    s.pending.record(QStringLiteral("encryptlocalfiles"));
}

void loadanimotes(AppState& s) {
    s.pending.record(QStringLiteral("loadanimotes"));
}

} // namespace ozlet
