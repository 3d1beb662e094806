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

void closelogdelete(AppState& s) {
    s.pending.record(QStringLiteral("closelogdelete"));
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

} // namespace ozlet
