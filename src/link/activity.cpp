#include "link/activity.h"

#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QUrl>
#include <cmath>

#include "calls/call_devices.h"
#include "link/activity_actions.h"
#include "link/logout.h"
#include "link/notifications_list.h"
#include "link/peer_channel.h"
#include "link/url_table.h"
#include "media/received_files.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_receive.h"
#include "net/answers.h"
#include "screens/call_message_panel.h"
#include "screens/options_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// The random number of a poll: the nearest integer to 10,000 times a random fraction.
QString pollNumber() {
    return QString::number(qRound(QRandomGenerator::system()->generateDouble() * 10000.0));
}

QString enc(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The silent refusals of a call and of a conference, on the secure base.
QString callDeclineLink(const AppState& s, const QString& caller) {
    return QStringLiteral("silence") + s.homeurls + QStringLiteral("jovjovend.php?u=") +
           enc(s.user) + QStringLiteral("&p=") + enc(s.epwd) + QStringLiteral("&lang=en&wu=") +
           enc(caller);
}

QString confDeclineLink(const AppState& s, const QString& confid) {
    return QStringLiteral("silence") + s.homeurls + QStringLiteral("delconf.php?u=") + enc(s.user) +
           QStringLiteral("&p=") + enc(s.epwd) + QStringLiteral("&cid=") + enc(confid);
}

// The status-bar texts of the last event of an answer.
struct Notice {
    QString ticker;
    QString title;
    QString icon;
};

// The decision at the end of an answer.
struct Dispatch {
    bool newact = false;
    bool butactvis = false;
    Notice notice;
};

// What a prompt's second button does.
enum class Refusal {
    None,              // only closes the box
    CallDecline,       // the silent refusal of a call
    ConferenceDecline, // the silent refusal of a conference
    Action,            // runs the item's refusing action
};

struct ActivityItem;
using TakeEvent = void (*)(AppState& s, Dispatch& d, const ActivityItem& item,
                           const QString& value);

// One kind of event of the answer, with everything its prompt, its notice and the waiting
// event take from it.
struct ActivityItem {
    ActivityKind kind;
    const char* tag;            // the answer's item
    TakeEvent take;             // what the value does
    const char* accept;         // the accept action: butactfunc and the prompt's Ok
    const char* waitingKind;    // butactfuncp; null: the party's user name
    bool callAlert;             // the incoming-call alert shows the prompt
    QString TextTable::*prompt; // the prompt's visible text, "%1" the party
    QString TextTable::*title;  // the prompt's title
    Refusal refusal;
    const char* refuse;                  // the refusing action, for Refusal::Action
    QString TextTable::*ticker;          // the status-bar ticker and body, "%1" the party
    const QString* noticeTitle;          // the status-bar title
    QString TextTable::*noticeTitleTail; // appended to the title, or null
    const char* icon;                    // the status-bar icon kind
};

void takeChat(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value);
void takeInvitation(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value);
void takeCall(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value);
void takeConferenceCall(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value);
void takeAvMessage(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value);
void takeRequest(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value);
void takeFileOffer(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value);

// The items with a prompt, in the order the dispatcher takes them: each later event of one
// answer replaces the waiting event and the notice of the earlier ones.
const ActivityItem kItems[] = {
    {ActivityKind::Im, "im", takeChat, "butactim", "im", false, &TextTable::msgactIM,
     &TextTable::butactIM, Refusal::None, nullptr, &TextTable::notactIM, &fixedtext::noticeChat,
     nullptr, "info"},
    {ActivityKind::Iconf, "iconf", takeInvitation, "butacticonf", "iconf", false,
     &TextTable::msgactGC, &TextTable::butactGC, Refusal::ConferenceDecline, nullptr,
     &TextTable::notactGC, &fixedtext::noticeGroupChat, nullptr, "info"},
    {ActivityKind::Jcall, "jcall", takeCall, "butactjcall", "jcall", true, &TextTable::msgactCall,
     &TextTable::butactCall, Refusal::CallDecline, nullptr, &TextTable::notactCall,
     &fixedtext::noticeCall, nullptr, "alert"},
    {ActivityKind::Jconf, "jconf", takeConferenceCall, "butactjconf", "jconf", true,
     &TextTable::msgactCCall, &TextTable::butactCCall, Refusal::ConferenceDecline, nullptr,
     &TextTable::notactCCall, &fixedtext::noticeGroupCall, nullptr, "alert"},
    {ActivityKind::Vcall, "vcall", takeCall, "butactvcall", "vcall", true, &TextTable::msgactVCall,
     &TextTable::butactVCall, Refusal::CallDecline, nullptr, &TextTable::notactVCall,
     &fixedtext::noticeCall, nullptr, "error"},
    {ActivityKind::Vconf, "vconf", takeConferenceCall, "butactvconf", "vconf", true,
     &TextTable::msgactCCall, &TextTable::butactCCall, Refusal::ConferenceDecline, nullptr,
     &TextTable::notactCCall, &fixedtext::noticeGroupCall, nullptr, "alert"},
    {ActivityKind::AvMessage, "avmessage", takeAvMessage, "butactavmsg", nullptr, false,
     &TextTable::msgactAVMessage, &TextTable::butactAVMessage, Refusal::Action, "butactavmsgdel",
     &TextTable::notactAVMessage, &fixedtext::noticeMessage, nullptr, "error"},
    {ActivityKind::Request, "req", takeRequest, "butactreq", nullptr, false,
     &TextTable::msgactRequest, &TextTable::butactRequest, Refusal::Action, "butactreqdel",
     &TextTable::notactRequest, &fixedtext::noticeRequest, nullptr, "flag"},
    {ActivityKind::RecFile, "sendfile", takeFileOffer, "butactrecfile", "recfile", false,
     &TextTable::msgactRFile, &TextTable::butactRFile, Refusal::Action, "butactrecfiledel",
     &TextTable::notactRFile, &fixedtext::noticeFile, &TextTable::butactRFile, "document"},
};

const ActivityItem& itemOf(ActivityKind kind) {
    for (const ActivityItem& item : kItems) {
        if (item.kind == kind)
            return item;
    }
    return kItems[0];
}

QString secondButton(const AppState& s, const ActivityItem& item, const QString& party,
                     const QString& confid) {
    switch (item.refusal) {
    case Refusal::None:
        return QStringLiteral("");
    case Refusal::CallDecline:
        return callDeclineLink(s, party);
    case Refusal::ConferenceDecline:
        return confDeclineLink(s, confid);
    case Refusal::Action:
        return QString::fromLatin1(item.refuse);
    }
    return QStringLiteral("");
}

QString promptOf(const AppState& s, const ActivityItem& item, const QString& party,
                 const QString& confid) {
    MessageMarkup m;
    m.hasMarkup = true;
    m.button = s.cancel;
    m.text = fillMsg(s.*item.prompt, party);
    if (m.text.isNull())
        m.text = QStringLiteral("");
    m.link = secondButton(s, item, party, confid);
    m.title = s.*item.title;
    m.icall = QString::fromLatin1(item.accept);
    return writeMarkup(m);
}

Notice noticeOf(const AppState& s, const ActivityItem& item, const QString& party) {
    QString title = *item.noticeTitle;
    if (item.noticeTitleTail != nullptr)
        title += s.*item.noticeTitleTail;
    return {fillMsg(s.*item.ticker, party), title, QString::fromLatin1(item.icon)};
}

// The event becomes the waiting one, with its prompt and its notice.
void setPending(AppState& s, Dispatch& d, const ActivityItem& item, const QString& party,
                const QString& confid = QString()) {
    s.butactfunc = QString::fromLatin1(item.accept);
    s.butactfuncp = item.waitingKind != nullptr ? QString::fromLatin1(item.waitingKind) : party;
    s.butactmsg = promptOf(s, item, party, confid);
    d.butactvis = true;
    d.notice = noticeOf(s, item, party);
}

// One value split at the first occurrence of its separator; nothing when it is missing.
std::optional<std::pair<QString, QString>> splitFirst(const QString& value, const QString& sep) {
    const qsizetype at = value.indexOf(sep);
    if (at < 0)
        return std::nullopt;
    return std::make_pair(value.left(at), value.mid(at + sep.size()));
}

// The conference items: conference id, "||", the party. Both are taken before any test; a
// value without the separator is no event.
std::optional<QString> conferenceParty(AppState& s, const QString& value) {
    const auto parts = splitFirst(value, QStringLiteral("||"));
    if (!parts)
        return std::nullopt;
    s.tconfid = parts->first;
    s.butactid = parts->second;
    return parts->second;
}

// A call or conference from a contact while no call is up rings, wakes and, in front, opens
// the incoming-call alert.
void incomingCall(AppState& s, Dispatch& d, const ActivityItem& item, const QString& caller,
                  const QString& confid) {
    if (!isapproveduser(s, caller) || callUp(s))
        return;
    d.newact = true;
    setPending(s, d, item, caller, confid);
    playbackMedia(s);
    if (s.incomingring)
        playRing(s);
    wakeupdevice(s);
    if (s.active)
        openEventCallAlert(s, QString::fromLatin1(item.waitingKind));
}

// Chat texts wait on the server: fetched now; the chat reaches the user through the unread
// heads, so it does not show the activity button.
void takeChat(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value) {
    s.butactid = value;
    if (!isapproveduser(s, value))
        return;
    getimBG(s, value);
    d.newact = false;
    setPending(s, d, item, value);
}

// An invitation to a live group chat lights the group head.
void takeInvitation(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value) {
    const auto inviter = conferenceParty(s, value);
    if (!inviter || !isapproveduser(s, *inviter))
        return;
    setPending(s, d, item, *inviter, s.tconfid);
    s.guheadname = *inviter;
    s.guheadid = s.tconfid;
}

// A call's item is the caller.
void takeCall(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value) {
    s.butactid = value;
    incomingCall(s, d, item, value, QString());
}

// A conference's item names its id and the caller.
void takeConferenceCall(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value) {
    if (const auto caller = conferenceParty(s, value))
        incomingCall(s, d, item, *caller, s.tconfid);
}

void takeAvMessage(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value) {
    s.butactid = value;
    if (!isapproveduser(s, value))
        return;
    d.newact = true;
    setPending(s, d, item, value);
    addNotification(s, QStringLiteral("AVMSG"), value, s.butactmsg);
}

// A contact request, from anybody but nobody.
void takeRequest(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value) {
    if (value.isEmpty())
        return;
    d.newact = true;
    s.butactid = value;
    setPending(s, d, item, value);
    addNotification(s, QStringLiteral("REQ"), value, s.butactmsg);
}

// The file's host and path ("host/path", no scheme) is taken only on the upload host.
bool onUploadHost(const AppState& s, const QString& path) {
    const QString uploadhost = QUrl(s.uploadurl).host();
    if (uploadhost.isEmpty() || path.isEmpty())
        return false;
    const QUrl url(QStringLiteral("https://") + path, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty())
        return false;
    return url.host().compare(uploadhost, Qt::CaseInsensitive) == 0;
}

// A file offered: sender "||" id "*" field "||" host and path. From the party of the running
// call it opens at once; from another contact it waits in the notifications list.
void takeFileOffer(AppState& s, Dispatch& d, const ActivityItem& item, const QString& value) {
    const auto first = splitFirst(value, QStringLiteral("||"));
    const auto star = first ? splitFirst(first->second, QStringLiteral("*")) : std::nullopt;
    const auto last = star ? splitFirst(star->second, QStringLiteral("||")) : std::nullopt;
    if (!last || !onUploadHost(s, last->second))
        return;
    const QString sender = first->first;
    s.butactid = sender;
    s.receivefileID = star->first;
    s.receivefile = last->second;
    if (!isapproveduser(s, sender))
        return;
    d.newact = true;
    s.receivefrom = sender;
    setPending(s, d, item, sender);
    if ((s.injjcall || s.invcall) && s.wuser == sender) {
        d.butactvis = false;
        loadReceiveFile(s, sender);
    } else {
        addNotification(s, QStringLiteral("FILE"), sender, s.butactmsg, QStringLiteral(""),
                        s.receivefileID, s.receivefile);
    }
}

// "latitude|longitude", both finite numbers.
bool isPosition(const QString& text) {
    const auto parts = splitFirst(text, QStringLiteral("|"));
    if (!parts)
        return false;
    bool okLat = false;
    bool okLng = false;
    const double lat = parts->first.trimmed().toDouble(&okLat);
    const double lng = parts->second.trimmed().toDouble(&okLng);
    return okLat && okLng && std::isfinite(lat) && std::isfinite(lng);
}

// The interval rule: the value read as an integer, times the multiplier, times 1.5, cut.
qint32 interval(const QString& value, qint64 multiplier) {
    const qint64 base = leadingNumber(value.trimmed(), true).value_or(0);
    return toInt32(std::trunc(double(base) * double(multiplier) * 1.5));
}

void writeOptionField(AppState& s, ui::TextInput* OptionsPanel::*field, qint32 value) {
    ui::TextInput* input = s.optionsTab->*field;
    if (input == nullptr)
        return;
    // The server's value is shown, not typed: the field's change handler must not apply it.
    const QSignalBlocker quiet(input);
    input->setText(QString::number(value));
}

// The first step of every answer of the poll and of the client keepalive.
void answered(AppState& s) {
    if (!s.netconnected)
        s.localIP = findIPAddress(s);
    s.netconnected = true;
    s.smcount = 0;
}

// The waiting event lives from one answer to the next.
void clearWaitingEvent(AppState& s) {
    s.butactfunc = QStringLiteral("");
    s.butactfuncp = QStringLiteral("");
    s.butactid = QStringLiteral("");
    s.butactmsg = QStringLiteral("");
}

// A peer's deletions: the whole conversation, then single lines. The lines' item is cut out
// of the answer, so its inner <msg> items are never read as the server's message.
QString takeDeletions(AppState& s, const QString& answerText) {
    QString answer = answerText;
    // The name becomes a log file's name.
    const QString delim = taggedValue(answer, QStringLiteral("delim"));
    if (!delim.isNull() && isSafePathComponent(delim) && !delim.contains(QLatin1String(".."))) {
        s.rwuser = delim;
        deleteim(s, QStringLiteral("auto"));
    }
    const QString delimmsg = taggedValue(answer, QStringLiteral("delimmsg"));
    if (!delimmsg.isNull()) {
        s.delimmsg = delimmsg;
        processdelimmsg(s, delimmsg);
        const QString open = QStringLiteral("<delimmsg>");
        const QString close = QStringLiteral("</delimmsg>");
        const qsizetype from = answer.indexOf(open);
        const qsizetype end = answer.indexOf(close, from + open.size());
        answer = answer.left(from) + (end < 0 ? QString() : answer.mid(end + close.size()));
    }
    return answer;
}

void takeEvents(AppState& s, Dispatch& d, const QString& answer) {
    for (const ActivityItem& item : kItems) {
        const QString value = taggedValue(answer, QString::fromLatin1(item.tag));
        if (!value.isNull())
            item.take(s, d, item, value);
    }
}

// A shared position: sender ":" latitude "|" longitude. It is listed and changes no flag.
void takeSharedLocation(AppState& s, const QString& answer) {
    const QString loc = taggedValue(answer, QStringLiteral("loc"));
    if (loc.isNull())
        return;
    const auto parts = splitFirst(loc, QStringLiteral(":"));
    if (parts && isPosition(parts->second) && isapproveduser(s, parts->first))
        addNotification(s, QStringLiteral("LOC"), parts->first, parts->second);
}

// A button that already showed gives no notice; a new event shows it, and a showing button
// takes the list's count.
void updateActivityButton(AppState& s, Dispatch& d, bool buttonWasShown) {
    if (buttonWasShown)
        d.butactvis = false;
    if (d.newact)
        ui::show(s.ButActivity);
    if (ui::isShown(s.ButActivity))
        updateNotifications(s, false);
}

void takePublicAddress(AppState& s, const QString& answer) {
    const QString exip = taggedValue(answer, QStringLiteral("exip"));
    if (!exip.isNull())
        s.externalIP = exip;
}

// The server's intervals. A poll interval under a second (or no number) would poll on every
// frame, so it leaves the interval as it was.
void takeIntervals(AppState& s, const QString& answer) {
    s.p2pkamultiplier = 2;
    const QString p2pm = taggedValue(answer, QStringLiteral("p2pm"));
    if (!p2pm.isNull())
        s.p2pkamultiplier = toInt32(double(leadingNumber(p2pm.trimmed(), true).value_or(0)));
    const QString actfreq = taggedValue(answer, QStringLiteral("actfreq"));
    if (!actfreq.isNull()) {
        const qint32 value = interval(actfreq, s.p2pkamultiplier);
        if (leadingNumber(actfreq.trimmed(), true) && value >= 1) {
            s.activityint = value;
            writeOptionField(s, &OptionsPanel::activityint, value);
        }
    }
    const QString statfreq = taggedValue(answer, QStringLiteral("statfreq"));
    if (!statfreq.isNull()) {
        s.statusint = interval(statfreq, s.p2pkamultiplier);
        writeOptionField(s, &OptionsPanel::statusint, s.statusint);
    }
    const QString katimeout = taggedValue(answer, QStringLiteral("katimeout"));
    if (!katimeout.isNull())
        s.keepalivetimeout = toInt32(double(leadingNumber(katimeout.trimmed(), true).value_or(0)));
}

// The same account logged in on another device: logged out here, keeping the saved login.
void loggedInElsewhere(AppState& s) {
    navigateto(s, QStringLiteral("login"));
    logout(s, false);
    // Nobody is left to answer a ringing call.
    stopSndch(s);
    ui::hide(s.callMessageTab);
    s.callmsgarmed = false;
    s.callmsgok = QStringLiteral("");
    s.callmsglink = QStringLiteral("");
    s.callevent.reset();
    showmsg(s, s.loggedinotherdevice, QStringLiteral("1"));
}

// The account's latest login is not this one when its number differs (or is none).
void checkLatestLogin(AppState& s, const QString& answer) {
    const QString lnum = taggedValue(answer, QStringLiteral("lnum"));
    if (lnum.isNull())
        return;
    bool ok = false;
    const double latest = lnum.trimmed().toDouble(&ok);
    if (!ok || latest != s.lognum)
        loggedInElsewhere(s);
}

// The server's message is outside text: its markup may name only harmless actions.
void showServerMessage(AppState& s, const QString& answer) {
    const QString msg = taggedValue(answer, QStringLiteral("msg"));
    if (!msg.isEmpty())
        showEventPrompt(s, msg, currentActivityEvent(s), MsgOrigin::Outside);
}

// One status-bar notification (behind) or one vibration (in front) per answer; a chat is
// notified behind even while the button shows.
void notifyOnce(AppState& s, const Dispatch& d) {
    if (!s.active) {
        if (d.butactvis || s.butactfuncp == QLatin1String("im"))
            doNotification(s, d.notice.ticker, d.notice.title, d.notice.ticker, false,
                           d.notice.icon, true);
    } else if (d.butactvis) {
        vibratedevice(s, 300);
    }
}

} // namespace

