// Operations of the server link whose screens are not built yet: each only records its call.
#include "link/account_screens.h"
#include "link/media_link.h"
#include "shell/app_state.h"

namespace ozlet {

void showoptionvalues(AppState& s)
{
    s.pending.record(QStringLiteral("showoptionvalues"));
}

void enablebusiness(AppState& s, bool on) {
    s.pending.record(QStringLiteral("enablebusiness"),
                     {on ? QStringLiteral("true") : QStringLiteral("false")});
}

void openactivation(AppState& s) {
    s.pending.record(QStringLiteral("openactivation"));
}

void loadregister(AppState& s) {
    s.pending.record(QStringLiteral("loadregister"));
}

void closewebview(AppState& s) {
    s.pending.record(QStringLiteral("closewebview"));
}

void closepassword(AppState& s) {
    s.pending.record(QStringLiteral("closepassword"));
}

void closeprofile(AppState& s) {
    s.pending.record(QStringLiteral("closeprofile"));
}

void setupprofile(AppState& s) {
    s.pending.record(QStringLiteral("setupprofile"));
}

void loadabout(AppState& s) {
    s.pending.record(QStringLiteral("loadabout"));
}

// Account screens: start-up set-ups and the sign-up slot.
void registerSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("registerSuccessful"), {answer});
}

void handleRegisterLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handleRegisterLoadError"));
}

void setupprofilescreen(AppState& s) {
    s.pending.record(QStringLiteral("setupprofilescreen"));
}

void setuppasswordscreen(AppState& s) {
    s.pending.record(QStringLiteral("setuppasswordscreen"));
}

void setupoptionsscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupoptionsscreen"));
}

void setupregisterscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupregisterscreen"));
}

void setactivationmode(AppState& s, const QString& mode) {
    s.pending.record(QStringLiteral("setactivationmode"), {mode});
}

void setupactivation(AppState& s) {
    s.pending.record(QStringLiteral("setupactivation"));
}

void setupphonenumber(AppState& s) {
    s.pending.record(QStringLiteral("setupphonenumber"));
}

void setupwebview(AppState& s) {
    s.pending.record(QStringLiteral("setupwebview"));
}

void setupwelcome(AppState& s) {
    s.pending.record(QStringLiteral("setupwelcome"));
}

void setupabout(AppState& s) {
    s.pending.record(QStringLiteral("setupabout"));
}

void setuplicensescreen(AppState& s) {
    s.pending.record(QStringLiteral("setuplicensescreen"));
}

} // namespace ozlet
