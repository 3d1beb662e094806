/*
 * Deletes whole conversations and single messages from the enciphered logs and posts deletions
 * made here to the server for the peer. On the delete screen, openlogdelete has loadlogdelete fill
 * s.dploglist, selectmsgfromlist flips the marks, and deletelogdeleteASK records the request in
 * deletetype, delmsguser and rwuser. Those shared fields must be set before deleteim or
 * deleteimselected runs, because both take the peer from them. A peer's own list of deleted lines
 * comes in through processdelimmsg, which edits the log here and posts nothing back.
 */
#include "messaging/chat_delete.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

#include "link/escape.h"
#include "link/url_table.h"
#include "messaging/chat_log.h"
#include "messaging/recents.h"
#include "model/log_pick_fields.h"
#include "net/request_slot.h"
#include "screens/callhistory_panel.h"
#include "screens/logsdelete_panel.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/theme.h"
#include "ui/visibility.h"
#include "widgets/picker_rows.h"

namespace ozlet {

namespace {

using Root = FileStore::Root;
namespace lf = logpickfield;

// deletelogdeleteASK stores this in deletetype, and deleteimselected refuses to run on any other
// value.
const QString kSelected = QStringLiteral("SELECTED");

// A log as its enciphered lines and their plain forms (null for a line that does not
// decipher, which is kept as it is).
struct LogLines {
    // Both lists run in file order and share their indexes: entry i of plain is the plain form of
    // entry i of enc. What is taken from one must be taken from the other, or later removals would
    // hit the wrong line.
    QStringList enc;
    QStringList plain;

    bool removeFirst(const QString& line) {
        const qsizetype at = plain.indexOf(line);
        // A null QString compares equal to the null entry of an undeciphered line, so a null
        // argument is refused before it can remove one. Of several equal lines the first in the
        // file goes.
        if (at < 0 || line.isNull())
            return false;
        enc.removeAt(at);
        plain.removeAt(at);
        return true;
    }
};

QString unreadMark() {
    return QString::fromLatin1(kUnreadMark);
}

// Reads a log with its unread marks dropped; the file is written back without them first, so
// the conversation counts as read. False when there is no log.
bool readLogLines(AppState& s, const QString& path, LogLines& log) {
    FileStore& files = *s.platform.files;
    const QByteArray bytes = files.read(Root::AppStorage, path);
    // A null read means no log, while an existing but empty file still gives true with no lines.
    // Dropping the marks is a side effect for each caller, even one that then changes nothing.
    if (bytes.isNull())
        return false;
    QString text = QString::fromUtf8(bytes);
    if (text.contains(unreadMark())) {
        text.remove(unreadMark());
        files.write(Root::AppStorage, path, text.toUtf8());
    }
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        log.enc.append(line);
        log.plain.append(decryptLogLine(s, line));
    }
    return true;
}

// Writes the log back; a log without lines goes.
void writeLogLines(AppState& s, const QString& path, const LogLines& log) {
    FileStore& files = *s.platform.files;
    // The lines go back enciphered as they were read, so those that did not decipher survive an
    // edit. No break follows the last one, because appendLogLine puts its own in front when the
    // file exists.
    if (log.enc.isEmpty())
        files.remove(Root::AppStorage, path);
    else
        files.write(Root::AppStorage, path, log.enc.join(u'\n').toUtf8());
}

QString withoutLeadingBreak(const QString& line) {
    // Takes off one break at most: the one loadlogdelete puts before every line but the oldest.
    return line.startsWith(u'\n') ? line.mid(1) : line;
}

// Runs of white space that end in a line break become one break; lines lose their leading
// white space and trailing blanks; no break is left at either end.
QString cleaned(const QString& text) {
    // For "a  \n\n b" this pattern takes the blanks and both breaks as one run, giving "a\n b";
    // the trim of each line then gives "a\nb".
    static const QRegularExpression runs(QStringLiteral("\\s*\\n"));
    static const QRegularExpression lead(QStringLiteral("^\\s+"));
    static const QRegularExpression trail(QStringLiteral("[ \\t]+$"));
    QString collapsed = text;
    collapsed.replace(runs, QStringLiteral("\n"));
    QStringList lines = collapsed.split(u'\n');
    for (QString& line : lines) {
        line.remove(lead);
        line.remove(trail);
    }
    QString out = lines.join(u'\n');
    // Trimming can leave an empty first or last line, which shows up here as a break at that end.
    while (out.startsWith(u'\n'))
        out.remove(0, 1);
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

QString deleteList(const QStringList& items) {
    QString m;
    for (const QString& item : items)
        m += QStringLiteral("<msg>") + escape(item).remove(QStringLiteral("%00")) +
             QStringLiteral("</msg>");
    return m;
}

// A null m leaves the variable out of the request, as deleteim does for a whole conversation;
// deleteimselected passes its list of lines.
void postDeletion(AppState& s, const QString& script, const QString& peer, const QString& m,
                  void (*onAnswer)(AppState&)) {
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("wu"), peer);
    if (!m.isNull())
        vars.set(QStringLiteral("m"), m);
    // The callbacks hold s by reference and may run late. The pointer to its member
    // recentsRequests turns null when that object is destroyed, so neither callback touches s
    // after that.
    const QPointer<QObject> alive(&s.recentsRequests);
    sendFresh(
        s.platform.network, s.homeurls + script, Method::Post, vars,
        [&s, alive, onAnswer](const QString&) {
            if (alive)
                onAnswer(s);
        },
        [&s, alive, peer](TransportError) {
            if (alive)
                deletedimerror(s, peer);
        },
        securePort(s, &LinkState::homeurls));
}

void connectRelease(ui::Button* button, AppState& s, void (*handler)(AppState&)) {
    // The button is also the context object, so the connection ends with it.
    if (button != nullptr)
        QObject::connect(button, &ui::Button::released, button, [&s, handler] { handler(s); });
}

void rebuildShownChats(AppState& s) {
    // A hidden call history tab is left alone, which spares the rebuild.
    if (ui::isShown(s.callhistoryTab))
        getimfilelist(s);
}

} // namespace

