#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/record_list.h"
#include "screens/panels_fwd.h"

namespace ozlet {

class ScrollList;
class ScrollListBase;
class ScrollListSMSInvite;
class UnreadHead;
class ScrollListSearch;

// Contacts and directory: counters, view state, avatar caches and the unread heads.
struct ContactsState {
    ContactPanel* contactTab = nullptr;
    ContactSelectPanel* contactSelectTab = nullptr;
    NoContactsPanel* noContactsTab = nullptr;
    NetworkContactPanel* networkContactTab = nullptr;
    PhonecontactPanel* phonecontactTab = nullptr;
    SearchPanel* searchTab = nullptr;
    InvitePanel* inviteTab = nullptr;
    InviteSMSPanel* inviteSMSTab = nullptr;

    // List widgets, made by their owners when their lists are first drawn.
    ScrollList* contactList = nullptr;
    ScrollListBase* phoneList = nullptr;
    // The free-SMS picker's list (the calls' SMS screen has a list of its own named smsList).
    ScrollListSMSInvite* inviteSmsList = nullptr;
    ScrollListSearch* searchList = nullptr;

    qint32 contactcount = 0;
    QString tmpclist;
    QString contactsort;
    qint32 contactListPos = 0;
    // The newest one-shot timer between a row tap and its action (0 for none); an older one
    // still runs to its end.
    quint32 listtimer = 0;
    bool onlineexpanded = false;
    bool offlineexpanded = false;
    bool phoneexpanded = false;
    qint32 onlinecount = 0;
    qint32 offlinecount = 0;
    qint32 phonecount = 0;
    bool synccontacts = false;
    qint32 synccontactscount = 0;
    bool searching = false;
    QString searchtype;
    // The one-shot timer between a held search row and its confirmation.
    quint32 searchlisttimer = 0;
    // The number of the last search, blocked-list or matching request sent: only its answer
    // counts, so a late answer of an older one cannot replace the list.
    quint32 searchrequestseq = 0;
    // What an open confirmation names, kept when it opens: the search row's user id and label,
    // and the contact row asked about for a delete.
    QString searchconfirmdata;
    QString searchconfirmlabel;
    Record deletecontactrow;
    bool autoadd = false;
    // Invitations: the free texts the server allows and the rows checked in the picker.
    qint32 fci = 0;
    qint32 sendingto = 0;
    // The one-shot timers of the suggestions and of the picker's reading (0 when none runs).
    quint32 suggesttimer = 0;
    quint32 invitesmstimer = 0;

    // Avatar URL to its decoded picture; emptied only when a pass ends past the last contact.
    QHash<QString, QImage> imageCache;
    // The loader each slot of loadavatar last filled with a picture or with the placeholder.
    QHash<qint32, QPointer<ui::ImageView>> memavatar;
    QHash<qint32, QPointer<ui::ImageView>> memnoavatar;
    bool avatarsloaded = false;
    qint32 avatarloadingid = 0;
    QString avatarloadinguser;
    // The bytes of the download under way and its reply; a new download replaces it.
    QByteArray fileData;
    QPointer<QNetworkReply> urlStream;
    // The context of every avatar download's handlers: they end with the app, not with the
    // network, which may outlive it.
    QObject avatarLoads;
    bool phonelistloaded = false;
    // The server has answered the contact list since the login.
    bool contactlistanswered = false;
    // A reload asked for by the refresh control is outstanding.
    bool contactrefresh = false;
    // The tick of the last reload the presence merge asked for: a server whose presence keeps
    // disagreeing with the list gets one reload per presence interval, not one per answer.
    std::optional<qint32> statusreloadtick;

    // Unread heads: slots 1 to maxuhead; index 0 is no slot.
    qint32 maxuhead = 0;
    qint32 numuhead = 0;
    QList<UnreadHead*> uhead;
    QStringList uheadpty;
    QStringList uheaduread;
    UnreadHead* guhead1 = nullptr;
    QString guheadid;
    QString guheadname;
};

} // namespace ozlet
