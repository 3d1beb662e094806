// Operations of the server link whose screens are not built yet: each only records its call.
#include "link/account_screens.h"
#include "link/media_link.h"
#include "link/notifications_list.h"
#include "shell/app_state.h"

namespace ozlet {

OZLET_PENDING_STUB(showoptionvalues);
void showoptionvalues(AppState& s)
{
    s.pending.record(QStringLiteral("showoptionvalues"));
}

OZLET_PENDING_STUB(openNotifications);
void openNotifications(AppState& s) {
    s.pending.record(QStringLiteral("openNotifications"));
}

OZLET_PENDING_STUB(closeNotifications);
void closeNotifications(AppState& s) {
    s.pending.record(QStringLiteral("closeNotifications"));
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

// Notifications list.
OZLET_PENDING_STUB(readNotifications);
void readNotifications(AppState& s) {
    s.pending.record(QStringLiteral("readNotifications"));
}

OZLET_PENDING_STUB(setupNotifications);
void setupNotifications(AppState& s) {
    s.pending.record(QStringLiteral("setupNotifications"));
}

OZLET_PENDING_STUB(setupactivitybutton);
void setupactivitybutton(AppState& s) {
    s.pending.record(QStringLiteral("setupactivitybutton"));
}

// Account screens: start-up set-ups.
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

// Notifications list: the dispatcher's entries and the activity button's count.
OZLET_PENDING_STUB(addNotification);
void addNotification(AppState& s, const QString& type, const QString& from, const QString& msg,
                     const QString& action, const QString& fileid, const QString& filepath) {
    s.pending.record(QStringLiteral("addNotification"),
                     {type, from, msg, action, fileid, filepath});
}

OZLET_PENDING_STUB(updateNotifications);
void updateNotifications(AppState& s, bool save) {
    s.pending.record(QStringLiteral("updateNotifications"),
                     {save ? QStringLiteral("true") : QStringLiteral("false")});
}

} // namespace ozlet
