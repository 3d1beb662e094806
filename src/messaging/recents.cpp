#include "messaging/recents.h"

#include <QPointer>
#include <QXmlStreamAttributes>
#include <algorithm>

#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "link/activity_actions.h"
#include "link/url_table.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "model/call_row_fields.h"
#include "model/chat_row_fields.h"
#include "net/request_slot.h"
#include "net/xml_entries.h"
#include "screens/callhistory_panel.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/visibility.h"
#include "widgets/recents_rows.h"

namespace ozlet {

namespace {

using Root = FileStore::Root;
namespace cr = chatrowfield;
namespace cl = callrowfield;

const QString kMessages = QStringLiteral("messages");
const QString kCalls = QStringLiteral("calls");
constexpr int kTapDelayMs = 200;
constexpr int kMarkerMs = 1000;
constexpr int kChlistRowHeight = 120;

// A conversation found in the log folder.
struct LogFile {
    QString peer;
    qint64 modified = 0;
};

// A log line's date "5-JAN-15 9:07" in the form "Jan 5 2015 9:07"; any other text as it is.
QString logDateText(const QString& date) {
    const qsizetype blank = date.indexOf(u' ');
    if (blank < 0)
        return date;
    const QStringList day = date.left(blank).split(u'-');
    if (day.size() != 3 || day[1].size() != 3)
        return date;
    const QString month = day[1].left(1) + day[1].mid(1).toLower();
    return month + u' ' + day[0] + QStringLiteral(" 20") + day[2] + date.mid(blank);
}

// The latest message: the last line that deciphers to text, so that a stray line break or a
// torn last line hides no conversation.
QString latestLine(const AppState& s, const QString& log) {
    const QStringList lines = log.split(u'\n');
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString plain = decryptLogLine(s, lines[i]);
        if (!plain.isEmpty())
            return plain;
    }
    return QString();
}

bool isOwnLine(const AppState& s, const QString& line) {
    return line.startsWith(s.user + QStringLiteral(": (")) ||
           line.startsWith(s.user + QStringLiteral(" ("));
}

void removeView(ScrollListBase* view) {
    if (view == nullptr)
        return;
    view->hide();
    view->destroy();
    // A row of it may still be on the stack.
    view->deleteLater();
}

// "caller" and "callee": the contact's name cut before the blank ahead of its first "(", and
// the number in brackets; the number alone when no contact has it.
QString partyText(const AppState& s, const QString& number) {
    QString name = getcontactfromnumber(s, number);
    if (name.isEmpty())
        return number;
    const qsizetype bracket = name.indexOf(u'(');
    if (bracket > 0 && name.at(bracket - 1) == u' ')
        name.truncate(bracket - 1);
    return name + QStringLiteral(" ( ") + number + QStringLiteral(" )");
}

struct CallKind {
    const char* status;
    const char* sicon;
    enum Form { Caller, Callee, Relay, Sms, None } form;
};

const CallKind kCallKinds[] = {
    {"I", "inboundCallIcon", CallKind::Caller}, {"M", "logMCall", CallKind::Caller},
    {"O", "jovoutImgSel", CallKind::Callee},    {"V", "jovoutImgSel", CallKind::Callee},
    {"P", "jovwebImgSel", CallKind::Relay},     {"S", "smsImgSel", CallKind::Sms},
    {"JCALL", "menu_call", CallKind::Callee},   {"VCALL", "menu_video", CallKind::Callee},
    {"IM", "menu_im", CallKind::None},          {"FILE", "menu_share", CallKind::None},
};

Record callRow(const AppState& s, const QXmlStreamAttributes& rec) {
    const QString id = entryValue(rec, QLatin1StringView("id"));
    const QString from = entryValue(rec, QLatin1StringView("chfnumber"));
    const QString to = entryValue(rec, QLatin1StringView("chtnumber"));
    const QString date = entryValue(rec, QLatin1StringView("chdate"));
    const QString seconds = entryValue(rec, QLatin1StringView("chduration"));
    const QString status = entryValue(rec, QLatin1StringView("chstatus"));
    const QString gap = QStringLiteral("\n     ");
    const QString lasted = QStringLiteral("     ( ") + timetostring(seconds) + QStringLiteral(" )");
    QString label = QStringLiteral("");
    QString sicon = QStringLiteral("");
    for (const CallKind& k : kCallKinds) {
        if (status != QLatin1String(k.status))
            continue;
        sicon = QString::fromLatin1(k.sicon);
        switch (k.form) {
        case CallKind::Caller:
            label = partyText(s, from) + gap + date;
            break;
        case CallKind::Callee:
            label = partyText(s, to) + gap + date + lasted;
            break;
        case CallKind::Relay:
            label = partyText(s, from) + QStringLiteral("\n     to ") + partyText(s, to) + gap +
                    date + lasted;
            break;
        case CallKind::Sms:
            label = QStringLiteral("SMS-Text to: ") + partyText(s, to) +
                    QStringLiteral("\n     from: ") + partyText(s, from) + gap + date +
                    QStringLiteral("     ( $") + seconds + QStringLiteral(" )");
            break;
        case CallKind::None:
            break;
        }
        break;
    }
    return Record{{cl::data, id},         {cl::label, label}, {cl::CHDate, date},
                  {cl::FromNumber, from}, {cl::ToNumber, to}, {cl::Duration, seconds},
                  {cl::Status, status},   {cl::sicon, sicon}};
}

QString xmlAttribute(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Rows from call-history XML; into the shown list only while the Calls tab is chosen, so that a
// load the user has moved away from (or the quiet first load of a login) leaves the chats alone.
bool fillCallHistory(AppState& s, const QString& text) {
    const auto records = text.contains(u'<') ? readRootChildren(text, QLatin1StringView("chrec"))
                                             : std::optional<QList<QXmlStreamAttributes>>{};
    if (!records)
        return false;
    RecordList rows;
    for (const QXmlStreamAttributes& rec : *records) {
        const Record row = callRow(s, rec);
        rows.append(row);
        const QString status = row.str(cl::Status);
        if (!s.chloadedinit &&
            (status == QLatin1String("JCALL") || status == QLatin1String("VCALL")))
            updaterecentcontact(s, row.str(cl::ToNumber), timetostring(row.str(cl::Duration)),
                                status, row.str(cl::CHDate));
    }
    s.platform.files->write(Root::AppStorage, s.chfile, callHistoryCache(rows));
    if (s.logdisp == kCalls) {
        s.dpchlist = rows;
        cleanandredrawcallslist(s);
    }
    s.chloadedinit = true;
    return true;
}

void startCallHistoryLoad(AppState& s) {
    const quint32 load = ++s.chloadcount;
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("tz"), s.timezone);
    const QPointer<QObject> alive(&s.recentsRequests);
    // An answer for a load since replaced, or for a login that has ended, is dropped.
    const auto current = [&s, alive, load, user = s.user] {
        return alive && load == s.chloadcount && s.loggedin && s.user == user;
    };
    sendFresh(
        s.platform.network, s.homeurls + QStringLiteral("callhistoryxml.php"), Method::Post, vars,
        [&s, current](const QString& answer) {
            if (current())
                gotcallhistory(s, answer);
        },
        [&s, current](TransportError) {
            if (current())
                gotcallhistoryerror(s);
        },
        securePort(s, &LinkState::homeurls), kListAnswerLimit);
}

void paintTab(ui::Label* tab, bool chosen) {
    if (tab == nullptr)
        return;
    ui::TextFormat f = tab->format();
    f.color = chosen ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00);
    tab->setFormat(f);
}

} // namespace

