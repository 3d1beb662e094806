#include "messaging/messaging_start.h"

#include "shell/app_state.h"

namespace ozlet {

void setMessagingStartValues(AppState& s) {
    const QString none = QStringLiteral("");
    s.imgetint = 0;
    s.imnudge = QStringLiteral("JovME!");

    s.selgroupid = none;
    s.selgroupname = none;
    s.selgroupmem = none;
    s.selgroupmembers = none;
    s.selgid = 0;

    s.imDMsg.clear();
    s.delaymsgcount = 0;
    s.delaysendTimer = 0;
    s.delaysendingim = 0;
    s.delaywaiting = false;
    s.delayread = false;
    s.delayuser = none;
    s.delaymsg = none;
    s.immsgcount = 0;
    s.imMsg.clear();
    s.imEMsg.clear();
    s.thloadedinit = false;
    s.chloadedinit = false;
    s.delimmsg = none;
    s.logdisp = QStringLiteral("messages");
    s.deletetype = none;
    s.delmsguser = none;
    s.isVKactive = false;
    s.isVKcreated = false;
    s.fwdimmsg = none;
    s.fwdimfromuser = none;
    s.fwdimtouser = none;

    s.impic.clear();
    s.impicnum = 0;
    s.impicloading = false;
    s.wuserbg = none;
    s.imcount = 0;
    s.imTimer = 0;
    s.loadingimhistory = false;
}

} // namespace ozlet
