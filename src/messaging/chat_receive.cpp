/*
 * Brings incoming chat texts to the open chat, the picture queue or a party's log. Texts arrive as
 * datagrams through incomingIMContent, or as server XML fetched by the getim poll and by getimBG.
 * Both ways decipher first, then split off media references, then ask isOpenChat whether to draw
 * the text or keep it unread and light the party's head. startim sets the poll and the delayed
 * history going for a chat. Since the chat can change while a request is out, the peer asked about
 * is remembered with the request.
 */
#include "messaging/chat_receive.h"

#include <QXmlStreamReader>

#include "calls/call_devices.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "contacts/unread_heads.h"
#include "link/cipher.h"
#include "link/escape.h"
#include "link/url_table.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_log.h"
#include "messaging/chat_receive_parts.h"
#include "messaging/chat_screen.h"
#include "messaging/recents.h"
#include "screens/callhistory_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/im_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

const QString kPollScript = QStringLiteral("getimS.php");

// A version that is no number becomes 0 and so counts as the oldest in the comparisons below.
int versionNumber(const QString& version) {
    bool ok = false;
    const int v = version.toInt(&ok);
    return ok ? v : 0;
}

QString cutAtZero(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

bool isHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// What escape can have made, then only the cipher's zero fill: anything else means the
// wrong form or key.
bool isEscapedText(const QString& text) {
    // The characters that escape leaves as they are, besides ASCII letters and digits.
    static const QString kept = QStringLiteral("@*_+-./");
    qsizetype end = text.indexOf(QChar(0));
    if (end < 0)
        end = text.size();
    // Nothing before the fill counts as a failure too, so an empty text never passes.
    if (end == 0)
        return false;
    for (qsizetype i = end; i < text.size(); ++i) {
        if (text.at(i) != QChar(0))
            return false;
    }
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == u'%') {
            // escape writes "%XX", or "%uXXXX" for wider characters. In "%u20AC" the digits start
            // at index 2 and end at 5; "%4" needs three characters, has two, and fails.
            const bool wide = i + 1 < end && text.at(i + 1) == u'u';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype from = i + (wide ? 2 : 1);
            if (from + digits > end)
                return false;
            for (qsizetype k = from; k < from + digits; ++k) {
                if (!isHex(text.at(k)))
                    return false;
            }
            // Stops on the last digit, as the loop adds one more: after "%41b" has been read up to
            // index 2, the next character looked at is "b".
            i = from + digits - 1;
        } else if (c.unicode() > 127 || !(c.isLetterOrNumber() || kept.contains(c))) {
            return false;
        }
    }
    return true;
}

QString nowShort(const AppState& s) {
    return getDate(s, s.platform.clock->now());
}

// Fills in the fields that the poll and the background fetch share and returns the address;
// getimBG then adds its type.
QString postFields(const AppState& s, RequestVars& vars, const QString& peer) {
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("user"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("disp"), QStringLiteral("mobi"));
    vars.set(QStringLiteral("lang"), QStringLiteral("en"));
    vars.set(QStringLiteral("wu"), peer);
    return s.imurl + kPollScript;
}

// Where a party's lines go that its chat is not open for: the party must be a contact whose
// name can name a log.
bool mayKeepFor(const AppState& s, const QString& party) {
    return isapproveduser(s, party) && safePeerName(party);
}

// Unread lines gathered per party, in the order the parties first came.
struct UnreadLines {
    QList<QPair<QString, QStringList>> byParty;
    void add(const QString& party, const QString& line) {
        // A plain search keeps the parties in order of arrival, which a map sorted by key would
        // lose.
        for (auto& entry : byParty) {
            if (entry.first == party) {
                entry.second.append(line);
                return;
            }
        }
        byParty.append({party, {line}});
    }
};

// Each party's lines are appended once, after the lines its log holds.
void keepUnread(AppState& s, const UnreadLines& lines) {
    for (const auto& [party, plain] : lines.byParty) {
        QStringList enc;
        // Every line is marked and encrypted by itself before joining, so each can be read alone
        // from the log.
        for (const QString& line : plain)
            enc.append(QString::fromLatin1(kUnreadMark) + encryptLogLine(s, line));
        appendLogLine(s, party, enc.join(QLatin1Char('\n')));
    }
}

