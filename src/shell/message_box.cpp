#include "shell/message_box.h"

#include <QUrl>
#include <QUrlQuery>

#include "calls/call_devices.h"
#include "contacts/contact_changes.h"
#include "contacts/contacts_screen.h"
#include "link/activity_actions.h"
#include "link/url_table.h"
#include "media/location.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_screen.h"
#include "messaging/groups.h"
#include "net/request_slot.h"
#include "platform/alerts.h"
#include "platform/launcher.h"
#include "screens/call_message_panel.h"
#include "screens/message_panel.h"
#include "shell/app_state.h"
#include "shell/permissions.h"
#include "shell/toast.h"

namespace ozlet {

namespace {

// Breaks a character sequence without changing what the user sees.
const QChar Break(0x200B);

const QString& moreInfo() {
    static const QString text = QStringLiteral("More Info ...");
    return text;
}

// A part's value, or null when its opening tag or its closing tag after it is missing.
QString partOf(const QString& markup, const QString& tag) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    const qsizetype at = markup.indexOf(open);
    if (at < 0)
        return QString();
    const qsizetype from = at + open.size();
    const qsizetype end = markup.indexOf(close, from);
    if (end < 0)
        return QString();
    const QString value = markup.mid(from, end - from);
    return value.isEmpty() ? QStringLiteral("") : value;
}

// No "::" survives, so the visible text cannot start the markup early.
QString breakSeparators(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u':' && !out.isEmpty() && out.back() == u':')
            out += Break;
        out += c;
    }
    return out;
}

// No "<" may begin a tag inside a value; a link keeps a working URL form.
QString breakTags(const QString& value, bool isLink) {
    if (value.isNull())
        return value;
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar c : value) {
        if (c == u'<') {
            if (isLink) {
                out += QLatin1String("%3C");
            } else {
                out += c;
                out += Break;
            }
            continue;
        }
        out += c;
    }
    return out;
}

// One row per action a message text may name: its name, what it runs, and the text that may
// name it. Outside text (the server's, a peer's) may name only showing a place and answering
// the waiting event, nothing that deletes, blocks, uploads or sends on the user's behalf.
struct MsgAction {
    const char* name;
    void (*run)(AppState&);
    MsgOrigin namedBy; // Outside: any text may name it; App: only the app's own
};

const MsgAction kMsgActions[] = {
    {"addnetworkcontact", addnetworkcontact, MsgOrigin::App},
    {"blockcontact", blockcontact, MsgOrigin::App},
    {"deletecontact", deletecontact, MsgOrigin::App},
    {"unblockcontact", unblockcontact, MsgOrigin::App},
    {"synccontactlist", synccontactlist, MsgOrigin::App},
    {"deleteim", deleteimconfirmed, MsgOrigin::App},
    {"deleteimfiles", deleteimfiles, MsgOrigin::App},
    {"deleteimselected", deleteimselected, MsgOrigin::App},
    {"sendupdaterequest", sendupdaterequest, MsgOrigin::App},
    {"sendupdaterequestGroups", sendupdaterequestGroups, MsgOrigin::App},
    {"sendupdaterequestVoice", sendupdaterequestVoice, MsgOrigin::App},
    {"openlocation", openlocation, MsgOrigin::Outside},
    {"butactim", butactim, MsgOrigin::Outside},
    {"butacticonf", butacticonf, MsgOrigin::Outside},
    {"butactjcall", butactjcall, MsgOrigin::Outside},
    {"butactjconf", butactjconf, MsgOrigin::Outside},
    {"butactvcall", butactvcall, MsgOrigin::Outside},
    {"butactvconf", butactvconf, MsgOrigin::Outside},
    {"butactavmsg", butactavmsg, MsgOrigin::Outside},
    {"butactreq", butactreq, MsgOrigin::Outside},
    {"butactrecfile", butactrecfile, MsgOrigin::Outside},
    {"butactavmsgdel", butactavmsgdel, MsgOrigin::Outside},
    {"butactreqdel", butactreqdel, MsgOrigin::Outside},
    {"butactrecfiledel", butactrecfiledel, MsgOrigin::Outside},
};

const MsgAction* findMsgAction(const QString& name) {
    for (const MsgAction& a : kMsgActions) {
        if (name == QLatin1String(a.name))
            return &a;
    }
    return nullptr;
}

MsgOrigin originOf(bool outside) {
    return outside ? MsgOrigin::Outside : MsgOrigin::App;
}

// One open dialog's own actions.
struct Choice {
    QString ok;
    QString link;
    MsgOrigin origin = MsgOrigin::App;
    qint32 serial = 0;
};

void hideMessagePanel(AppState& s) {
    s.messageTab->hide();
}

void hideCallAlert(AppState& s) {
    s.callMessageTab->hide();
    s.callmsgarmed = false;
    s.callmsgok.clear();
    s.callmsglink.clear();
}

bool callAlertShows(const AppState& s) {
    return s.callMessageTab->isVisible();
}

void resumePermissions(AppState& s) {
    if (!s.showPermissionMessage)
        return;
    s.showPermissionMessage = false;
    checkCamPermission(s);
}

