/*
 * Carries out what the user picks on an activity prompt, the incoming-call alert or an unread
 * head. Showing a prompt or a call alert stores a copy of its event, and the actions that need an
 * event get it through eventFor, so a later poll that overwrites the live fields does not change
 * what an open prompt acts on. An action fills AppState fields such as rwuser or confid before the
 * call that opens the screen, so that order matters. The heads use no events: they work from their
 * own slots, filled by loaduhead for the chats.
 */
#include "link/activity_actions.h"

#include <QWidget>
#include <utility>

#include "calls/call_alert.h"
#include "calls/call_devices.h"
#include "calls/conference.h"
#include "contacts/contact_changes.h"
#include "contacts/unread_heads.h"
#include "link/activity.h"
#include "media/attachments.h"
#include "media/received_files.h"
#include "messaging/group_chat.h"
#include "model/chat_row_fields.h"
#include "platform/alerts.h"
#include "screens/group_chat_panel.h"
#include "screens/im_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/unread_head.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/router.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// While a prompt's button runs, the actions see the event it was shown for.
class EventScope {
public:
    // m_saved is taken in the initialiser list, before the body overwrites promptevent, so a
    // button that runs inside another's action hands the outer event back when it ends.
    EventScope(AppState& s, const ActivityEvent& event) : m_s(s), m_saved(s.promptevent) {
        m_s.promptevent = event;
    }
    ~EventScope() { m_s.promptevent = m_saved; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    AppState& m_s;
    std::optional<ActivityEvent> m_saved;
};

// Passes one dialog on to the real alerts with each of its buttons bound to an event.
class EventAlerts final : public Alerts {
public:
    EventAlerts(AppState& s, Alerts& inner, ActivityEvent event)
        : m_s(s), m_inner(inner), m_event(std::move(event)) {}

    int alert(Alert a) override {
        a.onOk = bind(std::move(a.onOk));
        a.onSecond = bind(std::move(a.onSecond));
        a.onClosed = bind(std::move(a.onClosed));
        return m_inner.alert(std::move(a));
    }
    int pickList(PickList list) override { return m_inner.pickList(std::move(list)); }
    bool isOpen(int id) const override { return m_inner.isOpen(id); }
    int openCount() const override { return m_inner.openCount(); }
    bool closeTop() override { return m_inner.closeTop(); }
    void dismiss(int id) override { m_inner.dismiss(id); }

private:
    std::function<void()> bind(std::function<void()> f) const {
        // An absent button must stay an empty function: wrapped, it would look present, and
        // calling it would throw.
        if (!f)
            return f;
        // The closure holds the AppState pointer and its own event copy, not this: the EventAlerts
        // object is a local of showEventPrompt, and a button may be pressed after that has
        // returned.
        AppState* st = &m_s;
        return [st, event = m_event, f = std::move(f)] {
            const EventScope scope(*st, event);
            f();
        };
    }

    AppState& m_s;
    Alerts& m_inner;
    ActivityEvent m_event;
};

// The event an action works on: its prompt's, else (for the call actions) the incoming-call
// alert's, else the PendingActivity as it stands.
ActivityEvent eventFor(const AppState& s, bool call) {
    if (s.promptevent)
        return *s.promptevent;
    // The chat, request and file actions pass call as false, so the event of a call alert that is
    // still open cannot leak into them.
    if (call && s.callevent)
        return *s.callevent;
    return currentActivityEvent(s);
}

// Taking a voice or a video call: the caller must still be a contact.
void answerCall(AppState& s, const QString& destination) {
    const ActivityEvent ev = eventFor(s, true);
    s.butactid = ev.calluser;
    if (!isapproveduser(s, ev.calluser))
        return; // the ring goes on until the next answer or the decline
    // Reset only after the contact check, so a refused answer can be tried again on the same
    // event. ev is a copy and stays valid here.
    s.callevent.reset();
    s.rwuser = ev.calluser;
    navigateto(s, destination);
    stopSndch(s);
}

void joinConference(AppState& s, const QString& type) {
    const ActivityEvent ev = eventFor(s, true);
    s.contype = type;
    s.butactid = ev.calluser;
    if (!isapproveduser(s, ev.calluser))
        return;
    s.callevent.reset();
    s.wuser = ev.calluser;
    showJoiningConference(s);
    s.myconference = false;
    s.confid = ev.tconfid;
    // startjjcon is handed only s, so the type, caller, ownership flag and conference id must all
    // be in place by now.
    startjjcon(s);
    // The conference screen's member list comes with the conference feature.
    if (auto* list = s.jjconTab->findChild<QWidget*>(QStringLiteral("groupManageList"),
                                                     Qt::FindDirectChildrenOnly))
        list->hide();
    stopSndch(s);
}

UnreadHead* headOf(const AppState& s, qint32 id) {
    return id >= 0 && id < s.uhead.size() ? s.uhead.at(id) : nullptr;
}

} // namespace