// One head for each party that something waits for, in the order they came.
void lightHeads(AppState& s, QStringList parties, const UnreadLines& unread) {
    // A queued picture leaves no unread line, so its party is already in the list handed in; the
    // parties with lines are added. A party can be in both, and without removing duplicates its
    // head would be asked for twice.
    for (const auto& entry : unread.byParty)
        parties.append(entry.first);
    parties.removeDuplicates();
    for (const QString& party : parties)
        adduhead(s, party);
}

// One server element into the open chat, the picture queue or the party's unread lines.
// False when the element was dropped.
bool placeServerElement(AppState& s, const ChatServerElement& e, const QString& polled,
                        UnreadLines& unread, QStringList& headsOnly) {
    // An element without a party belongs to the peer the request was made for.
    const QString party = e.party.isEmpty() ? polled : e.party;
    const QString text = chatServerText(s, e);
    // Empty also means that an enciphered text did not come out readable, so it is dropped before
    // anything is drawn or logged.
    if (text.isEmpty() || party.isEmpty())
        return false;
    const bool open = isOpenChat(s, party);
    if (!open && !mayKeepFor(s, party))
        return false;
    // Only elements marked MEDIA are searched for a reference; tags in any other element stay
    // text.
    const auto media = e.mtype == QLatin1String("MEDIA") ? chatMediaRef(text) : std::nullopt;
    const QString address = media ? chatMediaAddress(s, media->address, party) : QString();
    // A null address means that the reference was refused. The element then goes on below as an
    // ordinary text line.
    if (media && !address.isNull()) {
        if (media->kind == QLatin1String("pic")) {
            // The queue gets the bare address, not the one with the sign-in fields added.
            queueChatPicture(s, party + QLatin1Char(':') + text.left(media->open) +
                                    QStringLiteral("<pic>") + charsonlynospaces(media->address) +
                                    QStringLiteral("</pic>"));
            // No unread line is written for a picture, so the party is noted here or its head
            // would stay dark.
            if (!open && !headsOnly.contains(party))
                headsOnly.append(party);
            return true;
        }
        const QString tagged = text.left(media->open) + media->tagged(address);
        if (open)
            addimmsg(s, tagged, QStringLiteral("I"), nowShort(s), media->bubbleKind(), false);
        else
            unread.add(party, party + e.mdate + tagged);
        return true;
    }
    // Nothing is put between the three parts, so any punctuation around the date has to come with
    // mdate.
    const QString line = party + e.mdate + text;
    if (open)
        addimmsg(s, line, QStringLiteral("I"), QString(), QStringLiteral("TEXT"), true);
    else
        unread.add(party, line);
    return true;
}

void backgroundAnswered(AppState& s, const QString& peer, const QString& answer) {
    UnreadLines unread;
    QStringList heads;
    // The fetch was for something waiting from the peer, even when the answer is empty.
    if (!peer.isEmpty() && !isOpenChat(s, peer))
        heads.append(peer);
    // An empty answer skips only the reading; the steps below still run, so the peer's head is
    // lit.
    if (!answer.isEmpty()) {
        for (const ChatServerElement& e : readChatServerMessage(answer))
            placeServerElement(s, e, peer, unread, heads);
    }
    keepUnread(s, unread);
    lightHeads(s, heads, unread);
    if (s.impicnum > 0)
        loadimpicIN(s);
    // Refreshed last, when the new lines are already in the logs.
    if (ui::isShown(s.callhistoryTab))
        getimfilelist(s);
}

// A fetch for a peer whose fetch is out runs once more when that one ends.
void backgroundEnded(AppState& s, const QString& peer) {
    // Has to come before the repeat: with the peer still in imbgout, getimBG would only note
    // another repeat and send nothing.
    s.imbgout.remove(peer);
    // The set holds a peer once, so several calls during one fetch lead to a single further fetch.
    if (s.imbgagain.remove(peer))
        getimBG(s, peer);
}

