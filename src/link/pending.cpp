// Operations of the server link whose screens are not built yet: each only records its call.
#include "link/account_screens.h"
#include "link/activity.h"
#include "link/activity_actions.h"
#include "link/media_link.h"
#include "link/notifications_list.h"
#include "shell/app_state.h"

namespace ozlet {

void showoptionvalues(AppState& s)
{
    s.pending.record(QStringLiteral("showoptionvalues"));
}

void getactivity(AppState& s)
{
    s.pending.record(QStringLiteral("getactivity"));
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

void openNotifications(AppState& s) {
    s.pending.record(QStringLiteral("openNotifications"));
}

void closeNotifications(AppState& s) {
    s.pending.record(QStringLiteral("closeNotifications"));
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

// Accept and refuse actions of the waiting event.
void butactim(AppState& s) {
    s.pending.record(QStringLiteral("butactim"));
}

void butacticonf(AppState& s) {
    s.pending.record(QStringLiteral("butacticonf"));
}

void butactjcall(AppState& s) {
    s.pending.record(QStringLiteral("butactjcall"));
}

void butactjconf(AppState& s) {
    s.pending.record(QStringLiteral("butactjconf"));
}

void butactvcall(AppState& s) {
    s.pending.record(QStringLiteral("butactvcall"));
}

void butactvconf(AppState& s) {
    s.pending.record(QStringLiteral("butactvconf"));
}

void butactavmsg(AppState& s) {
    s.pending.record(QStringLiteral("butactavmsg"));
}

void butactreq(AppState& s) {
    s.pending.record(QStringLiteral("butactreq"));
}

void butactrecfile(AppState& s) {
    s.pending.record(QStringLiteral("butactrecfile"));
}

void butactavmsgdel(AppState& s) {
    s.pending.record(QStringLiteral("butactavmsgdel"));
}

void butactreqdel(AppState& s) {
    s.pending.record(QStringLiteral("butactreqdel"));
}

void butactrecfiledel(AppState& s) {
    s.pending.record(QStringLiteral("butactrecfiledel"));
}

void gotactivity(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotactivity"), {answer});
}

void gotactivityIO(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("gotactivityIO"));
}

void gotka(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotka"), {answer});
}

void gotkaIO(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("gotkaIO"));
}


// Notifications list.
void readNotifications(AppState& s) {
    s.pending.record(QStringLiteral("readNotifications"));
}

void setupNotifications(AppState& s) {
    s.pending.record(QStringLiteral("setupNotifications"));
}

void setupactivitybutton(AppState& s) {
    s.pending.record(QStringLiteral("setupactivitybutton"));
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
