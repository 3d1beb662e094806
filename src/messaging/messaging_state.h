#pragma once

#include <QString>
#include <QStringList>

#include "screens/panels_fwd.h"

namespace ozlet {

// Messaging: the delayed-send queue, first loads, deletions, keyboard and groups.
struct MessagingState {
    IMPanel* IMTab = nullptr;
    ImSelectPanel* imSelectTab = nullptr;
    SmileyPanel* smileyTab = nullptr;
    SharingSelectPanel* sharingSelectTab = nullptr;
    MediaPopupPanel* mediaPopupTab = nullptr;
    GroupPanel* groupTab = nullptr;
    GroupManagePanel* groupManageTab = nullptr;
    GroupPostPanel* groupPostTab = nullptr;
    GroupChatPanel* groupChatTab = nullptr;
    GroupMorePanel* groupMoreTab = nullptr;
    GroupNewPanel* groupNewTab = nullptr;
    CallhistoryPanel* callhistoryTab = nullptr;
    LogsdeletePanel* logsdeleteTab = nullptr;

    // List widgets, made by their owners when their lists are first drawn.
    ui::ListView* chatsList = nullptr;
    ui::ListView* callsList = nullptr;
    ui::ListView* groupList = nullptr;
    ui::ListView* groupManageList = nullptr;
    ui::ListView* msgList = nullptr;

    QStringList imDMsg;
    qint32 delaymsgcount = 0;
    bool thloadedinit = false;
    bool chloadedinit = false;
    QString delimmsg;
    bool isVKactive = false;
    bool isVKcreated = false;
    QString selgroupid;
    QString selgroupname;
    QString selgroupmem;
    QString selgroupmembers;
    qint32 selgid = 0;
    QString fwdimmsg;
    QString fwdimfromuser;
    QString fwdimtouser;
    QString imnudge; // the chat nudge text
    quint32 imgetint = 0;  // the open chat's repeating poll (0 = none)
};

} // namespace ozlet