// The waiting event that the activity button stands for: a text from the sender.
void raiseChatEvent(AppState& s, const QString& sender) {
    // The event is recorded even when there is no button to show it on. The handlers are kept as
    // names, not as function pointers.
    s.butactid = sender;
    s.butactfuncp = QStringLiteral("im");
    s.butactfunc = QStringLiteral("butactim");
    if (s.ButActivity != nullptr) {
        s.ButActivity->setCaption(s.butactIM);
        ui::show(s.ButActivity);
        ui::raise(s.ButActivity);
    }
}

// A datagram text for the open chat of its sender; opened says that the text opened it.
void placeInOpenChat(AppState& s, const QString& sender, const QString& text, const QString& date,
                     bool opened) {
    // A reference whose address is refused falls through and is shown as the text it came as.
    if (const auto media = chatMediaRef(text)) {
        const QString address = chatMediaAddress(s, media->address, sender);
        if (!address.isNull()) {
            if (media->kind == QLatin1String("pic")) {
                queueChatPicture(s, sender + QStringLiteral(": (at ") + date +
                                        QStringLiteral(") ") + charsonlynospaces(text));
                loadimpicIN(s);
            } else {
                addimmsg(s, media->tagged(address), QStringLiteral("I"), date, media->bubbleKind(),
                         false);
            }
            return;
        }
    }
    const QString line = sender + QStringLiteral(": (at ") + date + QStringLiteral(") ") + text;
    // With the chat already up, no history load is about to bring the line, so it is drawn
    // directly.
    if (!opened) {
        addimmsg(s, line, QStringLiteral("I"), QString(), QStringLiteral("TEXT"), true);
        return;
    }
    // The history, one second on, draws it after the older lines.
    if (appendLogLine(s, sender, encryptLogLine(s, line)))
        updaterecentcontact(s, sender, line.mid(line.indexOf(QLatin1Char(')')) + 1),
                            QStringLiteral("TEXT"));
    else
        addimmsg(s, line, QStringLiteral("I"), QString(), QStringLiteral("TEXT"), false);
}

// A datagram text while another chat or a call is up: logged unread, the head lit.
void placeUnread(AppState& s, const QString& sender, const QString& text, const QString& date) {
    // Set for every text that arrives here, whether it ends in the log or in the picture queue.
    raiseChatEvent(s, sender);
    const auto media = chatMediaRef(text);
    const QString address = media ? chatMediaAddress(s, media->address, sender) : QString();
    if (media && !address.isNull() && media->kind == QLatin1String("pic")) {
        queueChatPicture(s, sender + QStringLiteral(": (at ") + date + QStringLiteral(") ") +
                                charsonlynospaces(text));
    } else {
        // Only an accepted reference is rewritten with its full address; a refused one is logged
        // as typed.
        const QString shown =
            media && !address.isNull() ? text.left(media->open) + media->tagged(address) : text;
        const QString line = sender + QStringLiteral(" (at ") + date + QStringLiteral(") ") + shown;
        // The name picks the log, so a sender whose name cannot serve gets no line, but the head
        // below is still lit.
        if (safePeerName(sender))
            appendLogLine(s, sender, QString::fromLatin1(kUnreadMark) + encryptLogLine(s, line));
    }
    adduhead(s, sender);
}

} // namespace

bool isOpenChat(const AppState& s, const QString& peer) {
    // An empty peer never matches, not even while wuser is empty too.
    return ui::isShown(s.IMTab) && !peer.isEmpty() && s.wuser == peer;
}

// The sender's version picks the scheme. Below 4916 the payload is plain; 4916 and 4917 use the
// sender's id as key; 4918 to 5039 escape the text as well; from 5040 the key is built from the
// type and two stored keys. An empty result means that no form fitted.
QString decipherChatDatagram(const AppState& s, qint32 type, const QString& sender,
                             const QString& payload) {
    const int v = versionNumber(getuserversion(s, sender));
    if (v < 4916)
        return payload;
    if (v < 4918)
        return decrypt(payload, getuserid(s, sender), QStringLiteral("B"));
    if (v < 5040)
        return unescape(decrypt(payload, getuserid(s, sender), QStringLiteral("B")));
    // The parts are joined with nothing between them: type 3 with "ab" and "cd" gives "3abcd".
    // Another type gives another key, so the type must be the one the datagram came with.
    const QString key = QString::number(type) + getusertkey(s, sender) + s.mkey;
    // An upgraded peer may already use the newer form, a stale record the older one.
    const QStringList forms = v < 5044 ? QStringList{QStringLiteral("B"), QStringLiteral("R")}
                                       : QStringList{QStringLiteral("R"), QStringLiteral("B")};
    for (const QString& form : forms) {
        const QString plain = decrypt(payload, key, form);
        // This test is how a right form is told from a wrong one. The fill is cut before unescape,
        // and again after it because "%00" turns into a zero character too.
        if (isEscapedText(plain))
            return cutAtZero(unescape(cutAtZero(plain)));
    }
    return QString();
}

