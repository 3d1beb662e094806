/*
 * Sends chat texts and keeps the ones that could not go out. sendim picks the road: a datagram
 * straight to the peer, a request to the server, or the queue while offline; a text whose request
 * fails also falls back to the queue. The queue lives in imDMsg with an enciphered copy on disk,
 * and ensureQueueRead merges the two before the first change. delaysendim later empties it through
 * delaysendnext, one answered request at a time. A ticket ties a request or queue entry to its
 * bubble, so that a late answer marks the right one.
 */
#include "messaging/chat_send.h"

#include <QRandomGenerator>

#include "contacts/contact_store.h"
#include "link/cipher.h"
#include "link/escape.h"
#include "link/peer_channel.h"
#include "link/url_table.h"
#include "media/upload.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_log.h"
#include "messaging/chat_receive.h"
#include "messaging/chat_screen.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/media_popup_panel.h"
#include "screens/sharing_select_panel.h"
#include "screens/smiley_panel.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

using Root = FileStore::Root;

// A queue record is <msg>peer||text</msg>, with peer and text enciphered separately; the first ||
// inside a record divides them.
const QString kOpen = QStringLiteral("<msg>");
const QString kClose = QStringLiteral("</msg>");
const QString kSeparator = QStringLiteral("||");

// A version text as a number; -1 (below every gate) when it is not one.
int versionNumber(const QString& version) {
    bool ok = false;
    const int v = version.toInt(&ok);
    return ok ? v : -1;
}

