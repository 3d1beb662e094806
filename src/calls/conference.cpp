/*
 * Runs group calls from the choice of members to the keepalive of the running conference.
 * saveconference posts the checked rows of dpglist, savedconfcall takes the id from the answer,
 * and startjjcon sets the flags and starts the counter. From then on confcounter drives everything
 * by ticks, and gotkaconfcall brings title, roster and media connection in line with the server's
 * answer. The shared state is confid, contype, cptyid and numinconf, with injjconf and confserial
 * deciding whether a late keepalive answer still counts.
 */
#include "calls/conference.h"

#include <QPointer>

#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/conference_media.h"
#include "calls/phone_calls.h"
#include "contacts/contact_store.h"
#include "link/media_link.h"
#include "link/url_table.h"
#include "messaging/groups.h"
#include "model/member_fields.h"
#include "rtmp/media_connection.h"
#include "screens/jjcon_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/pick_list.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/text_format.h"
#include "ui/theme.h"
#include "ui/visibility.h"
#include "widgets/group_rows.h"

namespace ozlet {

namespace {

// Counts the other members only; with the user's own place a conference holds up to five.
constexpr int kSlots = 4;
// This and the next two are ticks of confcounter, not time units, so another conblinkerint
// stretches all three.
constexpr int kKeepaliveTicks = 12;
constexpr int kCheckTicks = 5;
constexpr int kExclusiveMicTicks = 20;
// Members need this version to be added to a running conference.
constexpr qint64 kAddVersion = 5271;
// From this version a member takes part in a video conference whatever its parity.
constexpr qint64 kVideoVersion = 5341;

const QString kSep = QStringLiteral("||");

// Adds the user to the others: 3 gives a title that starts with 4.
QString membersTitle(int others) {
    return QString::number(others + 1) + fixedtext::confMembers;
}

void setTitle(AppState& s, const QString& text) {
    if (s.jjconTab != nullptr)
        s.jjconTab->groupName->setText(text);
}

// The only way a row becomes an id here, because addtoconference compares the result as plain text
// with the slots the server sent.
QString memberId(const Record& row) {
    return participantId(row.str(memberfield::JovID), row.str(memberfield::RUserName));
}

// A member takes part in a video conference with an even version or one from 5341 up; a
// version that is no number takes part in none.
bool takesVideo(const AppState& s, const QString& user) {
    // 5338 passes as even, 5339 fails both tests and 5341 passes by the limit. The test of v comes
    // first, since an empty optional must not be read.
    const std::optional<qint64> v = userVersionNumber(s, user);
    return v && (*v % 2 == 0 || *v >= kVideoVersion);
}

// One entry more than there are slots: saveconference fills from index 0, while a running
// conference uses 1 to 4 and leaves 0 blank.
void emptyRoster(AppState& s) {
    s.cptyid = QStringList(kSlots + 1, QStringLiteral(""));
}

// The roster has no entries until emptyRoster has run, so a missing slot reads as blank instead of
// indexing past the end.
QString rosterSlot(const AppState& s, int k) {
    return k < s.cptyid.size() ? s.cptyid.at(k) : QStringLiteral("");
}

// These and the running controls take turns: openconcall shows this set and hides the other,
// savedconfcall and startjjcon do the reverse. Both helpers need a panel that exists.
QList<QWidget*> choosingControls(JjconPanel* p) {
    return {p->StartCall, p->StartVCall, p->StartCallB, p->StartVCallB, p->bar, p->bar2};
}

QList<QWidget*> runningControls(JjconPanel* p) {
    return {p->ccounter, p->Endjjcall, p->SecMicjj};
}

void setSecureMarkShown(JjconPanel* p, bool shown) {
    ui::setShown(p->secureIcon, shown);
    ui::setShown(p->JJsecure, shown);
}

// The member list can sit in another panel; it is hidden only while the conference screen is its
// parent, so another screen keeps it.
void takeListOff(AppState& s) {
    if (s.groupManageList != nullptr && s.groupManageList->parentWidget() == s.jjconTab)
        s.groupManageList->hide();
}

void showInFront(AppState& s) {
    ui::show(s.jjconTab);
    ui::raise(s.jjconTab);
}

// Answers to the conference requests go nowhere once the app state is gone.
void sendConference(AppState& s, const QString& url, Method method, const RequestVars& vars,
                    std::function<void(AppState&, const QString&)> onAnswer,
                    std::function<void(AppState&, TransportError)> onError) {
    // confRequests is a member of the state and is destroyed with it, which nulls this pointer.
    // The callbacks test it before using s, since that reference would then dangle.
    const QPointer<QObject> alive(&s.confRequests);
    sendFresh(
        s.platform.network, url, method, vars,
        [&s, alive, onAnswer](const QString& answer) {
            if (alive && onAnswer)
                onAnswer(s, answer);
        },
        [&s, alive, onError](TransportError error) {
            if (alive && onError)
                onError(s, error);
        },
        securePortForUrl(s, url));
}

// The create and update requests: the four participants in the query, the rest in the body.
QString withParticipants(const QString& base, const QStringList& ids) {
    // All four parameters are written, blank ones too: a single id 12||ann gives
    // ?p1=12%7C%7Cann&p2=&p3=&p4=. The encoding keeps a character such as & in a name from
    // splitting the query. The base must not carry a query of its own, and ids past the fourth are
    // dropped.
    QString url = base;
    for (int k = 0; k < kSlots; ++k) {
        url += (k == 0 ? u'?' : u'&');
        url += QStringLiteral("p") + QString::number(k + 1) + u'=' +
               QString::fromLatin1(QUrl::toPercentEncoding(ids.value(k)));
    }
    return url;
}

// The fields common to both requests; saveconference adds sec and updateconference adds cid. Only
// the exact text VIDEO gives 1, so an empty type counts as voice.
RequestVars conferenceBody(const AppState& s, const QString& ctype) {
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("cname"), QStringLiteral(""));
    vars.set(QStringLiteral("cdesc"), QStringLiteral(""));
    vars.set(QStringLiteral("ctype"),
             ctype == QLatin1String("VIDEO") ? QStringLiteral("1") : QStringLiteral("0"));
    return vars;
}

// The text between the first opening and the first closing tag of that name; null when either
// is missing or the closing one comes first.
QString taggedItem(const QString& answer, const QString& name) {
    const QString open = u'<' + name + u'>';
    const QString close = QStringLiteral("</") + name + u'>';
    const qsizetype from = answer.indexOf(open);
    const qsizetype to = answer.indexOf(close);
    // For <nc>abc</nc> the opening tag is at 0 with 4 characters and the closing one at 7, which
    // leaves the 3 characters from 4 on. A closing tag found before 4 would give a negative
    // length.
    if (from < 0 || to < from + open.size())
        return QString();
    return answer.mid(from + open.size(), to - from - open.size());
}

} // namespace