// The address is checked before the user and password fields are added, so they go only to
// operator addresses. Refusal is a null string, which callers test with isNull. The fields are
// joined with "&", so the address is expected to have its query already.
QString chatMediaAddress(const AppState& s, const QString& address, const QString& sender) {
    const QString clean = charsonlynospaces(address);
    if (!isOperatorMediaUrl(s, clean))
        return QString();
    return clean + QStringLiteral("&u=") + s.user + QStringLiteral("&p=") + s.sepwd +
           QStringLiteral("&wu=") + sender;
}

// Takes the msg elements directly under the root: "<r><msg party="anna" mtype="TEXT">hi</msg></r>"
// gives one element with the text "hi". Anything before the first "<" is skipped. Broken XML ends
// the reading but keeps the elements finished so far.
QList<ChatServerElement> readChatServerMessage(const QString& answer) {
    QList<ChatServerElement> out;
    const qsizetype lt = answer.indexOf(QLatin1Char('<'));
    if (lt < 0)
        return out;
    QXmlStreamReader xml(answer.mid(lt));
    int depth = 0;
    std::optional<ChatServerElement> current;
    QString body;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A document type declaration discards the whole answer, including what was already read,
        // so no entities of its own are ever used.
        if (token == QXmlStreamReader::DTD)
            return {};
        if (xml.hasError())
            break;
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2 && xml.name() == QLatin1String("msg")) {
                const QXmlStreamAttributes a = xml.attributes();
                // The text can come as an attribute or as the element's content. A null msg marks
                // the missing attribute, and the closing tag then puts in the collected content.
                current = ChatServerElement{a.value(QLatin1String("party")).toString(),
                                            a.value(QLatin1String("mtype")).toString(),
                                            a.value(QLatin1String("mdate")).toString(),
                                            a.value(QLatin1String("mid")).toString(),
                                            a.hasAttribute(QLatin1String("msg"))
                                                ? a.value(QLatin1String("msg")).toString()
                                                : QString()};
                body.clear();
            }
        } else if (token == QXmlStreamReader::Characters && current && depth == 2) {
            // Added up because the reader may hand out one text in several pieces. Text inside a
            // nested element is deeper than 2 and left out.
            body += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2 && current) {
                if (current->msg.isNull())
                    current->msg = body;
                out.append(*current);
                current.reset();
            }
            --depth;
        }
    }
    return out;
}

QString chatServerText(const AppState& s, const ChatServerElement& element) {
    QString text = element.msg;
    // The brackets arrive as " &gt " and " &lt ", blanks included and without semicolons: "a &lt b
    // &gt c" becomes "a<b>c". Media tags can only be found after this.
    text.replace(QLatin1String(" &gt "), QLatin1String(">"));
    text.replace(QLatin1String(" &lt "), QLatin1String("<"));
    if (element.mtype != QLatin1String("TEXTCE"))
        return text;
    // An element with its own mid gets a key made from it; one without uses the shared mtkey.
    const QString key = element.mid.isEmpty() ? s.mtkey : emdkey(getkey(element.mid));
    const QString plain = decrypt(text, key, QStringLiteral("R"));
    if (!isEscapedText(plain))
        return QString();
    return cutAtZero(unescape(cutAtZero(plain)));
}

void setupIMAvatar(AppState& s, const QString& file) {
    Q_UNUSED(s);
    Q_UNUSED(file);
}