void setuplogdelete(AppState& s) {
    // Meant to run once for a panel: each call adds new connections, so a second one would make
    // one press run its handler twice.
    LogsdeletePanel* p = s.logsdeleteTab;
    if (p == nullptr)
        return;
    for (ui::Button* b : {p->DeleteAll, p->DeleteSelected}) {
        b->setTint(ui::PlateGrey);
        b->setFormat(ui::arialFormat(18, true, Qt::white, Qt::AlignCenter));
    }
    p->dctitle->setText(fixedtext::logsDeleteTitle);
    ui::hide(p->back);
    ui::hide(p->backTxt);
    connectRelease(p->DeleteAll, s, mouseUpHandlerLDDeleteAll);
    connectRelease(p->DeleteSelected, s, mouseUpHandlerLDDeleteSelected);
    connectRelease(p->back, s, mouseUpHandlerLDCancel);
}

void openlogdelete(AppState& s, const QString& user) {
    LogsdeletePanel* p = s.logsdeleteTab;
    if (p == nullptr)
        return;
    ui::show(p);
    ui::raise(p);
    // deletelogdeleteASK reads the peer back from this label, so it must hold the bare name and
    // nothing else.
    p->dcname->setText(user);
    loadlogdelete(s, user);
}

void loadlogdelete(AppState& s, const QString& user) {
    // Cleared before the path is checked, so a name without a usable path shows an empty list, not
    // the rows of the conversation before.
    s.dploglist.clear();
    LogLines log;
    const QString path = conversationLogPath(s, user);
    if (!path.isNull())
        readLogLines(s, path, log);
    QStringList lines;
    // Lines that do not decipher get no row, so they cannot be checked or deleted from the screen.
    for (const QString& plain : log.plain)
        if (!plain.isNull())
            lines.append(plain);
    // The file holds the oldest line first; walking it backwards puts the newest row on top.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString text = i == 0 ? lines[i] : QStringLiteral("\n") + lines[i];
        // The header ends with the first ") ". In "me: (at 9:05) hi" it is found at 12, so the
        // first 14 characters go to the user part and "hi" to the message. Without a header the
        // whole line is the message.
        const qsizetype head = text.indexOf(QStringLiteral(") "));
        const QString user = head < 0 ? QString() : text.left(head + 2);
        const QString msg = head < 0 ? text : text.mid(head + 2);
        // User and Msg are tidied for display, but EMsg keeps the whole untidied line, since
        // deleteimselected has to find exactly that line in the log again.
        s.dploglist.append(Record{{lf::checked, false},
                                  {lf::User, cleaned(user)},
                                  {lf::Msg, cleaned(msg)},
                                  {lf::EMsg, escape(text)}});
    }
    cleanandredrawmsglist(s);
}

