// Messaging operations that are not built yet: each only records its call.
#include <QWidget>

#include "messaging/chat_bubbles.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_receive.h"
#include "messaging/chat_screen.h"
#include "messaging/chat_send.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "messaging/recents.h"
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

void opensmileyselect(AppState& s, bool flag) {
    s.pending.record(QStringLiteral("opensmileyselect"), {flag ? QStringLiteral("true") : QStringLiteral("false")});
}

void openmediapopup(AppState& s) {
    s.pending.record(QStringLiteral("openmediapopup"));
}

void endim(AppState& s) {
    s.pending.record(QStringLiteral("endim"));
}

void startim(AppState& s) {
    s.pending.record(QStringLiteral("startim"));
}

void closechatgroups(AppState& s) {
    s.pending.record(QStringLiteral("closechatgroups"));
}

void opengroups(AppState& s, const QString& groupid) {
    s.pending.record(QStringLiteral("opengroups"), {groupid});
}

void moveLogsActSelection(AppState& s, const QString& tab) {
    s.pending.record(QStringLiteral("moveLogsActSelection"), {tab});
}

void getimfilelist(AppState& s) {
    s.pending.record(QStringLiteral("getimfilelist"));
}

void closemanagegroups(AppState& s) {
    s.pending.record(QStringLiteral("closemanagegroups"));
}

void closepostgroups(AppState& s) {
    s.pending.record(QStringLiteral("closepostgroups"));
}

void deleteim(AppState& s, const QString& kind) {
    s.pending.record(QStringLiteral("deleteim"), {kind});
}

void deleteimfiles(AppState& s) {
    s.pending.record(QStringLiteral("deleteimfiles"));
}

void deleteimselected(AppState& s) {
    s.pending.record(QStringLiteral("deleteimselected"));
}

void sendupdaterequest(AppState& s) {
    s.pending.record(QStringLiteral("sendupdaterequest"));
}

void sendupdaterequestGroups(AppState& s) {
    s.pending.record(QStringLiteral("sendupdaterequestGroups"));
}

void sendupdaterequestVoice(AppState& s) {
    s.pending.record(QStringLiteral("sendupdaterequestVoice"));
}

void getgroupdetail(AppState& s, const QString& gid) {
    s.pending.record(QStringLiteral("getgroupdetail"), {gid});
}

void readdelaymsg(AppState& s) {
    s.pending.record(QStringLiteral("readdelaymsg"));
}

void delaysendim(AppState& s) {
    s.pending.record(QStringLiteral("delaysendim"));
}

void setupIMAvatar(AppState& s, const QString& file) {
    s.pending.record(QStringLiteral("setupIMAvatar"), {file});
}

void setupgroups(AppState& s) {
    s.pending.record(QStringLiteral("setupgroups"));
}

void setupmanagegroups(AppState& s) {
    s.pending.record(QStringLiteral("setupmanagegroups"));
}

void setuppostgroups(AppState& s) {
    s.pending.record(QStringLiteral("setuppostgroups"));
}

void setupchatgroups(AppState& s) {
    s.pending.record(QStringLiteral("setupchatgroups"));
}

void setupnewgroup(AppState& s) {
    s.pending.record(QStringLiteral("setupnewgroup"));
}

void loadsmileys(AppState& s) {
    s.pending.record(QStringLiteral("loadsmileys"));
}

void drawgroupmanagelist(AppState& s, QWidget* panel) {
    s.pending.record(QStringLiteral("drawgroupmanagelist"), {panel ? panel->objectName() : QString()});
}

void drawchatslist(AppState& s) {
    s.pending.record(QStringLiteral("drawchatslist"));
}

void drawcallslist(AppState& s) {
    s.pending.record(QStringLiteral("drawcallslist"));
}

void setuplogdelete(AppState& s) {
    s.pending.record(QStringLiteral("setuplogdelete"));
}

void setupchatpopups(AppState& s) {
    s.pending.record(QStringLiteral("setupchatpopups"));
}

void setupimscreen(AppState& s) {
    s.pending.record(QStringLiteral("setupimscreen"));
}

void setuprecents(AppState& s) {
    s.pending.record(QStringLiteral("setuprecents"));
}

void sendimmsgSuccess(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("sendimmsgSuccess"), {answer});
}

void sendimmsgError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("sendimmsgError"));
}

void gotim(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotim"), {answer});
}

void gotimError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("gotimError"));
}

void gotimBG(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotimBG"), {answer});
}

void gotimUR(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("gotimUR"), {answer});
}

void conGetSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("conGetSuccessful"), {answer});
}

void handleconGetLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handleconGetLoadError"));
}

void conSendSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("conSendSuccessful"), {answer});
}

void handleconSendLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handleconSendLoadError"));
}

void getimBG(AppState& s, const QString& user) {
    s.pending.record(QStringLiteral("getimBG"), {user});
}

void processdelimmsg(AppState& s, const QString& list) {
    s.pending.record(QStringLiteral("processdelimmsg"), {list});
}

void openchatgroups(AppState& s, bool flag) {
    s.pending.record(QStringLiteral("openchatgroups"),
                     {flag ? QStringLiteral("true") : QStringLiteral("false")});
}

void setupcallhistory(AppState& s) {
    s.pending.record(QStringLiteral("setupcallhistory"));
}

} // namespace ozlet