void setupcallhistory(AppState& s) {
    s.logdisp = kMessages;
    s.thloadedinit = false;
    s.chloadedinit = false;
    CallhistoryPanel* p = s.callhistoryTab;
    if (p == nullptr)
        return;
    p->chlist->setRowHeight(kChlistRowHeight);
    p->chlist->bind(&s.dpchlist);
    ui::hide(p->chlist);
    ui::hide(p->chtitle);
}

void setupRecents(AppState& s) {
    CallhistoryPanel* p = s.callhistoryTab;
    if (p == nullptr)
        return;
    QObject::connect(p->chatsSel, &ui::Label::released, p, [&s] { mouseDownHandlerCHM(s); });
    QObject::connect(p->callsSel, &ui::Label::released, p, [&s] { mouseDownHandlerCHC(s); });
}

void drawchatslist(AppState& s) {
    CallhistoryPanel* p = s.callhistoryTab;
    if (p == nullptr)
        return;
    using P = CallhistoryPanel;
    auto* view = new ScrollListChats(s, P::kListWidth, P::kListHeight, P::kRowHeight, s.dpchlist);
    view->setObjectName(QStringLiteral("chatsList"));
    view->placeIn(p, P::kChatsListX, P::kListY);
    ui::setShown(view, s.logdisp != kCalls);
    s.chatsList = view;
}