void drawmsglist(AppState& s) {
    LogsdeletePanel* p = s.logsdeleteTab;
    if (p == nullptr)
        return;
    using P = LogsdeletePanel;
    // The view is built from the rows as they stand now, so s.dploglist must be filled first.
    // s.msgList is overwritten without a look at the old view; cleanandredrawmsglist takes that
    // one down beforehand.
    auto* view =
        new ScrollListMessages(s, P::kListWidth, P::kListHeight, P::kRowHeight, s.dploglist);
    view->setObjectName(QStringLiteral("msgList"));
    view->placeIn(p, P::kListX, P::kListY);
    s.msgList = view;
}

void cleanandredrawmsglist(AppState& s) {
    // s.msgList is emptied before the old view is taken apart, so nothing reaches it through the
    // state meanwhile. deleteLater frees it once control is back in the event loop, so its own
    // code may still be running here.
    if (ScrollListMessages* old = std::exchange(s.msgList, nullptr)) {
        old->hide();
        old->destroy();
        old->deleteLater();
    }
    drawmsglist(s);
}

void selectmsgfromlist(AppState& s, int index, int, int) {
    if (index < 0 || index >= s.dploglist.length())
        return;
    // The row is a copy; without the replace below, the flipped mark would be lost.
    Record row = s.dploglist.at(index);
    row.set(lf::checked, !row.value(lf::checked).toBool());
    s.dploglist.replace(index, row);
}

void mouseUpHandlerLDDeleteAll(AppState& s) {
    deletelogdeleteASK(s, QStringLiteral("ALL"));
}

void mouseUpHandlerLDDeleteSelected(AppState& s) {
    deletelogdeleteASK(s, kSelected);
}

void mouseUpHandlerLDCancel(AppState& s) {
    closelogdelete(s);
}

void deletelogdeleteASK(AppState& s, const QString& kind) {
    if (!s.netconnected) {
        showmsg(s, fixedtext::chatDeleteOffline);
        return;
    }
    const QString peer = s.logsdeleteTab != nullptr ? s.logsdeleteTab->dcname->text() : QString();
    // The message box carries only the name of an action, so the kind and the peer are kept in the
    // state until the user answers.
    s.deletetype = kind;
    s.delmsguser = peer;
    s.rwuser = peer;
    MessageMarkup box;
    box.hasMarkup = true;
    box.title = s.delimhistorytitle;
    box.button = s.cancel;
    // Built from parts: the peer's name is text, never markup.
    if (kind == kSelected) {
        box.text = fixedtext::deleteSelectedAsk + fixedtext::deleteSelectedWhat +
                   fixedtext::deleteSelectedAlso + peer + fixedtext::deleteAskEnd;
        box.icall = QStringLiteral("deleteimselected");
    } else {
        box.text = fixedtext::deleteAllAsk + peer + fixedtext::deleteAllAlso + peer +
                   fixedtext::deleteAskEnd;
        box.icall = QStringLiteral("deleteim");
    }
    showmsg(s, box);
}

void deleteim(AppState& s, const QString& kind) {
    const QString peer = s.rwuser;
    // With "auto" rwuser comes from a peer's request, so it must be an approved contact, and
    // nothing is posted back to that peer.
    const bool fromPeer = kind == QLatin1String("auto");
    // A peer's request names whose conversation goes; only a contact's.
    if (fromPeer && !isapproveduser(s, peer))
        return;
    const QString path = conversationLogPath(s, peer);
    if (path.isNull())
        return;
    // The log goes before the server is asked. A failed request brings up a toast but does not
    // bring the log back.
    s.platform.files->remove(Root::AppStorage, path);
    if (!fromPeer)
        postDeletion(s, QStringLiteral("delim.php"), peer, QString(), deletedim);
    rebuildShownChats(s);
    // The rows of an open delete screen would show lines that no longer exist.
    if (ui::isShown(s.logsdeleteTab))
        closelogdelete(s);
}

