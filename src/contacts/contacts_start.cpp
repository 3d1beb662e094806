#include "contacts/contacts_start.h"

#include "shell/app_state.h"

namespace ozlet {

void setContactsStartValues(AppState& s) {
    const QString none = QStringLiteral("");
    s.contactcount = 0;
    s.tmpclist = none;

    s.contactsort = QStringLiteral("C");
    s.contactListPos = 0;
    s.onlineexpanded = true;
    s.offlineexpanded = true;
    s.phoneexpanded = true;
    s.onlinecount = 0;
    s.offlinecount = 0;
    s.phonecount = 0;
    s.synccontacts = false;
    s.synccontactscount = 0;
    s.searchtype = QStringLiteral("SEARCH");
    s.autoadd = false;
    s.imageCache.clear();
    s.memavatar.clear();
    s.memnoavatar.clear();
    s.avatarsloaded = false;
    s.avatarloadingid = -1;
    s.avatarloadinguser = none;
    s.phonelistloaded = false;
    s.contactrefresh = false;
    s.statusreloadtick.reset();
    s.searching = false;
    s.searchlisttimer = 0;
    s.searchrequestseq = 0;
    s.searchconfirmdata = none;
    s.searchconfirmlabel = none;
    s.deletecontactrow = Record();
    s.fci = 0;
    s.sendingto = 0;

    s.maxuhead = 4;
    s.numuhead = 0;
    s.uheadpty = QStringList(s.maxuhead + 1, none);
    s.uheaduread = QStringList(s.maxuhead + 1, QStringLiteral("0"));
    s.guheadid = none;
    s.guheadname = none;
}

} // namespace ozlet