QString activityPrompt(const AppState& s, ActivityKind kind, const QString& party,
                       const QString& confid) {
    return promptOf(s, itemOf(kind), party, confid);
}

bool isCallKind(const QString& kind) {
    for (const ActivityItem& item : kItems) {
        if (item.callAlert && kind == QLatin1String(item.waitingKind))
            return true;
    }
    return false;
}

void getactivity(AppState& s) {
    if (!s.activitycallRequest)
        return;
    RequestSlot& slot = *s.activitycallRequest;
    s.arnum = pollNumber();
    slot.vars.clear();
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.vars.set(QStringLiteral("lip"), s.localIP);
    slot.vars.set(QStringLiteral("status"), s.ustatus);
    slot.vars.set(QStringLiteral("v"), s.dbappversion);
    slot.vars.set(QStringLiteral("lang"), s.language);
    slot.vars.set(QStringLiteral("refid"), QStringLiteral("OZLET"));
    slot.vars.set(QStringLiteral("smsg"), QString::number(s.smcount));
    slot.vars.set(QStringLiteral("rnum"), pollNumber());
    slot.url = s.activityurl + QStringLiteral("activity.php?rn=") + s.arnum;
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, &LinkState::activityurl);
    slot.send();
    if (s.active && s.netconnected && !datagramSocketBound(s))
        startudpsocket(s);
}

void gotactivity(AppState& s, const QString& answerText) {
    const bool buttonWasShown = ui::isShown(s.ButActivity);
    Dispatch d;
    answered(s);
    clearWaitingEvent(s);
    const QString answer = takeDeletions(s, answerText);
    takeEvents(s, d, answer);
    takeSharedLocation(s, answer);
    updateActivityButton(s, d, buttonWasShown);
    takePublicAddress(s, answer);
    takeIntervals(s, answer);
    checkLatestLogin(s, answer);
    showServerMessage(s, answer);
    updateNetworkInfo(s);
    notifyOnce(s, d);
}

void gotactivityIO(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.netconnected = false;
}

void gotka(AppState& s, const QString& answer) {
    Q_UNUSED(answer);
    answered(s);
}

void gotkaIO(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.netconnected = false;
}

} // namespace ozlet