// The inverse pair below takes this apart again: 12||ann gives the stream 12 and the name ann.
QString participantId(const QString& jovId, const QString& user) {
    return jovId + kSep + user;
}

// Cuts at the first separator while participantName cuts at the last, so a||b||c gives a and c,
// and the middle goes to neither. An id without a separator comes back whole from both.
QString participantStream(const QString& id) {
    const qsizetype sep = id.indexOf(kSep);
    return sep < 0 ? id : id.left(sep);
}

QString participantName(const QString& id) {
    const qsizetype sep = id.lastIndexOf(kSep);
    return sep < 0 ? id : id.mid(sep + kSep.size());
}

// The first character carries the state, the tags the rest. For
// 3<cpart1>12||ann</cpart1><sec>T</sec> the count is 3, the slots are 12||ann and three blanks,
// sec is T and nc is null. When over is set the slots stay unfilled, so callers look at empty and
// over first.
ConferenceKeepaliveAnswer readConferenceKeepalive(const QString& answer) {
    ConferenceKeepaliveAnswer a;
    if (answer.isEmpty())
        return a;
    a.empty = false;
    const QChar first = answer.at(0);
    if (first == u'0' || first == u'9') {
        a.over = true;
        return a;
    }
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. 7 is cut to 4, and a
    // letter gives 0 while the tags are still read.
    a.count = first.isDigit() && first.unicode() < 128 ? qMin(first.digitValue(), kSlots) : 0;
    for (int k = 1; k <= kSlots; ++k) {
        const QString item = taggedItem(answer, QStringLiteral("cpart") + QString::number(k));
        a.slots.append(item.isNull() ? QStringLiteral("") : item);
    }
    a.sec = taggedItem(answer, QStringLiteral("sec"));
    a.nc = taggedItem(answer, QStringLiteral("nc"));
    return a;
}

