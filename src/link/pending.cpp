// Operations of the server link whose screens are not built yet: each only records its call.
#include "link/account_screens.h"
#include "link/media_link.h"
#include "shell/app_state.h"

namespace ozlet {

// Each operation in this group does a single thing, passing its name to s.pending. None of them
// touches a panel, the route or an account field itself, so a caller must not count on a visible
// effect.
OZLET_PENDING_STUB(showoptionvalues);
void showoptionvalues(AppState& s)
{
    // The name is a literal typed by hand, so renaming the function leaves the recorded text
    // unchanged; edit the two together.
    s.pending.record(QStringLiteral("showoptionvalues"));
}

OZLET_PENDING_STUB(enablebusiness);
void enablebusiness(AppState& s, bool on) {
    // The argument goes in as text, so the flag is spelled out: enablebusiness(s, false) records
    // one argument "false", which stays distinct from a call recorded with no arguments.
    s.pending.record(QStringLiteral("enablebusiness"),
                     {on ? QStringLiteral("true") : QStringLiteral("false")});
}

OZLET_PENDING_STUB(openactivation);
void openactivation(AppState& s) {
    s.pending.record(QStringLiteral("openactivation"));
}

OZLET_PENDING_STUB(loadregister);
void loadregister(AppState& s) {
    s.pending.record(QStringLiteral("loadregister"));
}

OZLET_PENDING_STUB(closewebview);
void closewebview(AppState& s) {
    s.pending.record(QStringLiteral("closewebview"));
}

OZLET_PENDING_STUB(closepassword);
void closepassword(AppState& s) {
    s.pending.record(QStringLiteral("closepassword"));
}

OZLET_PENDING_STUB(closeprofile);
void closeprofile(AppState& s) {
    s.pending.record(QStringLiteral("closeprofile"));
}

OZLET_PENDING_STUB(setupprofile);
void setupprofile(AppState& s) {
    s.pending.record(QStringLiteral("setupprofile"));
}

OZLET_PENDING_STUB(loadabout);
void loadabout(AppState& s) {
    s.pending.record(QStringLiteral("loadabout"));
}

// Account screens: start-up set-ups and the sign-up slot.
OZLET_PENDING_STUB(registerSuccessful);
void registerSuccessful(AppState& s, const QString& answer) {
    // The answer is passed on whole and unread, so an accepted and a refused sign-up differ in the
    // recorded argument alone.
    s.pending.record(QStringLiteral("registerSuccessful"), {answer});
}

OZLET_PENDING_STUB(handleRegisterLoadError);
void handleRegisterLoadError(AppState& s, TransportError failure) {
    // The kind of failure is not recorded, so a timeout and an HTTP error would leave the same
    // entry: the name without arguments.
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handleRegisterLoadError"));
}

OZLET_PENDING_STUB(setupprofilescreen);
void setupprofilescreen(AppState& s) {
    s.pending.record(QStringLiteral("setupprofilescreen"));
}

OZLET_PENDING_STUB(setuppasswordscreen);
void setuppasswordscreen(AppState& s) {
    s.pending.record(QStringLiteral("setuppasswordscreen"));
}

OZLET_PENDING_STUB(setupoptionsscreen);
void setupoptionsscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupoptionsscreen"));
}

OZLET_PENDING_STUB(setupregisterscreen);
void setupregisterscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupregisterscreen"));
}

OZLET_PENDING_STUB(setactivationmode);
void setactivationmode(AppState& s, const QString& mode) {
    // The mode is recorded as it came, with no check against known modes, and s.activationtype is
    // not set here.
    s.pending.record(QStringLiteral("setactivationmode"), {mode});
}

OZLET_PENDING_STUB(setupactivation);
void setupactivation(AppState& s) {
    s.pending.record(QStringLiteral("setupactivation"));
}

OZLET_PENDING_STUB(setupphonenumber);
void setupphonenumber(AppState& s) {
    s.pending.record(QStringLiteral("setupphonenumber"));
}

OZLET_PENDING_STUB(setupwebview);
void setupwebview(AppState& s) {
    s.pending.record(QStringLiteral("setupwebview"));
}

OZLET_PENDING_STUB(setupwelcome);
void setupwelcome(AppState& s) {
    s.pending.record(QStringLiteral("setupwelcome"));
}

OZLET_PENDING_STUB(setupabout);
void setupabout(AppState& s) {
    s.pending.record(QStringLiteral("setupabout"));
}

OZLET_PENDING_STUB(setuplicensescreen);
void setuplicensescreen(AppState& s) {
    s.pending.record(QStringLiteral("setuplicensescreen"));
}

} // namespace ozlet