QString cutAtZero(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// Undoes encrypt(escape(...)) in reverse order. The text is cut at a zero character twice: once so
// that nothing behind the end of the deciphered text is unescaped, and again because unescaping
// can itself produce a zero.
QString decipherEntryPart(const QString& part, const QString& key) {
    return cutAtZero(unescape(cutAtZero(decrypt(part, key, QStringLiteral("R")))));
}

void showQueued(AppState& s) {
    displaytoast(s, QStringLiteral("message queued"), QStringLiteral("VS"));
}

// The queue file of the user is read once per login, ahead of the first change: its texts
// come first, the ones queued before it was read after them.
void ensureQueueRead(AppState& s) {
    if (s.delayread)
        return;
    // Set ahead of the work, so a missing path or file also counts as read and the merge cannot
    // run twice, which would double the file's entries.
    s.delayread = true;
    const QString path = delayQueuePath(s);
    if (path.isEmpty())
        return;
    const QByteArray data = s.platform.files->read(Root::AppStorage, path);
    if (data.isNull())
        return;
    QList<QueuedChatMessage> merged = readQueuedChatMessages(data, s.mkey);
    // The file is written again only when entries from memory joined it; otherwise it already
    // holds this very list.
    const bool hadNew = !s.imDMsg.isEmpty();
    for (const QueuedChatMessage& entry : s.imDMsg) {
        if (merged.size() >= kDelayQueueLimit) {
            // No room left behind the file's texts: this one will never go out.
            markChatSend(s, entry.ticket, ChatBubble::SendMark::NotSent);
            continue;
        }
        merged.append(entry);
    }
    s.imDMsg = merged;
    s.delaymsgcount = qint32(s.imDMsg.size());
    if (hadNew)
        savedelaymsg(s);
}

// The peer's datagram type and payload for the text, by the peer's version.
QPair<qint32, QString> chatDatagram(const AppState& s, const QString& peer, const QString& text,
                                    int v) {
    // Picks the form by version: 4915 gets the plain text, 4917 enciphered text without escaping,
    // 5039 escaped and enciphered text, and from 5040 on the key is built per message. Versions
    // 5040 to 5043 still get form B, later ones R.
    if (v < 4916)
        return {peertype::ChatFirst, text};
    if (v < 4918)
        return {peertype::ChatFirst, encrypt(text, s.streamout, QStringLiteral("B"))};
    if (v < 5040)
        return {peertype::ChatFirst, encrypt(escape(text), s.streamout, QStringLiteral("B"))};
    // The upper bound is exclusive, so the type is 11, 12, 13 or 14. It is also the start of the
    // key, so the datagram has to go out with this same number or the key on the other side would
    // not match.
    const qint32 type = qint32(QRandomGenerator::global()->bounded(11, 15));
    const QString key = QString::number(type) + s.mtkey + getuserkey(s, peer);
    const QString form = v < 5044 ? QStringLiteral("B") : QStringLiteral("R");
    return {type, encrypt(escape(text), key, form)};
}

void chatSendAnswered(AppState& s, const QString& peer, quint32 ticket) {
    // The mark goes by ticket, whichever chat is open by now; the follow-up call is made only if
    // this peer's chat still shows.
    markChatSend(s, ticket, ChatBubble::SendMark::Sent);
    if (ui::isShown(s.IMTab) && s.wuser == peer)
        getimUR(s, peer);
}

void chatSendFailed(AppState& s, TransportError failure, const QString& peer, const QString& text,
                    quint32 ticket) {
    // Any failed request counts as being offline, so the next texts go straight to the queue.
    // Media references are never queued and only get an error message.
    s.netconnected = false;
    if (!isChatMediaTag(text)) {
        // Queued, its bubble stays pending; refused by a full queue, it is not sent.
        if (imdelaymsg(s, peer, text, ticket))
            showQueued(s);
        else
            markChatSend(s, ticket, ChatBubble::SendMark::NotSent);
        return;
    }
    if (failure == TransportError::Stream)
        showmsg(s, s.errorloginnetwork);
    else
        showmsg(s, QStringLiteral("Error Sending - Please try again."));
}

// The bubble, the log line and the composer after a text went out or into the queue.
void showSent(AppState& s, const QString& text) {
    addimmsg(s, text, QStringLiteral("O"), getDate(s, s.platform.clock->now()));
    // Callers must have their own copy of the text by now, since the field is emptied here; sendim
    // passes a local one.
    s.IMTab->IMmsg->clear();
    ui::show(ui::controlNamed(s.IMTab, QStringLiteral("picture")));
    ui::hide(ui::controlNamed(s.IMTab, QStringLiteral("smiley")));
    ui::hide(s.smileyTab);
    ui::hide(s.mediaPopupTab);
}

// The own text bubble just drawn waits for that send.
void showPending(AppState& s, quint32 ticket) {
    // Takes the last bubble, so it has to run right after showSent, before another one is added.
    // The direction check keeps a peer's bubble from being marked.
    ChatBubble* b = s.imBox.isEmpty() ? nullptr : s.imBox.last().data();
    if (b == nullptr || b->direction != QLatin1String("O"))
        return;
    b->sendMark = ChatBubble::SendMark::Pending;
    b->sendTicket = ticket;
    b->update();
}

void closeSharing(AppState& s) {
    ui::hide(s.sharingSelectTab);
}

// The upload settings of a chat upload; offline, the message that media needs the network.
bool readyForChatUpload(AppState& s) {
    if (!s.netconnected) {
        showmsg(s, QStringLiteral("You must be connected to the network to send media. You can "
                                  "send texts while being offline. Connect to the network to "
                                  "send media."));
        return false;
    }
    ui::hide(s.sharingSelectTab);
    ui::hide(s.mediaPopupTab);
    ui::hide(s.smileyTab);
    // The upload settings have to be in place before getfiletosend or takemediatosend runs, which
    // is why both callers go through this check first.
    s.maxsendfilesize = 30000000;
    s.sendfiletype = QStringLiteral("IM");
    s.imfilesendname.clear();
    return true;
}

} // namespace

// Looks for a closing tag anywhere in the text, so a typed text that contains one is treated as
// media as well: it gets no trailing space and is not queued.
bool isChatMediaTag(const QString& text) {
    return text.contains(QLatin1String("</vid>")) || text.contains(QLatin1String("</pic>")) ||
           text.contains(QLatin1String("</aud>"));
}