void deleteimconfirmed(AppState& s) {
    // deleteim works on rwuser, so the peer noted when the question was asked is put back first.
    if (!s.delmsguser.isEmpty())
        s.rwuser = s.delmsguser;
    deleteim(s);
}

void deleteimselected(AppState& s) {
    deleteimselected(s, QStringLiteral("logs"), QString());
}

void deleteimselected(AppState& s, const QString& from, const QString& dmsg) {
    // This holds for the "im" route too: its caller must have set deletetype and delmsguser
    // beforehand.
    if (s.deletetype != kSelected)
        return;
    const QString peer = s.delmsguser;
    const QString path = conversationLogPath(s, peer);
    if (path.isNull())
        return;
    LogLines log;
    // Without a log here the peer's copy is all there is: only the chosen lines go there.
    const bool existed = readLogLines(s, path, log);
    QStringList items;
    bool empty = false;
    if (from == QLatin1String("im")) {
        // decryptLogLine cuts its lines at the first zero character, so a line still holding one
        // would not match.
        const QString line = withoutLeadingBreak(dmsg).remove(QChar(u'\0'));
        if (!line.isEmpty()) {
            // The result is ignored on purpose: the peer is asked to delete the line even if it is
            // already gone here.
            log.removeFirst(line);
            items.append(line);
        }
        // What is left of nothing but blanks and marks is no conversation.
        empty = existed && !items.isEmpty() &&
                std::all_of(log.plain.cbegin(), log.plain.cend(), [](const QString& p) {
                    // An undeciphered line counts as content and keeps the log. With no lines left
                    // at all the test holds as well.
                    return !p.isNull() && validcharsonly(p).isEmpty();
                });
    } else {
        for (const Record& row : s.dploglist.rows()) {
            if (!row.value(lf::checked).toBool())
                continue;
            const QString line = withoutLeadingBreak(unescape(row.str(lf::EMsg)));
            // The log was read afresh, and lines are matched by text and not by row number, so
            // messages that came in since the screen was filled stay. Two checked rows with equal
            // text take out two lines.
            log.removeFirst(line);
            items.append(line);
        }
        empty = existed && !items.isEmpty() && log.enc.isEmpty();
    }
    // Deleting the last content becomes the deletion of the whole conversation: deleteim takes the
    // peer from rwuser and posts to delim.php, and the return keeps the list of lines from being
    // posted as well.
    if (empty) {
        s.platform.files->remove(Root::AppStorage, path);
        closelogdelete(s);
        s.rwuser = peer;
        deleteim(s, QStringLiteral("user"));
        return;
    }
    if (existed)
        writeLogLines(s, path, log);
    // With nothing checked no request goes out, and deletedimsg does not run.
    if (!items.isEmpty())
        postDeletion(s, QStringLiteral("delimmsg.php"), peer, deleteList(items), deletedimsg);
}

QString deletemsgentry(const QString& log, const QString& line) {
    const QString wanted = withoutLeadingBreak(line);
    if (wanted.isEmpty())
        return log;
    // Only a whole line counts. In "a\nbc\nd" the text "b" is found at 2 but followed by "c", so
    // it is passed over; "bc" spans 2 to 4 and leaves "a\nd". A first line takes the break after
    // it along, any other the break before it.
    for (qsizetype p = log.indexOf(wanted); p >= 0; p = log.indexOf(wanted, p + 1)) {
        const qsizetype end = p + wanted.size();
        const bool startsLine = p == 0 || log.at(p - 1) == u'\n';
        const bool endsLine = end == log.size() || log.at(end) == u'\n';
        if (!startsLine || !endsLine)
            continue;
        if (p == 0)
            return log.mid(end < log.size() ? end + 1 : end);
        return log.left(p - 1) + log.mid(end);
    }
    return log;
}