void openconcall(AppState& s) {
    JjconPanel* p = s.jjconTab;
    if (p == nullptr)
        return;
    // Holds until savedconfcall puts the server's id here. myconference marks the user as the
    // owner, which addtoconference requires.
    s.confid = QStringLiteral("0");
    s.myconference = true;
    p->groupName->setText(fixedtext::confChoose);
    setSecureMarkShown(p, false);
    for (QWidget* w : choosingControls(p))
        ui::show(w);
    ui::hide(p->Close);
    for (QWidget* w : runningControls(p))
        ui::hide(w);
    ui::hide(p->micOn);
    ui::hide(p->micOff);
    for (int k = 0; k < kSlots; ++k) {
        ui::hide(p->bg[k]);
        ui::hide(p->avatar[k]);
        ui::hide(p->csOn[k]);
        ui::hide(p->csOff[k]);
        p->user[k]->setText(QString());
    }
    showInFront(s);
    gotgroupdetailSuccess(s, QString());
}

void saveconference(AppState& s, const QString& ctype) {
    // Set before the request goes out, because savedconfcall takes an empty contype to mean that
    // the screen was closed.
    s.contype = ctype;
    s.numinconf = 0;
    emptyRoster(s);
    // Stays T only if every member taken is secure; one who is not turns it to F. Members left out
    // for their version do not count.
    QString sec = QStringLiteral("T");
    const bool video = ctype == QLatin1String("VIDEO");
    for (const Record& row : s.dpglist.rows()) {
        if (!row.value(memberfield::checked).toBool())
            continue;
        const QString user = row.str(memberfield::RUserName);
        if (video && !takesVideo(s, user)) {
            showmsg(s, fixedtext::confVersionUpdate, QStringLiteral("0"),
                    fixedtext::confVersionUpdateTitle);
            // Leaving a member out can bring the count below two, and then the check after the
            // loop refuses the start.
            continue;
        }
        // The count goes on past the roster's five places: with six checked rows the sixth is
        // counted but not stored, and the range check below then refuses them.
        if (s.numinconf < s.cptyid.size())
            s.cptyid[s.numinconf] = memberId(row);
        ++s.numinconf;
        if (!getusersecure(s, user))
            sec = QStringLiteral("F");
    }
    if (s.numinconf < 2 || s.numinconf > kSlots) {
        showmsg(s, fixedtext::confSelect2to4);
        return;
    }
    displaytoast(s, fixedtext::confStarting);
    setTitle(s, membersTitle(s.numinconf));
    s.mute = false;
    if (JjconPanel* p = s.jjconTab) {
        ui::show(p->micOn);
        ui::hide(p->micOff);
    }
    RequestVars body = conferenceBody(s, ctype);
    body.set(QStringLiteral("sec"), sec);
    const QString url =
        withParticipants(s.activityurl + QStringLiteral("saveconf.php"), s.cptyid.mid(0, kSlots));
    sendConference(s, url, Method::Post, body, savedconfcall, savedconfcallerror);
}