bool sendsEncipheredText(const QString& version, const QString& text) {
    // Odd and even versions are two series with their own thresholds: 5315 and 7199 qualify, 5316
    // and 7198 do not, 7200 does. An unreadable version gives -1 and fails both.
    const int v = versionNumber(version);
    const bool odd = v % 2 != 0;
    return ((v >= 5315 && odd) || (v >= 7200 && !odd)) && !isChatMediaTag(text);
}

// The mtype value has to agree with the form of msg, so both hang on the same flag. The queue
// stores plain texts and calls this when it sends, so the peer's version at that moment decides.
RequestVars chatSendVars(const AppState& s, const QString& peer, const QString& text) {
    const bool enciphered = sendsEncipheredText(getuserversion(s, peer), text);
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("disp"), QStringLiteral("mobi"));
    vars.set(QStringLiteral("lang"), QStringLiteral("en"));
    vars.set(QStringLiteral("wu"), peer);
    vars.set(QStringLiteral("mtype"),
             enciphered ? QStringLiteral("TEXTCE") : QStringLiteral("TEXTSE"));
    vars.set(QStringLiteral("msg"),
             enciphered ? encrypt(escape(text), getusertkey(s, peer), QStringLiteral("R")) : text);
    return vars;
}

void sendim(AppState& s, bool addmsg) {
    if (s.IMTab == nullptr || s.IMTab->IMmsg == nullptr)
        return;
    resetIMmsgheight(s);
    QString text = s.IMTab->IMmsg->text();
    const bool media = isChatMediaTag(text);
    if (!media) {
        // The added space also serves the empty check: an empty field becomes a single space,
        // which is turned back into an empty text and stops the send below.
        text += QLatin1Char(' ');
        if (text == QLatin1String(" "))
            text.clear();
    }
    const QString peer = s.wuser;
    if (s.user.isEmpty() || peer.isEmpty() || text.isEmpty()) {
        closeSharing(s);
        return;
    }

    if (s.netconnected) {
        s.smcount += 1;
        bool ok = false;
        const int status = getuserstatus(s, peer).toInt(&ok);
        const int v = versionNumber(getuserversion(s, peer));
        // The direct road needs every one of these: a bound socket, version 4900 or later, a
        // numeric status from 1 to 9, and the type P. If one fails, the server takes the text.
        if (datagramSocketBound(s) && v >= 4900 && ok && status >= 1 && status <= 9 &&
            getuserkatype(s, peer) == QLatin1String("P")) {
            const auto [type, payload] = chatDatagram(s, peer, text, v);
            // The sender's name goes in front in the clear, divided from the payload by a bar. No
            // answer is awaited on this road, so the bubble gets no ticket and is not marked as
            // pending.
            sendMessage(s, type, s.user + QLatin1Char('|') + payload, getuserip(s, peer),
                        getuserport(s, peer));
            if (addmsg)
                showSent(s, text);
        } else {
            s.delayuser = peer;
            s.delaymsg = text;
            // The bubble waits for the server's answer before it shows the ticks.
            const quint32 ticket = ++s.chatsendseq;
            if (addmsg) {
                showSent(s, text);
                showPending(s, ticket);
            }
            // Peer, text and ticket are captured by value: the user may open another chat or type
            // something new before the answer comes.
            sendFresh(
                s.platform.network, s.imurl + QStringLiteral("sendim.php"), Method::Post,
                chatSendVars(s, peer, text),
                [&s, peer, ticket](const QString&) { chatSendAnswered(s, peer, ticket); },
                [&s, peer, text, ticket](TransportError failure) {
                    chatSendFailed(s, failure, peer, text, ticket);
                },
                securePort(s, &LinkState::imurl));
        }
    } else if (!media) {
        // Drawn before queueing so that the queue entry and the bubble carry the same number;
        // delaysendnext later marks the bubble through it.
        const quint32 ticket = ++s.chatsendseq;
        if (!imdelaymsg(s, peer, text, ticket)) {
            closeSharing(s);
            return; // the limit message alone; the text stays in the composer
        }
        showQueued(s);
        if (addmsg) {
            s.IMTab->IMmsg->clearFocus();
            showSent(s, text);
            showPending(s, ticket);
        }
    } else {
        showmsg(s, QStringLiteral("Error Sending - Not connected to network - Please try again."));
    }
    closeSharing(s);
}