void drawcallslist(AppState& s) {
    CallhistoryPanel* p = s.callhistoryTab;
    if (p == nullptr)
        return;
    using P = CallhistoryPanel;
    auto* view = new ScrollListCalls(s, P::kListWidth, P::kListHeight, P::kRowHeight, s.dpchlist);
    view->setObjectName(QStringLiteral("callsList"));
    view->placeIn(p, P::kCallsListX, P::kListY);
    ui::setShown(view, s.logdisp == kCalls);
    s.callsList = view;
}

void cleanandredrawchatslist(AppState& s) {
    removeView(std::exchange(s.chatsList, nullptr));
    drawchatslist(s);
}

void cleanandredrawcallslist(AppState& s) {
    removeView(std::exchange(s.callsList, nullptr));
    drawcallslist(s);
}

void mouseDownHandlerCHM(AppState& s) {
    moveLogsActSelection(s, QStringLiteral("CHATS"));
    getimfilelist(s);
}

void mouseDownHandlerCHC(AppState& s) {
    moveLogsActSelection(s, QStringLiteral("CALLS"));
    getcallhistory(s);
}

void moveLogsActSelection(AppState& s, const QString& tab) {
    CallhistoryPanel* p = s.callhistoryTab;
    if (p == nullptr)
        return;
    const bool chats = tab == QLatin1String("CHATS");
    paintTab(p->chatsSel, chats);
    paintTab(p->callsSel, !chats);
    s.animator->animate(p->actSelect, ui::Prop::X,
                        chats ? CallhistoryPanel::kMarkerChatsX : CallhistoryPanel::kMarkerCallsX,
                        kMarkerMs);
}

void setrecentschoice(AppState& s, const QString& choice) {
    s.logdisp = choice;
    CallhistoryPanel* p = s.callhistoryTab;
    const bool calls = choice == kCalls;
    // The layout's own list only keeps the selected row; it stays under the touch lists.
    ui::setShown(s.chatsList, !calls);
    ui::setShown(s.callsList, calls);
    if (p != nullptr)
        p->chtitle->setText(calls ? fixedtext::recentsCalls : fixedtext::recentsTexts);
}

void getimfilelist(AppState& s) {
    setrecentschoice(s, kMessages);
    s.dpchlist.clear();
    cleanandredrawchatslist(s);
    const QString folder = conversationLogFolder(s);
    if (folder.isNull())
        return;
    imdirectoryListingHandler(s, s.platform.files->list(Root::AppStorage, folder));
}