void savedconfcall(AppState& s, const QString& answer) {
    // The screen was closed meanwhile: nothing may start now.
    if (s.contype.isEmpty())
        return;
    if (answer.isEmpty()) {
        showmsg(s, fixedtext::confRequestError);
        return;
    }
    // A leading 0 is a refusal, with its text behind it if there is one; anything else is a
    // success whose remainder is the id. So 0Busy shows Busy, and 1845 makes confid 845. Outside
    // marks the text as not the app's own.
    if (answer.at(0) == u'0') {
        showmsg(s, answer.size() > 1 ? answer.mid(1) : fixedtext::confRefused, QStringLiteral("0"),
                QStringLiteral("Message"), MsgOrigin::Outside);
        return;
    }
    // A success without an id changes nothing.
    if (answer.size() < 2)
        return;
    s.confid = answer.mid(1);
    takeListOff(s);
    if (JjconPanel* p = s.jjconTab) {
        for (QWidget* w : choosingControls(p))
            ui::hide(w);
        ui::hide(p->Close);
    }
    startjjcon(s);
}

void savedconfcallerror(AppState& s, TransportError error) {
    Q_UNUSED(error);
    // The choosing controls stay as they were, so a start button can be pressed again.
    showmsg(s, fixedtext::confRequestError);
}

void startjjcon(AppState& s) {
    JjconPanel* p = s.jjconTab;
    if (p != nullptr) {
        for (int k = 0; k < kSlots; ++k) {
            ui::hide(p->bg[k]);
            ui::hide(p->avatar[k]);
            p->user[k]->setText(QString());
        }
    }
    // Other calls end before the flags below are set: endvideocall clears the call flags and would
    // otherwise wipe out those of the new conference.
    if (s.incall || s.dialing)
        closecall(s);
    if (s.invcall || s.injjcall)
        endvideocall(s);
    s.securecall = false;
    // injjcall makes callUp true for the conference; injjconf tells it from a two-party call and
    // lets keepalive answers through.
    s.injjcall = true;
    s.injjconf = true;
    s.concounter = 0;
    // If the same conference is started twice, confid is equal both times; only this number tells
    // an answer to the first start from one to the second.
    ++s.confserial;
    if (s.contype == QLatin1String("VIDEO"))
        showConferenceVideoLayer(s);
    // With blank slots the first answer that names a member counts as a change and draws the
    // conference.
    emptyRoster(s);
    // Without this stop a second start would leave two counters running, and concounter would
    // advance twice per interval.
    if (s.conblinkeruint != 0)
        s.platform.timers->stop(s.conblinkeruint);
    s.conblinkeruint =
        s.platform.timers->startRepeating(qMax(1, s.conblinkerint), [&s] { confcounter(s); });
    if (p != nullptr) {
        for (int k = 0; k < kSlots; ++k) {
            ui::hide(p->csOn[k]);
            ui::hide(p->csOff[k]);
        }
        p->ccounter->setText(QString());
        for (QWidget* w : runningControls(p))
            ui::show(w);
        ui::setShown(p->micOn, !s.mute);
        ui::setShown(p->micOff, s.mute);
    }
    s.nsab1 = s.nsab2 = s.nsab3 = s.nsab4 = 0;
    // Sent at once with fr=T, as the counter would send its first only at tick 12. It comes last
    // because when offline it goes straight to endconcall.
    confkeepalive(s, true);
}

void confcounter(AppState& s) {
    // Keepalives fall on ticks 12, 24 and so on, connection checks on 5 and 10, the microphone on
    // 20 and 40. At tick 60 all three are due, the keepalive first so that an ended conference
    // skips the others.
    s.concounter += 1;
    const qint32 n = s.concounter;
    if (ui::isShown(s.jjconTab))
        s.jjconTab->ccounter->setText(timetostring(QString::number(n)));
    if (n % kKeepaliveTicks == 0) {
        confkeepalive(s);
        if (!s.injjconf)
            return; // offline: the keepalive ended the conference
    }
    if (n % kCheckTicks == 0)
        checkconfconnections(s);
    if (n % kExclusiveMicTicks == 0 && s.exclusivemic)
        makemicexclusive(s);
    // Happens once per conference, since startjjcon sets concounter back to 0.
    if (n == 1) {
        setPlaybackMode(s, AudioOut::Mode::Voice);
        setaudio(s);
    }
}