void sendimmsgSuccess(AppState& s, const QString& answer) {
    // The answer's content is not looked at; a message appears only while the group post screen
    // shows.
    Q_UNUSED(answer);
    if (ui::isShown(s.groupPostTab))
        showmsg(s, QStringLiteral("Post sent to group members."), QStringLiteral("0"),
                QStringLiteral("Post Sent"));
}

void sendimmsgError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.netconnected = false;
}

void sendimfile(AppState& s) {
    if (readyForChatUpload(s))
        getfiletosend(s);
}

void takeimmedia(AppState& s, const QString& kind) {
    if (readyForChatUpload(s))
        takemediatosend(s, kind);
}

QString delayQueuePath(const AppState& s) {
    // Without a log folder the path is empty, which the callers take as having no file to read or
    // write. For a user u1 the file is u1delay.log in that folder.
    const QString folder = conversationLogFolder(s);
    if (folder.isNull())
        return QString();
    return folder + s.user + QStringLiteral("delay.log");
}

// Tickets are not written, so an entry read back from the file no longer knows its bubble.
QByteArray writeQueuedChatMessages(const QList<QueuedChatMessage>& entries, const QString& key) {
    QString out;
    for (const QueuedChatMessage& entry : entries)
        out += kOpen + encrypt(escape(entry.peer), key, QStringLiteral("R")) + kSeparator +
               encrypt(escape(entry.text), key, QStringLiteral("R")) + kClose;
    return out.toUtf8();
}

QList<QueuedChatMessage> readQueuedChatMessages(const QByteArray& data, const QString& key) {
    const QString rest = QString::fromUtf8(data);
    QList<QueuedChatMessage> entries;
    qsizetype at = 0;
    while (entries.size() < kDelayQueueLimit) {
        const qsizetype open = rest.indexOf(kOpen, at);
        if (open < 0)
            break;
        const qsizetype from = open + kOpen.size();
        const qsizetype close = rest.indexOf(kClose, from);
        // A record without its closing tag ends the reading; the entries before it are kept.
        if (close < 0)
            break;
        // Moved on before the record is examined, so that skipping a bad one cannot find it again
        // and loop forever.
        at = close + kClose.size();
        const QString record = rest.mid(from, close - from);
        const qsizetype sep = record.indexOf(kSeparator);
        if (sep < 0)
            continue;
        QueuedChatMessage entry{decipherEntryPart(record.left(sep), key),
                                decipherEntryPart(record.mid(sep + kSeparator.size()), key)};
        // A record that does not decipher is left out rather than sent to nobody.
        if (entry.peer.isEmpty() || entry.text.isEmpty())
            continue;
        entries.append(entry);
    }
    return entries;
}

bool imdelaymsg(AppState& s, const QString& peer, const QString& text, quint32 ticket) {
    // Comes before the limit check so that the count includes the file's entries, and before the
    // save, which would otherwise overwrite them.
    ensureQueueRead(s);
    if (s.delaymsgcount >= kDelayQueueLimit) {
        showmsg(s,
                QStringLiteral("Message queue limit exceeded - you can have up to 60 messages "
                               "queued. Connect to network."),
                QStringLiteral("0"), QStringLiteral("Message Queue Limit"));
        return false;
    }
    s.imDMsg.append(QueuedChatMessage{peer, text, ticket});
    s.delaymsgcount = qint32(s.imDMsg.size());
    savedelaymsg(s);
    return true;
}

