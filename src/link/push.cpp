/*
 * Registers the device's push token with the server, for the account now logged in. getregid posts
 * a token already held in s.regid or starts the push service, whose registered event leads to
 * gcmreg, which stores the token and posts it through updateregid. The stored token spares later
 * calls a new registration.
 */
#include "link/push.h"

#include "link/url_table.h"
#include "net/request_slot.h"
#include "platform/push.h"
#include "shell/app_state.h"

namespace ozlet {

void getregid(AppState& s) {
    if (!s.regid.isEmpty()) {
        updateregid(s, s.regid);
        return;
    }
    Push* push = s.platform.push;
    // The null test comes first, so a platform without a push service ends here quietly.
    if (!push || !push->isSupported() || !push->notificationsAvailable())
        return;
    const QString sender = s.platform.settings->value(QStringLiteral("push/sender"));
    // The callbacks keep a reference to s and may run long after this function returns, so
    // AppState must outlive the push service.
    Push::Events events;
    events.registered = [&s](const QString& token) { gcmreg(s, token); };
    events.registrationFailed = [&s](const QString& error) { gcmregfailed(s, error); };
    events.dismissed = [&s] { gcmdismissed(s); };
    events.foregroundNotification = [&s](const QString& message) { gcmfnot(s, message); };
    events.resumedFromNotification = [&s](const QString& message) { gcmnot(s, message); };
    push->startManual(sender, false, std::move(events));
}

// User and password hash are read from s at the time of the call, so the login data must be set
// before a token arrives.
void updateregid(AppState& s, const QString& rid) {
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("t"), QStringLiteral("G"));
    vars.set(QStringLiteral("rid"), rid);
    sendSilent(s.platform.network, s.homeurls + QLatin1String("updregid.php"), Method::Post, vars,
               securePort(s, &LinkState::homeurls));
}

void gcmreg(AppState& s, const QString& token) {
    s.regid = token;
    updateregid(s, s.regid);
}

void gcmregfailed(AppState& s, const QString& error) {
    Q_UNUSED(s);
    Q_UNUSED(error);
}

void gcmdismissed(AppState& s) {
    Q_UNUSED(s);
}

void gcmfnot(AppState& s, const QString& message) {
    Q_UNUSED(s);
    Q_UNUSED(message);
}

void gcmnot(AppState& s, const QString& message) {
    Q_UNUSED(message);
    // The message text is not used; the flag is the whole effect of resuming from a notification.
    s.recoffline = true;
}

} // namespace ozlet
