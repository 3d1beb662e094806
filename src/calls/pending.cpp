// Calls operations that are not built yet: each only records its call.
#include "calls/calls.h"
#include "shell/app_state.h"

namespace ozlet {

void loadncind(AppState& s) {
    s.pending.record(QStringLiteral("loadncind"));
}

void endvideocall(AppState& s) {
    s.pending.record(QStringLiteral("endvideocall"));
}

void jovjovcallanimation(AppState& s, bool own, bool peer) {
    s.pending.record(QStringLiteral("jovjovcallanimation"), {own ? QStringLiteral("true") : QStringLiteral("false"), peer ? QStringLiteral("true") : QStringLiteral("false")});
}

void startjjcall(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("startjjcall"), {user});
}

void startvcall(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("startvcall"), {user});
}

void closeconcall(AppState& s) {
    s.pending.record(QStringLiteral("closeconcall"));
}

void updateconference(AppState& s) {
    s.pending.record(QStringLiteral("updateconference"));
}

void stopsndch(AppState& s) {
    s.pending.record(QStringLiteral("stopsndch"));
}

} // namespace ozlet