void confkeepalive(AppState& s, bool first) {
    if (!s.netconnected) {
        endconcall(s);
        return;
    }
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("cid"), s.confid);
    vars.set(QStringLiteral("fr"), first ? QStringLiteral("T") : QStringLiteral("F"));
    // Both are copied at sending time and compared with the state when the answer arrives.
    const QString confid = s.confid;
    const quint32 serial = s.confserial;
    // An answer that comes after the end, or for an earlier conference, opens nothing.
    auto onAnswer = [confid, serial](AppState& st, const QString& answer) {
        if (st.injjconf && st.confserial == serial && st.confid == confid)
            gotkaconfcall(st, answer);
    };
    sendConference(s, s.confurl + QStringLiteral("keepaliveconf.php"), Method::Get, vars, onAnswer,
                   gotkaconfcallerror);
}

void gotkaconfcall(AppState& s, const QString& answer) {
    const ConferenceKeepaliveAnswer a = readConferenceKeepalive(answer);
    if (a.empty)
        return;
    if (a.over) {
        endconcall(s);
        return;
    }
    s.numinconf = a.count;
    QString title = membersTitle(s.numinconf);
    // Shown under the same conditions that addtoconference checks: the owner's conference with a
    // free slot.
    if (s.numinconf < kSlots && s.myconference)
        title += fixedtext::confTapToAdd;
    setTitle(s, title);
    // Only switches the secure state on; an answer without T leaves it as it is, and startjjcon is
    // what clears it.
    if (a.sec == QLatin1String("T")) {
        s.securecall = true;
        s.wuser = participantName(a.slots.value(0));
    }
    s.ncconfcall = a.nc.isNull() ? QStringLiteral("") : a.nc;
    // The address is stored with each answer but used only when there is no live connection, so a
    // keepalive also restores a dropped one.
    if (s.nc == nullptr || !s.nc->isConnected())
        connectnc(s, s.ncconfcall);
    if (s.cptyid.size() < kSlots + 1)
        emptyRoster(s);
    bool changed = false;
    for (int k = 1; k <= kSlots; ++k) {
        // The answer's slots count from 0 and the roster's from 1: its first participant goes to
        // cptyid[1].
        const QString slot = a.slots.value(k - 1);
        if (s.cptyid.at(k) != slot) {
            changed = true;
            s.cptyid[k] = slot;
        }
    }
    // One redraw after all slots are copied, so it sees the complete roster; an answer with the
    // same four slots causes none.
    if (changed)
        redrawconference(s, s.contype);
}

void gotkaconfcallerror(AppState& s, TransportError error) {
    Q_UNUSED(s);
    // The conference goes on after a lost keepalive; confcounter sends another at its next
    // multiple of 12 ticks.
    Q_UNUSED(error);
}

void addtoconference(AppState& s) {
    if (!s.myconference || !s.injjconf) {
        showmsg(s, fixedtext::confAddNotOwner, QStringLiteral("0"), fixedtext::confAddTitle);
        return;
    }
    if (s.numinconf >= kSlots) {
        showmsg(s, fixedtext::confAddFull, QStringLiteral("0"), fixedtext::confAddTitle);
        return;
    }
    // Blank slots in this list do no harm, since a member id contains at least the separator and
    // never equals one.
    QStringList inCall;
    for (int k = 1; k <= kSlots; ++k)
        inCall << rosterSlot(s, k);
    for (int i = 0; i < s.dpglist.length(); ++i) {
        const Record& row = s.dpglist.at(i);
        // Removes marks of rows that are not in the call, such as those of an earlier pick that
        // never joined. updateconference sends every checked row and would add them too.
        if (row.value(memberfield::checked).toBool() && !inCall.contains(memberId(row)))
            s.dpglist.setField(i, memberfield::checked, false);
    }
    s.dpglistadd.clear();
    for (int i = 0; i < s.dpglist.length(); ++i) {
        const Record& row = s.dpglist.at(i);
        if (row.value(memberfield::checked).toBool())
            continue;
        // 5270 is left out and 5271 offered; a version that is no number is left out as well.
        const std::optional<qint64> v = userVersionNumber(s, row.str(memberfield::RUserName));
        if (!v || *v < kAddVersion)
            continue;
        Record pick;
        pick.set(memberpickfield::data, memberId(row));
        pick.set(memberpickfield::label, row.str(memberfield::User));
        // The row's index in dpglist, valid only as long as that list keeps its order.
        pick.set(memberpickfield::ID, QString::number(i));
        s.dpglistadd.append(pick);
    }
    if (s.dpglistadd.length() > 0)
        getpicklist(s, fixedtext::confAddPickTitle, QStringLiteral("jjconTab"), s.dpglistadd,
                    s.jjconTab, -1);
    else
        showmsg(s, fixedtext::confAddNone, QStringLiteral("0"), fixedtext::confAddTitle);
}