// The second button's or the decline's link, once the box is closed.
void followLink(AppState& s, const QString& link, MsgOrigin origin) {
    const qsizetype colon = link.indexOf(u':');
    if (link.startsWith(QLatin1String("silence")) && colon > 0) {
        const QString target = link.mid(7);
        if (isSilentUrl(s, target))
            sendSilent(s.platform.network, target, Method::Get, RequestVars(),
                       securePortForUrl(s, target));
        stopSndch(s);
    } else if (colon > 0) {
        openOutsideUrl(s, link);
    } else {
        runMsgAction(s, link, origin);
    }
}

void dialogOk(AppState& s, const Choice& c) {
    hideMessagePanel(s);
    // The action may open a newer box: clear first, and only what is this box's own.
    if (c.serial == s.msgserial)
        s.okmsglink = QStringLiteral("");
    if (!c.ok.isEmpty())
        runMsgAction(s, c.ok, c.origin);
    resumePermissions(s);
}

void dialogSecond(AppState& s, const Choice& c) {
    if (c.serial == s.msgserial)
        s.okmsglink = QStringLiteral("");
    hideMessagePanel(s);
    resumePermissions(s);
    if (!c.link.isEmpty())
        followLink(s, c.link, c.origin);
}

void dialogClosed(AppState& s, const Choice& c) {
    if (c.serial == s.msgserial)
        s.okmsglink = QStringLiteral("");
    hideMessagePanel(s);
    resumePermissions(s);
}

void openBox(AppState& s, const MessageMarkup& parts, const QString& fallbackTitle,
             MsgOrigin origin) {
    // A call alert that filled the two fields itself keeps what it filled.
    if (callAlertShows(s)) {
        if (!s.callmsgarmed) {
            s.callmsgarmed = true;
            s.callmsgok = s.okmsglink;
            s.callmsglink = s.msglink;
            s.callmsgoutside = s.msgoutside;
        }
    } else if (s.callmsgarmed) {
        s.callmsgarmed = false;
    }

    s.msglink = QStringLiteral("");
    s.okmsglink = QStringLiteral("");
    s.msgoutside = origin == MsgOrigin::Outside;

    Alerts::Alert alert;
    alert.title = fallbackTitle.isNull() ? QStringLiteral("Message") : fallbackTitle;
    alert.text = parts.text;
    alert.okLabel = QStringLiteral("Ok");
    if (parts.hasMarkup) {
        alert.secondLabel = parts.button.isNull() ? moreInfo() : parts.button;
        if (!parts.title.isNull())
            alert.title = parts.title;
        if (!parts.icall.isNull())
            s.okmsglink = parts.icall;
        if (!parts.link.isNull())
            s.msglink = parts.link;
        // A second button always shows, even with an empty label.
        if (alert.secondLabel.isEmpty())
            alert.secondLabel = QStringLiteral(" ");
    }

    const Choice choice{s.okmsglink, s.msglink, origin, ++s.msgserial};
    AppState* st = &s;
    alert.onOk = [st, choice] { dialogOk(*st, choice); };
    if (parts.hasMarkup)
        alert.onSecond = [st, choice] { dialogSecond(*st, choice); };
    alert.onClosed = [st, choice] { dialogClosed(*st, choice); };
    s.platform.alerts->alert(std::move(alert));
}

} // namespace

MessageMarkup readMarkup(const QString& message) {
    MessageMarkup m;
    const qsizetype sep = message.indexOf(QLatin1String("::"));
    QString markup;
    if (sep > 0) {
        m.text = message.left(sep);
        markup = message.mid(sep + 2);
    } else {
        m.text = message;
    }
    m.hasMarkup = !markup.isEmpty();
    if (m.hasMarkup) {
        m.title = partOf(markup, QStringLiteral("title"));
        m.button = partOf(markup, QStringLiteral("button"));
        m.icall = partOf(markup, QStringLiteral("icall"));
        m.link = partOf(markup, QStringLiteral("link"));
    }
    return m;
}

QString writeMarkup(const MessageMarkup& parts) {
    QString visible = breakSeparators(parts.text);
    if (!parts.hasMarkup)
        return visible;
    // The separator must neither stand at the start nor join a colon the text ends with.
    if (visible.isEmpty() || visible.endsWith(u':'))
        visible += Break;
    QString markup;
    const auto put = [&markup](const char* tag, const QString& value, bool isLink) {
        if (value.isNull())
            return;
        const QString name = QLatin1String(tag);
        markup += QLatin1Char('<') + name + QLatin1Char('>') + breakTags(value, isLink) +
                  QLatin1String("</") + name + QLatin1Char('>');
    };
    put("link", parts.link, true);
    put("title", parts.title, false);
    put("button", parts.button, false);
    put("icall", parts.icall, false);
    if (markup.isEmpty())
        markup = QStringLiteral("<link></link>");
    return visible + QLatin1String("::") + markup;
}

void showmsg(AppState& s, const QString& text, const QString& kind, const QString& title,
             MsgOrigin origin) {
    Q_UNUSED(kind);
    openBox(s, readMarkup(text), title, origin);
}