ActivityEvent currentActivityEvent(const AppState& s) {
    // Filled by position: the order must match the fields of ActivityEvent, or the values land in
    // the wrong ones.
    return {s.butactid, s.calluser, s.requser, s.tconfid, s.receivefileID, s.receivefile};
}

void showEventPrompt(AppState& s, const QString& text, const ActivityEvent& event,
                     MsgOrigin origin) {
    Alerts* inner = s.platform.alerts;
    EventAlerts bound(s, *inner, event);
    // The swap lasts just for the showmsg call, so the box it raises gets buttons bound to this
    // event while other dialogs are untouched. The old pointer must be back before returning,
    // because bound is a local and dies here.
    s.platform.alerts = &bound;
    showmsg(s, text, QStringLiteral("1"), QStringLiteral("Message"), origin);
    s.platform.alerts = inner;
}

void openEventCallAlert(AppState& s, const QString& kind) {
    ActivityEvent ev = currentActivityEvent(s);
    ev.calluser = s.butactid; // the alert takes its caller from the waiting event
    // Stored before the alert opens, so its buttons find the event. answerCall and joinConference
    // clear it once the caller passes their check.
    s.callevent = ev;
    opencallmessagetab(s, kind);
}

void butactim(AppState& s) {
    const ActivityEvent ev = eventFor(s, false);
    if (!isapproveduser(s, ev.butactid))
        return;
    s.rwuser = ev.butactid;
    // Only a visible chat with this same user counts as already open; a chat showing someone else
    // is left and reopened.
    if (ui::isShown(s.IMTab) && s.wuser == ev.butactid)
        return;
    navigateto(s, QStringLiteral("nowhere"));
    navigateto(s, QStringLiteral("imIN"));
}

void butacticonf(AppState& s) {
    const ActivityEvent ev = eventFor(s, false);
    s.confid = ev.tconfid;
    s.conftype = QStringLiteral("IM");
    s.selgroupname = ev.butactid + fixedtext::inviterGroup;
    s.selgroupmem = QStringLiteral("");
    openchatgroups(s, false);
}

void butactjcall(AppState& s) {
    answerCall(s, QStringLiteral("jovjovIN"));
}

void butactvcall(AppState& s) {
    answerCall(s, QStringLiteral("videocallIN"));
}

void butactjconf(AppState& s) {
    joinConference(s, QStringLiteral("VOICE"));
}

void butactvconf(AppState& s) {
    joinConference(s, QStringLiteral("VIDEO"));
}

void butactavmsg(AppState& s) {
    openavmessages(s);
}

void butactavmsgdel(AppState& s) {
    Q_UNUSED(s);
}

void butactreq(AppState& s) {
    const ActivityEvent ev = eventFor(s, false);
    s.butactid = ev.requser;
    if (!ev.requser.isEmpty())
        addnetworkcontactreq(s, ev.requser);
}

void butactreqdel(AppState& s) {
    const ActivityEvent ev = eventFor(s, false);
    s.butactid = ev.requser;
    if (!ev.requser.isEmpty())
        deletenetworkcontactreq(s, ev.requser);
}

void butactrecfile(AppState& s) {
    const ActivityEvent ev = eventFor(s, false);
    // Checked before anything is stored, so an incomplete offer leaves the fields of the
    // receive-file window as they were.
    if (ev.butactid.isEmpty() || ev.receivefile.isEmpty() || ev.receivefileID.isEmpty())
        return;
    // The receive-file window reads the offered file from these fields.
    s.receivefileID = ev.receivefileID;
    s.receivefile = ev.receivefile;
    loadReceiveFile(s, ev.butactid);
}

