#include "calls/phone_calls.h"

#include <QLoggingCategory>

#include "shell/app_state.h"

namespace ozlet {

namespace {
Q_LOGGING_CATEGORY(lcPhoneCalls, "ozlet.calls.phone")
}

bool phoneCallUp(const AppState& s) {
    return s.dialing || s.incall;
}

// The gateway's streams and hang-up belong to the dial path, which this build does not have:
// with no phone call up, the media server's callbacks must not touch the connection, the
// streams or the microphone of an app-to-app call or a conference.
void connected(AppState& s, const QString& publishName, const QString& playName) {
    Q_UNUSED(publishName);
    Q_UNUSED(playName);
    if (!phoneCallUp(s))
        return;
    qCWarning(lcPhoneCalls) << "a phone call is up, but this build cannot connect one";
}

void closecall(AppState& s) {
    if (!phoneCallUp(s))
        return;
    qCWarning(lcPhoneCalls) << "a phone call is up, but this build cannot hang one up";
}

} // namespace ozlet