// Sends the whole roster, not just the newcomer: with two members in the call and a third one
// checked, p1 to p3 are filled, p4 is blank and the title says 4. The next keepalive answer
// replaces numinconf with the server's count.
void updateconference(AppState& s) {
    QStringList ids;
    for (const Record& row : s.dpglist.rows()) {
        if (row.value(memberfield::checked).toBool())
            ids << memberId(row);
    }
    s.numinconf = int(ids.size());
    if (s.numinconf < 2 || s.numinconf > kSlots) {
        showmsg(s, fixedtext::confSelect2to4);
        return;
    }
    setTitle(s, membersTitle(s.numinconf));
    RequestVars body = conferenceBody(s, s.contype);
    body.set(QStringLiteral("cid"), s.confid);
    sendConference(s, withParticipants(s.activityurl + QStringLiteral("updconf.php"), ids),
                   Method::Post, body, updatedconfcall, updatedconfcallerror);
}

void updatedconfcall(AppState& s, const QString& answer) {
    // The answer changes nothing here; the roster and the tiles follow with a later keepalive
    // answer.
    Q_UNUSED(s);
    Q_UNUSED(answer);
}

void updatedconfcallerror(AppState& s, TransportError error) {
    Q_UNUSED(error);
    showmsg(s, fixedtext::confRequestError);
}

// Changes only the panel. confid, contype and the call flags stay as they are, and the running
// controls appear with startjjcon.
void showJoiningConference(AppState& s) {
    JjconPanel* p = s.jjconTab;
    if (p == nullptr)
        return;
    p->groupName->setText(fixedtext::confJoining);
    setSecureMarkShown(p, false);
    for (QWidget* w : choosingControls(p))
        ui::hide(w);
    ui::hide(p->Close);
    showInFront(s);
}