void showmsg(AppState& s, const MessageMarkup& parts, MsgOrigin origin) {
    MessageMarkup m = parts;
    const QString title = m.title;
    if (!m.hasMarkup)
        m.title = QString();
    openBox(s, m, title, origin);
}

void closemsg(AppState& s) {
    hideMessagePanel(s);
    QString action = s.okmsglink;
    MsgOrigin origin = originOf(s.msgoutside);
    if (s.callmsgarmed) {
        action = s.callmsgok;
        origin = originOf(s.callmsgoutside);
    }
    hideCallAlert(s);
    s.okmsglink = QStringLiteral("");
    if (!action.isEmpty())
        runMsgAction(s, action, origin);
    resumePermissions(s);
}

void mouseDownHandlerMsgLink(AppState& s) {
    urlcall(s, QStringLiteral("web"), s.msglink, originOf(s.msgoutside));
}

void urlcall(AppState& s, const QString& kind, const QString& link, MsgOrigin origin) {
    // The box closes first; its Ok action must not run now.
    s.okmsglink = QStringLiteral("");
    hideMessagePanel(s);
    hideCallAlert(s);
    resumePermissions(s);
    if (kind == QLatin1String("web") && !link.isEmpty())
        followLink(s, link, origin);
}

void armCallMsg(AppState& s, const QString& prompt, MsgOrigin origin) {
    const MessageMarkup m = readMarkup(prompt);
    s.okmsglink = m.icall.isNull() ? QStringLiteral("") : m.icall;
    s.msglink = m.link.isNull() ? QStringLiteral("") : m.link;
    s.msgoutside = origin == MsgOrigin::Outside;
    s.callmsgarmed = true;
    s.callmsgok = s.okmsglink;
    s.callmsglink = s.msglink;
    s.callmsgoutside = s.msgoutside;
}

void answerCallMsg(AppState& s) {
    closemsg(s);
}

void declineCallMsg(AppState& s) {
    const QString link = s.callmsgarmed ? s.callmsglink : s.msglink;
    const MsgOrigin origin = originOf(s.callmsgarmed ? s.callmsgoutside : s.msgoutside);
    urlcall(s, QStringLiteral("web"), link, origin);
}

const QStringList& msgActionNames() {
    static const QStringList names = [] {
        QStringList all;
        for (const MsgAction& a : kMsgActions)
            all.append(QString::fromLatin1(a.name));
        all.sort();
        return all;
    }();
    return names;
}

bool isMsgAction(const QString& name, MsgOrigin origin) {
    const MsgAction* action = findMsgAction(name);
    if (action == nullptr)
        return false;
    return origin == MsgOrigin::App || action->namedBy == MsgOrigin::Outside;
}

bool runMsgAction(AppState& s, const QString& name, MsgOrigin origin) {
    if (!isMsgAction(name, origin))
        return false;
    findMsgAction(name)->run(s);
    return true;
}

bool isSilentUrl(const AppState& s, const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    for (const QString& entry : urlBases(s)) {
        if (entry.isEmpty())
            continue;
        const QUrl base(entry);
        if (!base.host().isEmpty() && base.host().compare(u.host(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isOpenableUrl(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !u.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !u.path().isEmpty();
    return false;
}

bool openOutsideUrl(AppState& s, const QString& url) {
    if (isOpenableUrl(url))
        return openOutsideUrl(s, QUrl(url));
    displaytoast(s, fixedtext::noProgramForLink, QStringLiteral("M"));
    return false;
}

namespace {

// A mail link keeps its address and the fields a mail program only fills in: some honour
// others such as "attach", which would send a file of the user's along.
QUrl plainMailLink(QUrl url) {
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0 || !url.hasQuery())
        return url;
    QUrlQuery kept;
    for (const auto& [key, value] : QUrlQuery(url).queryItems()) {
        const QString k = key.toLower();
        if (k == QLatin1String("subject") || k == QLatin1String("body") || k == QLatin1String("cc"))
            kept.addQueryItem(key, value);
    }
    if (kept.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(kept);
    return url;
}

} // namespace

bool openOutsideUrl(AppState& s, const QUrl& url) {
    Launcher* launcher = s.platform.launcher;
    if (launcher != nullptr && launcher->openUrl(plainMailLink(url)))
        return true;
    displaytoast(s, fixedtext::noProgramForLink, QStringLiteral("M"));
    return false;
}

void setupMessageTab(AppState& s) {
    MessagePanel* p = s.messageTab;
    for (ui::Button* b : {p->msgOK, p->msgLink}) {
        ui::skinButton(b);
        b->setFormat(ui::arialFormat(22, true, Qt::white, Qt::AlignHCenter));
        b->setTint(ui::BrandBlue);
    }
    p->msgOK->setCaption(QStringLiteral("Ok"));
    p->msgLink->setCaption(moreInfo());
    AppState* st = &s;
    QObject::connect(p->msgOK, &ui::Button::released, p, [st] { closemsg(*st); });
    QObject::connect(p->msgLink, &ui::Button::released, p, [st] { mouseDownHandlerMsgLink(*st); });
}

} // namespace ozlet