bool savedelaymsg(AppState& s) {
    const QString path = delayQueuePath(s);
    if (path.isEmpty())
        return false;
    FileStore& files = *s.platform.files;
    // An empty queue removes the file instead of leaving an empty one. Otherwise the whole list is
    // written anew each time.
    if (s.imDMsg.isEmpty()) {
        files.remove(Root::AppStorage, path);
        return true;
    }
    return files.write(Root::AppStorage, path, writeQueuedChatMessages(s.imDMsg, s.mkey));
}

void readdelaymsg(AppState& s) {
    ensureQueueRead(s);
}

void cleardelaymsg(AppState& s) {
    s.delaymsgcount = 0;
    s.imDMsg.clear();
    const QString path = delayQueuePath(s);
    if (!path.isEmpty())
        s.platform.files->remove(Root::AppStorage, path);
}

void delaysendim(AppState& s) {
    ensureQueueRead(s);
    // A running timer means that a flush is already under way; a second one would send the same
    // first entry twice.
    if (!s.netconnected || s.imDMsg.isEmpty() || s.delaysendTimer != 0)
        return;
    s.delaysendingim = 0;
    s.delaywaiting = false;
    // Numbers the flush. Answers carry the number they started with, so one that belongs to an
    // ended flush is recognised and ignored.
    s.delayflush += 1;
    // One tick a second at most starts one request: ticks that fall into an open request return at
    // once, so three queued texts need at least three ticks, and a further one to close the flush.
    s.delaysendTimer = s.platform.timers->startRepeating(1000, [&s] { delaysendnext(s); });
}

void delaysendnext(AppState& s) {
    // One request at a time: an entry leaves the queue only once the server has it.
    if (s.delaywaiting)
        return;
    // The tick after the last entry ends the flush: the timer id goes back to 0, which allows the
    // next delaysendim to start.
    if (s.imDMsg.isEmpty()) {
        if (s.delaysendTimer != 0)
            s.platform.timers->stop(s.delaysendTimer);
        s.delaysendTimer = 0;
        s.delaysendingim = 0;
        cleardelaymsg(s);
        return;
    }
    s.delaysendingim += 1;
    s.delaywaiting = true;
    // A copy, because the queue can change while the request is open.
    const QueuedChatMessage entry = s.imDMsg.first();
    const quint32 flush = s.delayflush;
    sendFresh(
        s.platform.network, s.imurl + QStringLiteral("sendim.php"), Method::Post,
        chatSendVars(s, entry.peer, entry.text),
        [&s, flush, entry](const QString&) {
            if (flush != s.delayflush)
                return;
            s.delaywaiting = false;
            // The queue may have been cleared in the meantime, so the head is removed only if it
            // is still the entry that was sent.
            if (!s.imDMsg.isEmpty() && s.imDMsg.first() == entry) {
                markChatSend(s, s.imDMsg.first().ticket, ChatBubble::SendMark::Sent);
                s.imDMsg.removeFirst();
            }
            s.delaymsgcount = qint32(s.imDMsg.size());
            // Saved after each delivery, so that a restart in the middle of a flush does not send
            // the delivered texts again.
            savedelaymsg(s);
        },
        [&s, flush](TransportError) {
            if (flush != s.delayflush)
                return;
            // The rest waits for the next flush.
            if (s.delaysendTimer != 0)
                s.platform.timers->stop(s.delaysendTimer);
            s.delaysendTimer = 0;
            s.delaysendingim = 0;
            s.delaywaiting = false;
            // Ends this flush for its answers as well. If flush 3 fails the number becomes 4, and
            // anything still arriving for 3 is dropped. The failed entry stays at the head of the
            // queue.
            s.delayflush += 1;
            s.netconnected = false;
        },
        securePort(s, &LinkState::imurl));
}

} // namespace ozlet