void imdirectoryListingHandler(AppState& s, const QList<FileEntry>& files) {
    QList<LogFile> logs;
    for (const FileEntry& entry : files) {
        if (entry.isDir)
            continue;
        const QString name = entry.name.mid(entry.name.lastIndexOf(u'/') + 1);
        const QString peer = logFilePeer(s, name);
        // One conversation per peer: its own log file, not a copy beside it, nor the user's
        // queue or notifications list.
        if (peer.isNull() || peer.contains(u'.') || !isapproveduser(s, peer))
            continue;
        logs.append({peer, entry.modified.toMSecsSinceEpoch()});
    }
    if (logs.isEmpty())
        return;
    // Newest first, by time as a number; equal times keep the folder's order.
    std::stable_sort(logs.begin(), logs.end(),
                     [](const LogFile& a, const LogFile& b) { return a.modified > b.modified; });

    const QDateTime now = s.platform.clock->now();
    const QString unread = QString::fromLatin1(kUnreadMark);
    RecordList rows;
    for (const LogFile& log : logs) {
        const QByteArray bytes =
            s.platform.files->read(Root::AppStorage, conversationLogPath(s, log.peer));
        const QString text = QString::fromUtf8(bytes);
        QString line = latestLine(s, text);
        if (line.isEmpty())
            continue;
        const qsizetype video = line.indexOf(QStringLiteral("<vid>"));
        if (video > 0)
            line = line.left(video).trimmed() + QStringLiteral(" (video)");
        const qsizetype open = line.indexOf(u'(');
        const qsizetype close = line.indexOf(u')');
        QString date;
        if (open >= 0 && close > open + 4)
            date = logDateText(line.mid(open + 4, close - open - 4));
        QString last = close >= 0 ? line.mid(close + 2) : line;
        if (isOwnLine(s, line))
            last = QStringLiteral("Me: ") + last;
        rows.append(Record{{cr::Sort, QString::number(log.modified)},
                           {cr::data, log.peer},
                           {cr::Status, QStringLiteral("IM")},
                           {cr::UserName, getusername(s, log.peer)},
                           {cr::Unread, QString::number(text.count(unread))},
                           {cr::Pic, getuserpic(s, log.peer)},
                           {cr::Ago, timestampToRelative(now, date)},
                           {cr::Lastmessage, last}});
        if (!s.thloadedinit)
            updaterecentcontact(s, log.peer, last, QStringLiteral("TEXT"), date);
    }
    s.dpchlist = rows;
    s.thloadedinit = true;
    cleanandredrawchatslist(s);
    loaduhead(s);
    if (!s.chloadedinit)
        startCallHistoryLoad(s);
}

void getcallhistory(AppState& s) {
    setrecentschoice(s, kCalls);
    s.dpchlist.clear();
    cleanandredrawcallslist(s);
    startCallHistoryLoad(s);
}

void gotcallhistory(AppState& s, const QString& answer) {
    loadcallhistlist(s, answer);
}

void gotcallhistoryerror(AppState& s) {
    const QByteArray cache = s.platform.files->read(Root::AppStorage, s.chfile);
    if (!cache.isNull())
        loadcallhistlist(s, QString::fromUtf8(cache));
}

bool loadcallhistlist(AppState& s, const QString& text) {
    return fillCallHistory(s, text);
}

QByteArray callHistoryCache(const RecordList& rows) {
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><callhistory>");
    const std::pair<const char*, const QString*> attrs[] = {
        {"id", &cl::data},       {"chfnumber", &cl::FromNumber}, {"chtnumber", &cl::ToNumber},
        {"chdate", &cl::CHDate}, {"chduration", &cl::Duration},  {"chstatus", &cl::Status},
    };
    for (const Record& row : rows.rows()) {
        out += QStringLiteral("<chrec");
        for (const auto& [name, field] : attrs)
            out += u' ' + QString::fromLatin1(name) + QStringLiteral("=\"") +
                   xmlAttribute(row.str(*field)) + u'"';
        out += QStringLiteral(" />");
    }
    out += QStringLiteral("</callhistory>");
    return out.toUtf8();
}

void savecallhistorylocal(AppState& s) {
    s.platform.files->write(Root::AppStorage, s.chfile, callHistoryCache(s.dpchlist));
}

void selectchatfromlist(AppState& s, int index, int x, int y) {
    if (index < 0 || index >= s.dpchlist.length())
        return;
    if (s.callhistoryTab != nullptr)
        s.callhistoryTab->chlist->setSelectedIndex(index);
    const Record row = s.dpchlist.at(index);
    if (s.logdisp == kCalls) {
        s.rwuser = row.str(cl::ToNumber);
        const QString status = row.str(cl::Status);
        if (status == QLatin1String("JCALL"))
            navigateto(s, QStringLiteral("jovjovIN"));
        else if (status == QLatin1String("VCALL"))
            navigateto(s, QStringLiteral("videocallIN"));
        return;
    }
    const QString peer = row.str(cr::data);
    if (x > 400 && y > 0 && y < 60) {
        s.platform.timers->startOneShot(kTapDelayMs, [&s, peer] { openlogdelete(s, peer); });
        return;
    }
    s.rwuser = peer;
    // Each tap acts on its own row, even when a later tap came first.
    s.platform.timers->startOneShot(kTapDelayMs, [&s, peer] {
        s.rwuser = peer;
        navigateto(s, QStringLiteral("imIN"));
    });
}

} // namespace ozlet
