#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include "messaging/chat_screen_state.h"
#include "screens/panels_fwd.h"

namespace ozlet {

class ScrollListCalls;
class ScrollListChats;
class ScrollListGroups;
class ScrollListGroupsManage;
class ScrollListMessages;

// One text waiting in the delayed-send queue.
struct QueuedChatMessage {
    QString peer;
    QString text;
    // The send whose bubble shows it pending (0: none, as for entries read from the file); not
    // part of what the entry is.
    quint32 ticket = 0;
    bool operator==(const QueuedChatMessage& o) const { return peer == o.peer && text == o.text; }
};

// Messaging: the delayed-send queue, first loads, deletions, keyboard and groups.
struct MessagingState : ChatScreenState {
    // Ends with the app state: a group answer that arrives later (the network may outlive the
    // state) finds it gone and is dropped.
    QObject groupRequests;
    // The same for the call-history and deletion requests.
    QObject recentsRequests;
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
    ScrollListChats* chatsList = nullptr;
    ScrollListCalls* callsList = nullptr;
    ScrollListGroups* groupList = nullptr;
    ScrollListGroupsManage* groupManageList = nullptr;
    ScrollListMessages* msgList = nullptr;

    // The delayed-send queue; entry k (from 1) is imDMsg[k - 1].
    QList<QueuedChatMessage> imDMsg;
    qint32 delaymsgcount = 0;
    quint32 delaysendTimer = 0; // the running flush (0 = none)
    qint32 delaysendingim = 0;
    quint32 delayflush = 0;    // which flush an answer belongs to
    bool delaywaiting = false; // the flush waits for the answer of its last request
    bool delayread = false;    // the queue file was read since the login
    QString delayuser;
    QString delaymsg;
    quint32 chatsendseq = 0; // the last ticket given to an own text sent through the server
    // "Delete All Chat History" waits for the contact list's answer.
    bool delimfilesheld = false;
    // The open chat's bubbles: plain form and enciphered log line of each, from index 1.
    qint32 immsgcount = 0;
    QStringList imMsg;
    QStringList imEMsg;
    bool thloadedinit = false;
    bool chloadedinit = false;
    QString delimmsg;
    // Recents: "messages" or "calls", and which call-history load an answer belongs to.
    QString logdisp;
    quint32 chloadcount = 0;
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
    QString imnudge;      // the chat nudge text
    quint32 imgetint = 0; // the open chat's repeating poll (0 = none)

    // Receiving: the pictures waiting for their sender's chat ("sender:..." each, oldest first;
    // impicnum is their count), the loader of the picture loading now and the poll's count.
    QStringList impic;
    qint32 impicnum = 0;
    bool impicloading = false;
    QPointer<ui::ImageView> imuiloader;
    QString wuserbg;
    qint32 imcount = 0;
    quint32 imTimer = 0; // the one-shot history load (0 = none)
    bool loadingimhistory = false;
    // The peer each outstanding answer belongs to: the poll and the unread count, and the
    // background fetches out now and those asked for again while out.
    QString impollpeer;
    QString imurpeer;
    QSet<QString> imbgout;
    QSet<QString> imbgagain;

    // The live group chat: its repeating poll (0 = none), the screen's y at start, the room's
    // bubbles in order, whether the history fetch is still out, and the room's generation
    // (moves at every opening and closing, so a picture of a room that has gone is dropped).
    quint32 conuint = 0;
    qint32 groupChatTabypos = 0;
    qint32 gcmcheight = 0; // the y of the room's next bubble
    QString consent;       // the line of the send still out
    QList<QPointer<ChatBubble>> gcBox;
    bool conhistout = false;
    quint32 congeneration = 0;
    double velocitygc = 0;
    double prevYgc = 0;
    double gcPressX = 0; // where the finger went down, in the pane
    double gcPressY = 0;
};

} // namespace ozlet