// A text ends in one of three places: a chat it opened itself, the sender's chat that was already
// open, or the unread log. An unreadable text leaves at the top, before any sound, vibration or
// notice.
void incomingIMContent(AppState& s, qint32 type, const QString& sender, const QString& payload) {
    if (payload.isEmpty() || sender.isEmpty())
        return;
    const QString text = decipherChatDatagram(s, type, sender, payload);
    if (text.isEmpty())
        return; // not for us, or garbled: nothing shown, nothing logged
    const QString date = nowShort(s);
    // During a call, a conference or a group chat the text must not take over the screen, so no
    // chat is opened for it.
    const bool busy = callUp(s) || s.injjconf || ui::isShown(s.groupChatTab);
    bool opened = false;
    if (!ui::isShown(s.IMTab) && !busy) {
        s.rwuser = sender;
        navigateto(s, QStringLiteral("imIN"));
        vibratedevice(s);
        // Checked again because the navigation may not have ended in this sender's chat; the text
        // then goes to the unread log instead of a wrong column.
        opened = isOpenChat(s, sender);
    }
    if (opened) {
        placeInOpenChat(s, sender, text, date, true);
        if (s.active)
            doNotification(s, fillMsg(fixedtext::chatIncoming, sender), fixedtext::noticeChatOpened,
                           fillMsg(fixedtext::chatIncoming, sender), false, QStringLiteral("info"),
                           true);
    } else if (isOpenChat(s, sender)) {
        placeInOpenChat(s, sender, text, date, false);
    } else {
        placeUnread(s, sender, text, date);
    }
    if (s.incomingimsound)
        playKeySound(s, 12);
    // The notice for a hidden app. The one above needs the app active, so the two conditions
    // exclude each other.
    if (!s.active)
        doNotification(s, fillMsg(s.notactIM, sender), fixedtext::noticeChat,
                       fillMsg(s.notactIM, sender), false, QStringLiteral("info"), true);
}

// Clears the composer and the column before checking the names, so an incomplete start shows an
// empty chat and a message, with no timers started.
void startim(AppState& s) {
    IMPanel* im = s.IMTab;
    resetComposer(s);
    if (im->IMunread != nullptr)
        im->IMunread->setText(QString());
    newChatColumn(s);
    ui::raise(im);
    if (s.user.isEmpty() || s.wuser.isEmpty()) {
        showmsg(s, s.errorstartim);
        return;
    }
    displaytoast(s, fillMsg(fixedtext::chatLoading, s.wuser), QStringLiteral("VS"));
    Timers& timers = *s.platform.timers;
    // A history load still waiting from an earlier start is cancelled, so that two do not run for
    // one chat.
    if (s.imTimer != 0)
        timers.stop(s.imTimer);
    const QString peer = s.wuser;
    s.imTimer = timers.startOneShot(1000, [&s, peer] {
        // Forgets the id of the finished timer, so the next start does not try to stop it.
        s.imTimer = 0;
        // The user may have changed chats during that second; the captured peer keeps the old
        // history out of the new column.
        if (isOpenChat(s, peer))
            loadimhistory(s, peer);
    });
    s.imcount = 0;
    if (s.imgetint != 0)
        timers.stop(s.imgetint);
    s.imgetint = timers.startRepeating(kChatPollMs, [&s] { getim(s); });
    // Asked for at once, as getim would first do so on its fifteenth tick.
    getimUR(s, s.wuser);
}

// One tick of the poll. Ticks 3, 6, 9 and so on move the picture queue along, even with the app
// inactive; ticks 15, 30 and so on also ask for the unread count. The fetch itself needs an idle
// slot and a peer, otherwise the tick passes and the next one tries again.
void getim(AppState& s) {
    s.imcount += 1;
    if (s.imcount % 3 == 0 && s.impicnum > 0)
        loadimpicIN(s);
    if (!s.active)
        return;
    if (s.imcount % 15 == 0)
        getimUR(s, s.wuser);
    RequestSlot* slot = s.imgetRequest.get();
    // The answer still out is never dropped for a newer one: it may hold texts.
    if (slot == nullptr || slot->busy() || s.wuser.isEmpty())
        return;
    // Remembered for gotim, because wuser may name another peer by the time the answer comes.
    s.impollpeer = s.wuser;
    slot->vars.clear();
    slot->url = postFields(s, slot->vars, s.wuser);
    slot->method = Method::Post;
    slot->httpsPort = securePort(s, &LinkState::imurl);
    slot->send();
}

