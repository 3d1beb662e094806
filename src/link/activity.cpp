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

namespace ozlet {

namespace {

// The random number of a poll: the nearest integer to 10,000 times a random fraction.
QString pollnumber() {
    return QString::number(qRound(QRandomGenerator::system()->generateDouble() * 10000.0));
}

bool shown(const QWidget* w) {
    return w != nullptr && !w->isHidden();
}

QString enc(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The silent refusals of a call and of a conference, on the secure base.
QString calldeclinelink(const AppState& s, const QString& caller) {
    return QStringLiteral("silence") + s.homeurls + QStringLiteral("jovjovend.php?u=") +
           enc(s.user) + QStringLiteral("&p=") + enc(s.epwd) + QStringLiteral("&lang=en&wu=") +
           enc(caller);
}

QString confdeclinelink(const AppState& s, const QString& confid) {
    return QStringLiteral("silence") + s.homeurls + QStringLiteral("delconf.php?u=") + enc(s.user) +
           QStringLiteral("&p=") + enc(s.epwd) + QStringLiteral("&cid=") + enc(confid);
}

// The status-bar texts of the last event of an answer.
struct Notice {
    QString ticker;
    QString title;
    QString icon;
};

Notice noticeof(const AppState& s, ActivityKind kind, const QString& party) {
    switch (kind) {
    case ActivityKind::Im:
        return {fillMsg(s.notactIM, party), QStringLiteral("Ozlet Text"), QStringLiteral("info")};
    case ActivityKind::Iconf:
        return {fillMsg(s.notactGC, party), QStringLiteral("Ozlet Group Chat"),
                QStringLiteral("info")};
    case ActivityKind::Jcall:
        return {fillMsg(s.notactCall, party), QStringLiteral("Ozlet Call"),
                QStringLiteral("alert")};
    case ActivityKind::Jconf:
    case ActivityKind::Vconf:
        return {fillMsg(s.notactCCall, party), QStringLiteral("Ozlet Group Call"),
                QStringLiteral("alert")};
    case ActivityKind::Vcall:
        return {fillMsg(s.notactVCall, party), QStringLiteral("Ozlet Call"),
                QStringLiteral("error")};
    case ActivityKind::AvMessage:
        return {fillMsg(s.notactAVMessage, party), QStringLiteral("Ozlet Message"),
                QStringLiteral("error")};
    case ActivityKind::Request:
        return {fillMsg(s.notactRequest, party), QStringLiteral("Ozlet Request"),
                QStringLiteral("flag")};
    case ActivityKind::RecFile:
        return {fillMsg(s.notactRFile, party),
                QStringLiteral("Ozlet") + QStringLiteral(" - ") + s.butactRFile,
                QStringLiteral("document")};
    }
    return {};
}

// One value split at the first occurrence of its separator; nothing when it is missing.
std::optional<std::pair<QString, QString>> splitfirst(const QString& value, const QString& sep) {
    const qsizetype at = value.indexOf(sep);
    if (at < 0)
        return std::nullopt;
    return std::make_pair(value.left(at), value.mid(at + sep.size()));
}

// The file's host and path ("host/path", no scheme) is taken only on the upload host.
bool onuploadhost(const AppState& s, const QString& path) {
    const QString uploadhost = QUrl(s.uploadurl).host();
    if (uploadhost.isEmpty() || path.isEmpty())
        return false;
    const QUrl url(QStringLiteral("https://") + path, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty())
        return false;
    return url.host().compare(uploadhost, Qt::CaseInsensitive) == 0;
}

// "latitude|longitude", both finite numbers.
bool isposition(const QString& text) {
    const auto parts = splitfirst(text, QStringLiteral("|"));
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

void writeoptionfield(AppState& s, ui::TextInput* OptionsPanel::*field, qint32 value) {
    if (s.optionsTab == nullptr)
        return;
    ui::TextInput* input = s.optionsTab->*field;
    if (input == nullptr)
        return;
    // The server's value is shown, not typed: the field's change handler must not apply it.
    const QSignalBlocker quiet(input);
    input->setText(QString::number(value));
}

bool callup(const AppState& s) {
    return s.injjcall || s.invcall || s.incall;
}

// The decision at the end of an answer.
struct Dispatch {
    bool newact = false;
    bool butactvis = false;
    Notice notice;
};

void setpending(AppState& s, Dispatch& d, ActivityKind kind, const QString& func,
                const QString& funcp, const QString& party, const QString& confid = QString()) {
    s.butactfunc = func;
    s.butactfuncp = funcp;
    s.butactmsg = activityprompt(s, kind, party, confid);
    d.butactvis = true;
    d.notice = noticeof(s, kind, party);
}

// Steps 7 to 10: a call or conference from a contact while no call is up rings, wakes and, in
// front, opens the incoming-call alert.
void incomingcall(AppState& s, Dispatch& d, ActivityKind kind, const QString& caller,
                  const QString& confid) {
    if (!isapproveduser(s, caller) || callup(s))
        return;
    static const char* const funcs[] = {
        "", "", "butactjcall", "butactjconf", "butactvcall", "butactvconf"};
    static const char* const kinds[] = {"", "", "jcall", "jconf", "vcall", "vconf"};
    const int k = int(kind);
    d.newact = true;
    setpending(s, d, kind, QLatin1String(funcs[k]), QLatin1String(kinds[k]), caller, confid);
    playbackmedia(s);
    if (s.incomingring)
        playring(s);
    wakeupdevice(s);
    if (s.active)
        openeventcallalert(s, QLatin1String(kinds[k]));
}

// The conference items: conference id, "||", the party. Both are taken before any test; a
// value without the separator is no event.
std::optional<QString> conferenceparty(AppState& s, const QString& value) {
    const auto parts = splitfirst(value, QStringLiteral("||"));
    if (!parts)
        return std::nullopt;
    s.tconfid = parts->first;
    s.butactid = parts->second;
    return parts->second;
}

// Step 18: the same account logged in on another device.
void loggedinelsewhere(AppState& s) {
    navigateto(s, QStringLiteral("login"));
    logout(s, false);
    // Nobody is left to answer a ringing call.
    stopsndch(s);
    if (s.callMessageTab != nullptr)
        s.callMessageTab->hide();
    s.callmsgarmed = false;
    s.callmsgok = QStringLiteral("");
    s.callmsglink = QStringLiteral("");
    s.callevent.reset();
    showmsg(s, s.loggedinotherdevice, QStringLiteral("1"));
}

// The first step of every answer of the poll and of the client keepalive.
void answered(AppState& s) {
    if (!s.netconnected)
        s.localIP = findIPAddress(s);
    s.netconnected = true;
    s.smcount = 0;
}

} // namespace

QString activityprompt(const AppState& s, ActivityKind kind, const QString& party,
                       const QString& confid) {
    MessageMarkup m;
    m.hasMarkup = true;
    m.button = s.cancel;
    switch (kind) {
    case ActivityKind::Im:
        m.text = fillMsg(s.msgactIM, party);
        m.link = QStringLiteral("");
        m.title = s.butactIM;
        m.icall = QStringLiteral("butactim");
        break;
    case ActivityKind::Iconf:
        m.text = fillMsg(s.msgactGC, party);
        m.link = confdeclinelink(s, confid);
        m.title = s.butactGC;
        m.icall = QStringLiteral("butacticonf");
        break;
    case ActivityKind::Jcall:
        m.text = fillMsg(s.msgactCall, party);
        m.link = calldeclinelink(s, party);
        m.title = s.butactCall;
        m.icall = QStringLiteral("butactjcall");
        break;
    case ActivityKind::Jconf:
        m.text = fillMsg(s.msgactCCall, party);
        m.link = confdeclinelink(s, confid);
        m.title = s.butactCCall;
        m.icall = QStringLiteral("butactjconf");
        break;
    case ActivityKind::Vcall:
        m.text = fillMsg(s.msgactVCall, party);
        m.link = calldeclinelink(s, party);
        m.title = s.butactVCall;
        m.icall = QStringLiteral("butactvcall");
        break;
    case ActivityKind::Vconf:
        m.text = fillMsg(s.msgactCCall, party);
        m.link = confdeclinelink(s, confid);
        m.title = s.butactCCall;
        m.icall = QStringLiteral("butactvconf");
        break;
    case ActivityKind::AvMessage:
        m.text = fillMsg(s.msgactAVMessage, party);
        m.link = QStringLiteral("butactavmsgdel");
        m.title = s.butactAVMessage;
        m.icall = QStringLiteral("butactavmsg");
        break;
    case ActivityKind::Request:
        m.text = fillMsg(s.msgactRequest, party);
        m.link = QStringLiteral("butactreqdel");
        m.title = s.butactRequest;
        m.icall = QStringLiteral("butactreq");
        break;
    case ActivityKind::RecFile:
        m.text = fillMsg(s.msgactRFile, party);
        m.link = QStringLiteral("butactrecfiledel");
        m.title = s.butactRFile;
        m.icall = QStringLiteral("butactrecfile");
        break;
    }
    if (m.text.isNull())
        m.text = QStringLiteral("");
    return writeMarkup(m);
}

void getactivity(AppState& s) {
    if (!s.activitycallRequest)
        return;
    RequestSlot& slot = *s.activitycallRequest;
    s.arnum = pollnumber();
    slot.vars.clear();
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.vars.set(QStringLiteral("lip"), s.localIP);
    slot.vars.set(QStringLiteral("status"), s.ustatus);
    slot.vars.set(QStringLiteral("v"), s.dbappversion);
    slot.vars.set(QStringLiteral("lang"), s.language);
    slot.vars.set(QStringLiteral("refid"), QStringLiteral("OZLET"));
    slot.vars.set(QStringLiteral("smsg"), QString::number(s.smcount));
    slot.vars.set(QStringLiteral("rnum"), pollnumber());
    slot.url = s.activityurl + QStringLiteral("activity.php?rn=") + s.arnum;
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, s.activityurl);
    slot.send();
    if (s.active && s.netconnected && !datagramSocketBound(s))
        startudpsocket(s);
}

void gotactivity(AppState& s, const QString& answerText) {
    QString answer = answerText;
    const bool acton = shown(s.ButActivity);
    Dispatch d;

    // 1, 2
    answered(s);
    s.butactfunc = QStringLiteral("");
    s.butactfuncp = QStringLiteral("");
    s.butactid = QStringLiteral("");
    s.butactmsg = QStringLiteral("");

    // 3: a peer deleted the whole conversation; the name becomes a log file's name.
    const QString delim = taggedValue(answer, QStringLiteral("delim"));
    if (!delim.isNull() && isSafePathComponent(delim) && !delim.contains(QLatin1String(".."))) {
        s.rwuser = delim;
        deleteim(s, QStringLiteral("auto"));
    }

    // 4: single deleted lines; the item is cut out so its inner <msg> items are never read as
    // the server's message.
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

    // 5: chat texts wait on the server.
    const QString im = taggedValue(answer, QStringLiteral("im"));
    if (!im.isNull()) {
        s.butactid = im;
        if (isapproveduser(s, im)) {
            getimBG(s, im);
            d.newact = false;
            setpending(s, d, ActivityKind::Im, QStringLiteral("butactim"), QStringLiteral("im"),
                       im);
        }
    }

    // 6: an invitation to a live group chat.
    const QString iconf = taggedValue(answer, QStringLiteral("iconf"));
    if (!iconf.isNull()) {
        const auto inviter = conferenceparty(s, iconf);
        if (inviter && isapproveduser(s, *inviter)) {
            setpending(s, d, ActivityKind::Iconf, QStringLiteral("butacticonf"),
                       QStringLiteral("iconf"), *inviter, s.tconfid);
            s.guheadname = *inviter;
            s.guheadid = s.tconfid;
        }
    }

    // 7 to 10: calls and conferences, in this order. A call's item is the caller; a
    // conference's names its id and the caller.
    struct CallItem {
        const char* tag;
        ActivityKind kind;
        bool conference;
    };
    static constexpr CallItem callItems[] = {{"jcall", ActivityKind::Jcall, false},
                                             {"jconf", ActivityKind::Jconf, true},
                                             {"vcall", ActivityKind::Vcall, false},
                                             {"vconf", ActivityKind::Vconf, true}};
    for (const CallItem& item : callItems) {
        const QString value = taggedValue(answer, QString::fromLatin1(item.tag));
        if (value.isNull())
            continue;
        if (!item.conference) {
            s.butactid = value;
            incomingcall(s, d, item.kind, value, QString());
        } else if (const auto caller = conferenceparty(s, value)) {
            incomingcall(s, d, item.kind, *caller, s.tconfid);
        }
    }

    // 11: a voice or video message.
    const QString avmessage = taggedValue(answer, QStringLiteral("avmessage"));
    if (!avmessage.isNull()) {
        s.butactid = avmessage;
        if (isapproveduser(s, avmessage)) {
            d.newact = true;
            setpending(s, d, ActivityKind::AvMessage, QStringLiteral("butactavmsg"), avmessage,
                       avmessage);
            addNotification(s, QStringLiteral("AVMSG"), avmessage, s.butactmsg);
        }
    }

    // 12: a contact request, from anybody but nobody.
    const QString req = taggedValue(answer, QStringLiteral("req"));
    if (!req.isNull() && !req.isEmpty()) {
        d.newact = true;
        s.butactid = req;
        setpending(s, d, ActivityKind::Request, QStringLiteral("butactreq"), req, req);
        addNotification(s, QStringLiteral("REQ"), req, s.butactmsg);
    }

    // 13: a file offered: sender "||" id "*" field "||" host and path.
    const QString sendfile = taggedValue(answer, QStringLiteral("sendfile"));
    if (!sendfile.isNull()) {
        const auto first = splitfirst(sendfile, QStringLiteral("||"));
        const auto star = first ? splitfirst(first->second, QStringLiteral("*")) : std::nullopt;
        const auto last = star ? splitfirst(star->second, QStringLiteral("||")) : std::nullopt;
        if (last && onuploadhost(s, last->second)) {
            const QString sender = first->first;
            s.butactid = sender;
            s.receivefileID = star->first;
            s.receivefile = last->second;
            if (isapproveduser(s, sender)) {
                d.newact = true;
                s.receivefrom = sender;
                setpending(s, d, ActivityKind::RecFile, QStringLiteral("butactrecfile"),
                           QStringLiteral("recfile"), sender);
                if ((s.injjcall || s.invcall) && s.wuser == sender) {
                    d.butactvis = false;
                    loadReceiveFile(s, sender);
                } else {
                    addNotification(s, QStringLiteral("FILE"), sender, s.butactmsg,
                                    QStringLiteral(""), s.receivefileID, s.receivefile);
                }
            }
        }
    }

    // 14: a shared position: sender ":" latitude "|" longitude.
    const QString loc = taggedValue(answer, QStringLiteral("loc"));
    if (!loc.isNull()) {
        const auto parts = splitfirst(loc, QStringLiteral(":"));
        if (parts && isposition(parts->second) && isapproveduser(s, parts->first))
            addNotification(s, QStringLiteral("LOC"), parts->first, parts->second);
    }

    // 15: the activity button.
    if (acton)
        d.butactvis = false;
    if (d.newact && s.ButActivity != nullptr)
        s.ButActivity->show();
    if (shown(s.ButActivity))
        updateNotifications(s, false);

    // 16
    const QString exip = taggedValue(answer, QStringLiteral("exip"));
    if (!exip.isNull())
        s.externalIP = exip;

    // 17: the server's intervals. A poll interval under a second (or no number) would poll on
    // every frame, so it leaves the interval as it was.
    s.p2pkamultiplier = 2;
    const QString p2pm = taggedValue(answer, QStringLiteral("p2pm"));
    if (!p2pm.isNull())
        s.p2pkamultiplier = toInt32(double(leadingNumber(p2pm.trimmed(), true).value_or(0)));
    const QString actfreq = taggedValue(answer, QStringLiteral("actfreq"));
    if (!actfreq.isNull()) {
        const qint32 value = interval(actfreq, s.p2pkamultiplier);
        if (leadingNumber(actfreq.trimmed(), true) && value >= 1) {
            s.activityint = value;
            writeoptionfield(s, &OptionsPanel::activityint, value);
        }
    }
    const QString statfreq = taggedValue(answer, QStringLiteral("statfreq"));
    if (!statfreq.isNull()) {
        s.statusint = interval(statfreq, s.p2pkamultiplier);
        writeoptionfield(s, &OptionsPanel::statusint, s.statusint);
    }
    const QString katimeout = taggedValue(answer, QStringLiteral("katimeout"));
    if (!katimeout.isNull())
        s.keepalivetimeout = toInt32(double(leadingNumber(katimeout.trimmed(), true).value_or(0)));

    // 18: the account's latest login is not this one.
    const QString lnum = taggedValue(answer, QStringLiteral("lnum"));
    if (!lnum.isNull()) {
        bool ok = false;
        const double latest = lnum.trimmed().toDouble(&ok);
        if (!ok || latest != s.lognum)
            loggedinelsewhere(s);
    }

    // 19: the server's message is outside text: its markup may name only harmless actions.
    const QString msg = taggedValue(answer, QStringLiteral("msg"));
    if (!msg.isEmpty())
        showeventprompt(s, msg, currentactivityevent(s), MsgOrigin::Outside);

    // 20
    updateNetworkInfo(s);

    // 21: one status-bar notification (behind) or one vibration (in front) per answer; a chat
    // is notified behind even while the button shows.
    if (!s.active) {
        if (d.butactvis || s.butactfuncp == QLatin1String("im"))
            doNotification(s, d.notice.ticker, d.notice.title, d.notice.ticker, false,
                           d.notice.icon, true);
    } else if (d.butactvis) {
        vibratedevice(s, 300);
    }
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