void processdelimmsg(AppState& s, const QString& list) {
    const QString open = QStringLiteral("<msg>");
    const QString close = QStringLiteral("</msg>");
    // Working on a copy lets the loop overwrite s.delimmsg even if list refers to it.
    QString rest = list;
    for (;;) {
        const qsizetype from = rest.indexOf(open);
        const qsizetype to = from < 0 ? -1 : rest.indexOf(close, from + open.size());
        // An entry without its closing tag ends the work; the entries before it have been handled.
        if (to < 0)
            break;
        const QString body = rest.mid(from + open.size(), to - from - open.size());
        rest = rest.mid(to + close.size());
        s.delimmsg = rest;
        // The first "::" parts sender and line, so the line may hold more of them: "ab::hi" has it
        // at 2 and gives "ab" and "hi". An entry with an empty sender is skipped.
        const qsizetype sep = body.indexOf(QStringLiteral("::"));
        if (sep > 0)
            deleteimentryIncoming(s, body.left(sep), body.mid(sep + 2));
    }
    s.delimmsg = QStringLiteral("");
    rebuildShownChats(s);
}

namespace {

// A plain log line taken apart: the writer's name, the date and the text. The name ends the
// header's part before "(at " less its blank and colon ("me: (at ..." or "me (at ..."); the text
// follows the first ") " after it.
struct LineParts {
    QString name;
    QString date;
    QString text;
    // Stays false for a null line, a missing header or an empty name; the other fields count only
    // when it is true.
    bool ok = false;
};

LineParts lineParts(const QString& line) {
    LineParts out;
    if (line.isNull())
        return out;
    // In "me: (at 9:05) hi" at is 4 and close is 12: the name "me: " loses its blank and then its
    // colon, the date is the 4 characters from 8, and the text starts at 14. Searching for the end
    // from at keeps a ") " in the name from being taken for it.
    const qsizetype at = line.indexOf(QStringLiteral("(at "));
    const qsizetype close = at < 0 ? -1 : line.indexOf(QStringLiteral(") "), at);
    if (close < 0)
        return out;
    QString name = line.left(at);
    if (name.endsWith(u' '))
        name.chop(1);
    if (name.endsWith(u':'))
        name.chop(1);
    out.name = name;
    out.date = line.mid(at + 4, close - at - 4);
    out.text = line.mid(close + 2);
    out.ok = !name.isEmpty();
    return out;
}

} // namespace

void deleteimentryIncoming(AppState& s, const QString& sender, const QString& item) {
    // Only a contact's request, and only for a line of its conversation with the user: one
    // the contact wrote or one the user wrote to it.
    if (!safePeerName(sender) || !isapproveduser(s, sender))
        return;
    const QString path = conversationLogPath(s, sender);
    LogLines log;
    if (path.isNull() || !readLogLines(s, path, log))
        return;
    QString line = unescape(item);
    // Log lines were cut at their first zero character when deciphered, so the request is cut the
    // same way before comparing.
    const qsizetype nul = line.indexOf(QChar(u'\0'));
    if (nul >= 0)
        line.truncate(nul);
    const LineParts wanted = lineParts(line);
    if (!wanted.ok || (wanted.name != sender && wanted.name != s.user))
        return;
    // The same writer and text; the date picks among equal lines, the oldest goes otherwise
    // (the two phones may have dated the line apart).
    qsizetype first = -1;
    qsizetype dated = -1;
    // With equal lines dated 9:05 and 9:07, a request dated 9:07 takes the second and one dated
    // 9:08 the first. Undeciphered lines have no parts and are never chosen.
    for (qsizetype i = 0; i < log.plain.size() && dated < 0; ++i) {
        const LineParts have = lineParts(log.plain[i]);
        if (!have.ok || have.name != wanted.name || have.text != wanted.text)
            continue;
        if (first < 0)
            first = i;
        if (have.date == wanted.date)
            dated = i;
    }
    const qsizetype chosen = dated >= 0 ? dated : first;
    if (chosen < 0)
        return;
    log.enc.removeAt(chosen);
    log.plain.removeAt(chosen);
    // Taking out the last line removes the file. The shown chats are not rebuilt here, as
    // processdelimmsg does that once after its whole list.
    writeLogLines(s, path, log);
}

// Nothing is left to do on success, since deleteim updated the log and the screens before the
// answer came.
void deletedim(AppState&) {}

void deletedimerror(AppState& s, const QString& peer) {
    // Reports only that the peer's side was not reached; what was deleted here stays deleted.
    displaytoast(s, QString(fixedtext::deleteNotReached).arg(peer), QStringLiteral("M"));
}

void deletedimsg(AppState& s) {
    // The delete screen closes on the server's answer, not when the request is sent.
    closelogdelete(s);
    rebuildShownChats(s);
}

} // namespace ozlet