void gotim(AppState& s, const QString& answer) {
    // Taken and cleared first, so that even an empty answer leaves no peer behind.
    const QString polled = s.impollpeer;
    s.impollpeer.clear();
    if (answer.isEmpty())
        return;
    UnreadLines unread;
    QStringList heads;
    for (const ChatServerElement& e : readChatServerMessage(answer)) {
        // A dropped element makes no sound and starts no picture.
        if (!placeServerElement(s, e, polled, unread, heads))
            continue;
        if (s.impicnum > 0)
            loadimpicIN(s);
        if (s.incomingimsound)
            playKeySound(s, 12);
    }
    // Written after the loop, so each party's log is appended to once for the whole answer.
    keepUnread(s, unread);
    lightHeads(s, heads, unread);
}

void gotimError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    // Nothing is retried here; the repeating timer asks again.
    s.impollpeer.clear();
}

void getimBG(AppState& s, const QString& user) {
    if (user.isEmpty())
        return;
    // One fetch per peer at a time, while different peers may be fetched side by side. A second
    // call is only noted, and backgroundEnded picks it up.
    if (s.imbgout.contains(user)) {
        s.imbgagain.insert(user);
        return;
    }
    s.imbgout.insert(user);
    s.wuserbg = user;
    RequestVars vars;
    const QString url = postFields(s, vars, user);
    vars.set(QStringLiteral("type"), QStringLiteral("BG"));
    sendFresh(
        s.platform.network, url, Method::Post, vars,
        [&s, user](const QString& answer) {
            // The answer is placed before the fetch counts as ended, so a repeat starts after
            // these lines are logged. A failure ends the fetch too, or the peer would stay blocked
            // in imbgout.
            backgroundAnswered(s, user, answer);
            backgroundEnded(s, user);
        },
        [&s, user](TransportError) { backgroundEnded(s, user); }, securePort(s, &LinkState::imurl));
}

void gotimBG(AppState& s, const QString& answer) {
    // Relies on wuserbg, the peer fetched last; the callbacks in getimBG carry their own peer
    // instead.
    backgroundAnswered(s, s.wuserbg, answer);
}

void getimUR(AppState& s, const QString& peer) {
    RequestSlot* slot = s.imgetRequestUR.get();
    if (slot == nullptr || peer.isEmpty())
        return;
    // Overwritten by each request, so an answer is matched with the peer asked about last.
    s.imurpeer = peer;
    slot->vars.clear();
    slot->vars.set(QStringLiteral("u"), s.user);
    slot->vars.set(QStringLiteral("p"), s.epwd);
    slot->vars.set(QStringLiteral("lang"), QStringLiteral("en"));
    slot->vars.set(QStringLiteral("wu"), peer);
    slot->vars.set(QStringLiteral("type"), QStringLiteral("UR"));
    slot->url = s.imurl + QStringLiteral("getimunread.php");
    slot->method = Method::Post;
    slot->httpsPort = securePort(s, &LinkState::imurl);
    slot->send();
}

void gotimUR(AppState& s, const QString& answer) {
    const QString asked = s.imurpeer;
    s.imurpeer.clear();
    // A count for a chat that is no longer open says nothing about this one.
    if (!isOpenChat(s, asked) || s.IMTab->IMunread == nullptr)
        return;
    const QString value = answer.trimmed();
    bool ok = false;
    const qlonglong count = value.toLongLong(&ok);
    // Zero, a negative number and an answer that is no number all empty the label.
    if (!ok || count <= 0) {
        s.IMTab->IMunread->setText(QString());
        return;
    }
    // Three digits are never shown: 99 stays "99", 100 becomes ">99".
    const QString shown = count >= 100 ? QStringLiteral(">99") : QString::number(count);
    s.IMTab->IMunread->setText(fillMsg(fixedtext::chatUnreadByPeer, shown));
}

} // namespace ozlet