// Run it once per panel: connections add up, and after a second run one tap would call mutetoggle
// twice. The formats butW_fmt and butWhite_fmt must be set before.
void setupConferenceControls(AppState& s) {
    JjconPanel* p = s.jjconTab;
    if (p == nullptr)
        return;
    p->setBackground(Qt::white);
    const QColor navy = ui::TitleNavy;
    p->titleTxt->setFormat(ui::arialFormat(18, false, ui::InfoGrey, Qt::AlignHCenter));
    p->titleTxt->setText(fixedtext::confLayoutTitle);
    p->groupName->setFormat(ui::arialFormat(26, true, navy, Qt::AlignCenter));
    p->ccounter->setFormat(ui::arialFormat(24, true, navy, Qt::AlignHCenter));
    p->ccounterText->setFormat(ui::arialFormat(16, false, ui::InfoGrey, Qt::AlignHCenter));
    p->JJsecure->setFormat(ui::arialFormat(16, false, ui::ActionGreen));
    p->JJsecure->setText(fixedtext::confSecure);
    p->secureIcon->setSource(QStringLiteral(":/ozlet/calls/lock.svg"));
    p->bar->setSource(QStringLiteral(":/ozlet/calls/bar.svg"));
    p->bar2->setSource(QStringLiteral(":/ozlet/calls/bar_light.svg"));
    for (int k = 0; k < kSlots; ++k) {
        p->bg[k]->setSource(QStringLiteral(":/ozlet/calls/tile.svg"));
        p->avatar[k]->setCircular(true);
        ui::ImageView* holder = p->avatar[k];
        // Smoothing is applied again after every load. The lambda copies the pointer, because k
        // has moved on by the time a picture arrives.
        QObject::connect(holder, &ui::ImageView::loaded, holder,
                         [holder] { holder->setSmoothing(true); });
        p->user[k]->setFormat(ui::arialFormat(18, true, navy, Qt::AlignCenter));
        p->csOn[k]->setSource(QStringLiteral(":/ozlet/calls/lamp_on.svg"));
        p->csOff[k]->setSource(QStringLiteral(":/ozlet/calls/lamp_off.svg"));
    }
    const ui::TextFormat white = ui::arialFormat(20, true, Qt::white, Qt::AlignCenter);
    p->StartCallB->setSkins(QStringLiteral(":/ozlet/calls/answer_skin.svg"));
    p->StartVCallB->setSkins(QStringLiteral(":/ozlet/calls/answer_skin.svg"));
    for (ui::Button* plate : {p->StartCallB, p->StartVCallB}) {
        plate->setFormat(white);
        // The plates only draw. Mouse events pass through them, and the release handlers below are
        // on StartCall and StartVCall.
        plate->setAttribute(Qt::WA_TransparentForMouseEvents);
        plate->setFocusPolicy(Qt::NoFocus);
    }
    p->StartCallB->setCaption(QStringLiteral("      ") + fixedtext::confCallVoice);
    p->StartVCallB->setCaption(QStringLiteral("      ") + fixedtext::confCallVideo);
    p->StartCall->setIconPath(QStringLiteral(":/ozlet/calls/call_icon.svg"));
    p->StartVCall->setIconPath(QStringLiteral(":/ozlet/calls/video_icon.svg"));
    for (ui::Button* call : {p->StartCall, p->StartVCall})
        call->setIconRect(QRect(18, 10, 36, 36));
    p->Close->setSkins(QStringLiteral(":/ozlet/calls/white_skin.svg"));
    p->Close->setFormat(s.butW_fmt);
    p->Close->setCaption(fixedtext::confClose);
    p->Endjjcall->setFormat(s.butWhite_fmt);
    p->Endjjcall->setCaption(fixedtext::confEnd);
    p->SecMicjj->setSkins(QStringLiteral(":/ozlet/calls/mic_red.svg"));
    p->micOn->setSkins(QStringLiteral(":/ozlet/calls/mic_on.svg"));
    p->micOff->setSkins(QStringLiteral(":/ozlet/calls/mic_off.svg"));
    ui::hide(p->micOff);

    // The panel is the context object, so the connections end with it; the handlers hold s by
    // reference, so the state must live as long as the panel.
    auto onRelease = [p](ui::Button* b, std::function<void()> run) {
        QObject::connect(b, &ui::Button::released, p, std::move(run));
    };
    onRelease(p->Close, [&s] { closeconcall(s); });
    onRelease(p->StartCall, [&s] { saveconference(s, QStringLiteral("VOICE")); });
    onRelease(p->StartVCall, [&s] { saveconference(s, QStringLiteral("VIDEO")); });
    onRelease(p->Endjjcall, [&s] { endconcall(s); });
    onRelease(p->SecMicjj, [&s] { securemictoggle(s); });
    // Both microphone buttons run the same toggle; which one is visible shows the state.
    onRelease(p->micOn, [&s] { mutetoggle(s); });
    onRelease(p->micOff, [&s] { mutetoggle(s); });
    // The title can be tapped while members are still being chosen, so addtoconference itself
    // checks that a conference runs and belongs to the user.
    QObject::connect(p->groupName, &ui::Label::released, p, [&s] { addtoconference(s); });
}

} // namespace ozlet