void butactrecfiledel(AppState& s) {
    const ActivityEvent ev = eventFor(s, false);
    s.receivefrom = ev.butactid;
    s.receivefileID = ev.receivefileID;
    s.receivefile = ev.receivefile;
    updatedownload(s, ev.receivefileID);
}

void buttonactivity(AppState& s, const QString& kind, bool stopsound) {
    const bool call = isCallKind(kind);
    // The ring stops before the check for an empty prompt: "vcall" with an empty butactmsg goes
    // silent and opens nothing. "im" is handled ahead of that check too, as it opens the chat
    // without the stored text.
    if (call && stopsound)
        stopSndch(s);
    if (kind == QLatin1String("im")) {
        butactim(s);
        return;
    }
    if (s.butactmsg.isEmpty())
        return;
    if (call) {
        openEventCallAlert(s, kind);
        return;
    }
    // The prompt holds names the server sent and may have been read back from the list's file.
    showEventPrompt(s, s.butactmsg, currentActivityEvent(s), MsgOrigin::Outside);
}

void activateuhead(AppState& s, qint32 id) {
    // Entry 0 is not a head. The list may also be shorter than maxuhead allows until loaduhead has
    // grown it, hence the separate size check.
    if (id < 1 || id > s.maxuhead || id >= s.uheadpty.size())
        return;
    const QString user = s.uheadpty.at(id);
    if (user.isEmpty())
        return;
    if (ui::isShown(s.IMTab) || ui::isShown(s.groupChatTab))
        navigateto(s, QStringLiteral("nowhere"));
    s.rwuser = user;
    navigateto(s, QStringLiteral("imIN"));
    if (UnreadHead* head = headOf(s, id))
        head->hide();
}

void uheadmouseUp1(AppState& s) {
    activateuhead(s, 1);
}

void uheadmouseUp2(AppState& s) {
    activateuhead(s, 2);
}

void uheadmouseUp3(AppState& s) {
    activateuhead(s, 3);
}

void uheadmouseUp4(AppState& s) {
    activateuhead(s, 4);
}

void activateguhead(AppState& s, qint32 id) {
    Q_UNUSED(id);
    if (s.guheadid.isEmpty())
        return;
    navigateto(s, QStringLiteral("nowhere"));
    if (s.guhead1 != nullptr)
        s.guhead1->hide();
    s.confid = s.guheadid;
    s.conftype = QStringLiteral("IM");
    s.selgroupname = s.guheadname + fixedtext::inviterGroup;
    s.selgroupmem = QStringLiteral("");
    openchatgroups(s, false);
    // Cleared last, since the id and name are needed above; a second click then finds no id and
    // returns at the top.
    s.guheadid = QStringLiteral("");
    s.guheadname = QStringLiteral("");
}

void guheadmouseUp1(AppState& s) {
    activateguhead(s, 1);
}

void loaduhead(AppState& s) {
    clearuhead(s, 0);
    s.numuhead = 0;
    const qint32 slots = qMax(s.maxuhead, 0);
    // One entry more than there are slots, because slot numbers index the list directly from 1: a
    // maxuhead of 4 gives entries 0 to 4.
    while (s.uheadpty.size() <= slots)
        s.uheadpty.append(QStringLiteral(""));
    while (s.uheaduread.size() <= slots)
        s.uheaduread.append(QStringLiteral("0"));
    for (const Record& row : s.dpchlist.rows()) {
        if (s.numuhead >= slots)
            break;
        const QString unread = row.str(chatrowfield::Unread);
        const QString user = row.str(chatrowfield::data);
        // A row without a count or without a user has nothing to open.
        if (unread.isEmpty() || unread == QLatin1String("0") || user.isEmpty())
            continue;
        // The count doubles as the slot number, so it goes up before the writes. Rows with unread
        // "0", "3", "" and "2", each with a user, fill slot 1 with "3" and slot 2 with "2". The
        // break above keeps it within the grown lists.
        ++s.numuhead;
        s.uheadpty[s.numuhead] = user;
        s.uheaduread[s.numuhead] = unread;
    }
}

} // namespace ozlet
