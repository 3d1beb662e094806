/*
 * Runs the live group room, from asking the server for one to closing it. opengroupchat requests a
 * room, savedconf stores its id in confid, and openchatgroups shows the panel and starts a
 * repeating timer. Each tick fetches new lines through the conGet slot, and conGetSuccessful turns
 * an answer into bubbles; sendconchat posts typed text through conSend. An empty confid means no
 * room is open, and congeneration changes on each opening and closing so that late pictures can be
 * told apart. setupchatgroups wires the panel's controls, which needs to happen before they can
 * act.
 */
#include "messaging/group_chat.h"

#include <QPointer>
#include <QUrl>
#include <cmath>

#include "link/url_table.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_screen.h"
#include "messaging/group_bubbles.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "screens/group_chat_panel.h"
#include "screens/group_more_panel.h"
#include "screens/group_post_panel.h"
#include "screens/smiley_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/image_view.h"
#include "ui/stage.h"
#include "ui/theme.h"
#include "ui/visibility.h"
#include "widgets/virtual_keyboard.h"

// Kept outside the namespace: Q_INIT_RESOURCE declares the resource's init function where it
// stands, and inside ozlet the linker would look for the wrong name.
static void initGroupChatResources() {
    Q_INIT_RESOURCE(nav);
}

namespace ozlet {

namespace {

// Counted in poll ticks, so the real interval is 30 times conint.
constexpr int kKeepaliveTicks = 30;
constexpr int kMoreRestY = 340;
// The menu starts here and slides up to kMoreRestY.
constexpr int kMoreStartY = 780;
constexpr int kMoreX = 10;
constexpr int kSmileyStartX = 170;
constexpr int kSendX = 417;
constexpr int kSendY = 735;

// The name of the room's title when it opens with no group name.
QString roomTitle(const AppState& s) {
    return s.selgroupname.isEmpty() ? s.butactGC : s.selgroupname;
}

RequestVars credentials(const AppState& s) {
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    return vars;
}

// A GET on confurl with the room's id, answered by a fresh request that ends with the state.
void getOnConf(AppState& s, const QString& script, RequestVars vars, AnswerHandler onAnswer,
               ErrorHandler onError) {
    // The answer can come after the state is gone; groupRequests goes with it, so the handlers,
    // which hold a reference to the state, run only while it lives. Either handler may be empty.
    const QPointer<QObject> alive(&s.groupRequests);
    sendFresh(
        s.platform.network, s.confurl + script, Method::Get, vars,
        [alive, onAnswer](const QString& answer) {
            if (alive && onAnswer)
                onAnswer(answer);
        },
        [alive, onError](TransportError failure) {
            if (alive && onError)
                onError(failure);
        },
        securePort(s, &LinkState::confurl));
}

// The members a sent line counts for; a room whose count is not known yet counts as two.
qint32 roomMembers(const AppState& s) {
    // An empty or unreadable count gives 2, so a sent line then counts for one receiver.
    bool ok = false;
    const qint32 n = s.selgroupmem.toInt(&ok);
    return ok ? n : 2;
}

void stopPoll(AppState& s) {
    if (s.conuint != 0) {
        s.platform.timers->stop(s.conuint);
        // Zero stands for no timer; openchatgroups starts a new one only when it finds zero.
        s.conuint = 0;
    }
}

bool holdsTag(const QString& body, const QString& open, const QString& close) {
    return body.contains(open) && body.indexOf(close) > 0;
}

// A picture line: its own loader; the bubble follows when the picture has come, in this room.
void loadRoomPicture(AppState& s, const QString& sender, const QString& url,
                     const QString& direction) {
    // One loader per picture, owned by the panel, which deletes itself on success and on failure
    // alike. Because the bubble is added when loading ends, a picture can appear below text lines
    // that came after it.
    auto* loader = new ui::ImageView(s.groupChatTab);
    loader->setObjectName(QStringLiteral("confpicloader"));
    loader->hide();
    // The generation is copied at the start; if the room has been closed or another opened by the
    // time the picture arrives, the numbers differ and it is dropped.
    const quint32 room = s.congeneration;
    QObject::connect(
        loader, &ui::ImageView::loaded, loader, [&s, loader, room, sender, url, direction] {
            if (room == s.congeneration && ui::isShown(s.groupChatTab))
                addchatconmsg(s, sender, url, direction, QStringLiteral("PIC"), loader->image());
            loader->deleteLater();
        });
    QObject::connect(loader, &ui::ImageView::failed, loader, [loader] { loader->deleteLater(); });
    const QString address = effectiveUrl(url, Method::Get, RequestVars(), securePortForUrl(s, url));
    loader->load(*s.platform.network, QUrl(address), false);
}

void navSkins(ui::Button* button, const char* picture) {
    // The skins below are resource paths, so the resource is registered first.
    initGroupChatResources();
    const QString base = QStringLiteral(":/ozlet/nav/") + QLatin1String(picture);
    button->setSkins(base + QStringLiteral(".svg"), base + QStringLiteral(".svg"),
                     base + QStringLiteral("_down.svg"));
}

void toggleGCKeyboard(AppState& s) {
    if (s.groupChatTab != nullptr)
        openVKFor(s, s.groupChatTab->msg);
}

// Icon and caption each get a copy of the same action, so a release on either runs it.
void wireItem(ui::Button* icon, ui::Label* caption, const char* art, const QString& text,
              std::function<void()> run) {
    icon->setSkins(chatArt(QString::fromLatin1(art)));
    caption->setText(text);
    caption->setFormat(ui::arialFormat(24, false, Qt::white, Qt::AlignLeft | Qt::AlignVCenter));
    QObject::connect(icon, &ui::Button::released, icon, run);
    QObject::connect(caption, &ui::Label::released, caption, run);
}

} // namespace

// Each call adds connections, so it is meant to run once per panel: a second run would make a
// single press act twice.
void setupchatgroups(AppState& s) {
    GroupChatPanel* p = s.groupChatTab;
    if (p == nullptr)
        return;
    // The screen's resting height, to which gckbD returns it after gcmsgFocusIn may have raised
    // it.
    s.groupChatTabypos = p->item() != nullptr ? int(p->item()->y()) : 0;
    p->titleBlock->setLook(Qt::white);
    p->gname->setFormat(ui::arialFormat(26, true, QColor(0x0B, 0x32, 0x51)));
    p->mem->setFormat(ui::arialFormat(18, false, QColor(0x66, 0x66, 0x66)));
    p->groupdate->setFormat(
        ui::arialFormat(18, false, QColor(0x66, 0x66, 0x66), Qt::AlignRight | Qt::AlignVCenter));
    p->mbar->setLook(QColor(0xE4, 0xEA, 0xF0));
    p->msg->setFormat(ui::arialFormat(24));
    navSkins(p->send, "send");
    navSkins(p->media, "plus");
    navSkins(p->back, "back");
    ui::hide(p->back);
    // The room is not enciphered end to end: no lock, no secure caption.
    ui::hide(p->secureIcon);
    ui::hide(p->etext);
    ui::hide(p->groupstatus);

    QObject::connect(p->send, &ui::Button::pressed, p, [&s] { mouseDownHandlerGCSend(s); });
    QObject::connect(p->media, &ui::Button::released, p, [&s] { mouseDownHandlerGCMore(s); });
    QObject::connect(p->back, &ui::Button::pressed, p, [&s] { mouseDownHandlerGCBack(s); });
    // Code 13 is Return. Focus goes first, which brings the screen back to rest, then the line is
    // sent.
    p->msg->setKeyHandler([&s](int code, QKeyEvent*) {
        if (code != 13)
            return false;
        s.groupChatTab->msg->clearFocus();
        sendconchat(s);
        return true;
    });
    QObject::connect(p->msg, &QLineEdit::textChanged, p, [&s] { GCchangeListener(s); });
    QObject::connect(p->msg, &ui::TextInput::focusedIn, p, [&s] { gcmsgFocusIn(s); });
    QObject::connect(p->msg, &ui::TextInput::focusedOut, p, [&s] { gcmsgFocusOut(s); });
    QObject::connect(p->mbar, &ChatGround::released, p,
                     [&s] { s.groupChatTab->msg->clearFocus(); });

    ui::TouchPane::Handlers touch;
    touch.press = [&s](QPointF at) { onTouchBeginGCL(s, at); };
    touch.move = [&s](QPointF at) { onTouchMoveGCL(s, at); };
    touch.release = [&s](QPointF at) { onTouchEndGCL(s, at); };
    touch.doubleTap = [&s](QPointF at) {
        // Taps come in pane coordinates while bubbles are placed in the scrolled column, so the
        // point is converted before the comparison.
        const QPointF inColumn = s.groupChatTab->imOutput->toColumn(at);
        for (const QPointer<ChatBubble>& b : s.gcBox) {
            // Entries may be null once their bubble is deleted, so this test must stay in front.
            if (b == nullptr || !b->geometry().contains(inColumn.toPoint()))
                continue;
            // Matches the buttons in drawGCBox: own pictures have no full-screen view, videos from
            // both sides do.
            if (b->kind == QLatin1String("PIC") && b->direction == QLatin1String("I"))
                fullscreenpic(s, b->url);
            else if (b->kind == QLatin1String("VID"))
                fullscreenvideo(s, b->slot);
            return;
        }
    };
    p->imOutput->setHandlers(touch);

    if (GroupMorePanel* m = s.groupMoreTab) {
        // The kinds are easily mixed up: PICTURE is the gallery, IMAGE the camera.
        wireItem(m->sPic, m->picTxt, "gallery", fixedtext::chatMediaPicture,
                 [&s] { takegroupmedia(s, QStringLiteral("PICTURE")); });
        wireItem(m->sCam, m->camTxt, "camera", fixedtext::chatMediaCamera,
                 [&s] { takegroupmedia(s, QStringLiteral("IMAGE")); });
        wireItem(m->sVid, m->vidTxt, "video", fixedtext::chatMediaVideo,
                 [&s] { takegroupmedia(s, QStringLiteral("VIDEO")); });
        wireItem(m->sDraw, m->drawTxt, "draw", fixedtext::chatMediaDraw,
                 [&s] { takegroupmedia(s, QStringLiteral("DRAWING")); });
        wireItem(m->ssmiley, m->smileyTxt, "smiley", fixedtext::groupChatSmiley,
                 [&s] { mouseUpHandlerGCSmiley(s); });
    }
}

void opengroupchat(AppState& s) {
    if (s.listtimer != 0) {
        s.platform.timers->stop(s.listtimer);
        s.listtimer = 0;
    }
    // An empty or unreadable count converts to 0 and is refused like 1; a count of 2 passes. The
    // id "0" is refused whatever the count.
    if (!(s.selgroupmem.toDouble() > 1) || s.selgroupid == QLatin1String("0")) {
        showmsg(s, kGroupNeedsMembers);
        return;
    }
    showmsg(s, fixedtext::groupChatStarting, QStringLiteral("0"), fixedtext::groupChatTitle);
    RequestVars vars = credentials(s);
    vars.set(QStringLiteral("cname"), QStringLiteral(""));
    vars.set(QStringLiteral("cdesc"), QStringLiteral(""));
    vars.set(QStringLiteral("ctype"), QStringLiteral("2"));
    vars.set(QStringLiteral("sec"), QStringLiteral("T"));
    vars.set(QStringLiteral("gid"), s.selgroupid);
    const QPointer<QObject> alive(&s.groupRequests);
    sendFresh(
        s.platform.network, s.homeurls + QStringLiteral("savegroupconf.php"), Method::Post, vars,
        [&s, alive](const QString& answer) {
            if (alive)
                savedconf(s, answer);
        },
        [&s, alive](TransportError failure) {
            if (alive)
                savedconferror(s, failure);
        },
        securePort(s, &LinkState::homeurls));
}

// The first character is the status and the rest its data: "0" plus text is a refusal with its
// reason, and "1573" opens room "573".
void savedconf(AppState& s, const QString& answer) {
    if (answer.isEmpty()) {
        showmsg(s, fixedtext::groupChatStartError);
        return;
    }
    if (answer.at(0) == QLatin1Char('0')) {
        // The server's reason, shown as it stands.
        MessageMarkup box;
        box.text = answer.size() > 1 ? answer.mid(1) : fixedtext::groupChatRefused;
        showmsg(s, box, MsgOrigin::Outside);
        return;
    }
    s.confid = answer.mid(1);
    // A status with no id behind it opens nothing.
    if (s.confid.isEmpty())
        return;
    // Kept for the end of the room, when endchatconf sends it back as ctype.
    s.conftype = QStringLiteral("IM");
    openchatgroups(s, true);
}

void savedconferror(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    showmsg(s, fixedtext::groupChatStartFailed);
}

// With mygroup true the member count is already known from the chosen group; otherwise it is asked
// for. Called again while the timer runs, it switches to the new confid and keeps that timer.
void openchatgroups(AppState& s, bool mygroup) {
    GroupChatPanel* p = s.groupChatTab;
    if (p == nullptr || s.confid.isEmpty())
        return;
    // Raised before the column is emptied, so pictures still loading for the previous room cannot
    // land in this one.
    s.congeneration += 1;
    p->gname->setText(roomTitle(s));
    p->mem->setText(s.selgroupmem.isEmpty() ? QStringLiteral("")
                                            : s.selgroupmem + fixedtext::groupChatMembers);
    p->groupdate->setText(getDate(s, s.platform.clock->now(), QStringLiteral("LONGSHORT")));
    ui::show(p);
    ui::raise(p);
    p->send->move(kSendX, kSendY);
    s.groupPostTab->gid->setText(s.confid);
    newGroupChatColumn(s);

    if (!mygroup)
        getchatconfmem(s);
    getkaconf(s);
    // This fetch sends h as 1, the timer's fetches send 0.
    getconchat(s, true);
    // Restarted because getkaconf has just run; the next one is due after 30 ticks.
    s.confkacounter = 0;
    if (s.conuint == 0)
        s.conuint = s.platform.timers->startRepeating(s.conint, [&s] { congetter(s); });
}

void getchatconfmem(AppState& s) {
    // Stands in until the answer comes, and stays if the request fails.
    s.selgroupmem = QStringLiteral("2");
    RequestVars vars = credentials(s);
    vars.set(QStringLiteral("cid"), s.confid);
    getOnConf(
        s, QStringLiteral("getconfusers.php"), vars,
        [&s](const QString& answer) { gotconfmem(s, answer); },
        [&s](TransportError failure) { gotconfmemerror(s, failure); });
}

void gotconfmem(AppState& s, const QString& answer) {
    s.selgroupmem = QStringLiteral("2");
    const qsizetype at = answer.indexOf(QLatin1String("pnum="));
    if (at > 0) {
        // Skips the five characters of pnum= and the opening quote. In <c pnum="7"> the match is
        // at 3, the value starts at 9 and the closing quote is at 10, giving "7". Without a
        // closing quote the search returns -1 and the count stays 2.
        const qsizetype from = at + 6;
        const qsizetype to = answer.indexOf(QLatin1Char('"'), from);
        if (to >= from)
            s.selgroupmem = answer.mid(from, to - from);
    }
    if (s.groupChatTab != nullptr)
        s.groupChatTab->mem->setText(s.selgroupmem + fixedtext::groupChatMembers);
}

void gotconfmemerror(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    if (s.groupChatTab != nullptr)
        s.groupChatTab->mem->setText(s.selgroupmem + fixedtext::groupChatMembers);
}

void getkaconf(AppState& s) {
    if (s.confid.isEmpty())
        return;
    RequestVars vars = credentials(s);
    vars.set(QStringLiteral("cid"), s.confid);
    // Copied now, because confid may name another room when the answer arrives.
    const QString room = s.confid;
    getOnConf(s, QStringLiteral("kaclientconf.php"), vars,
              [&s, room](const QString& answer) {
                  // An answer for a room that has gone since says nothing of the open one.
                  if (room == s.confid)
                      gotkaconf(s, answer);
              },
              {});
}

// The answer "0" means the room is over and closes it here too. Other text is shown as the member
// count, but selgroupmem is left alone, so sendconchat goes on counting with the earlier number.
void gotkaconf(AppState& s, const QString& answer) {
    if (answer == QLatin1String("0")) {
        closechatgroups(s);
        return;
    }
    if (!answer.isEmpty() && s.groupChatTab != nullptr)
        s.groupChatTab->mem->setText(answer + fixedtext::groupChatMembers);
}

void congetter(AppState& s) {
    getconchat(s);
    // Counts ticks, not fetches: a tick whose fetch was skipped still brings the keepalive nearer.
    s.confkacounter += 1;
    if (s.confkacounter % kKeepaliveTicks == 0)
        getkaconf(s);
}

void getconchat(AppState& s, bool hist) {
    if (!s.active || s.confid.isEmpty() || s.conGet == nullptr)
        return;
    // A fetch still out would be replaced, and the lines its answer brings are lost: the
    // server counts them as delivered. The next tick asks again.
    if (s.conGet->busy())
        return;
    RequestSlot& slot = *s.conGet;
    slot.url = s.confurl + QStringLiteral("confimget.php");
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, &LinkState::confurl);
    // The slot is reused, so variables from the last request are cleared first.
    slot.vars.clear();
    slot.vars.set(QStringLiteral("h"), hist ? QStringLiteral("1") : QStringLiteral("0"));
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.vars.set(QStringLiteral("cid"), s.confid);
    slot.vars.set(QStringLiteral("v"), s.appversion);
    slot.vars.set(QStringLiteral("gid"), s.selgroupid);
    slot.send();
}

// An answer that arrives after the room was closed is dropped here, since confid is then empty.
void conGetSuccessful(AppState& s, const QString& answer) {
    if (answer.isEmpty() || s.confid.isEmpty() || !ui::isShown(s.groupChatTab))
        return;
    const QStringList lines = answer.split(QLatin1Char('\n'));
    // Taken by value because the line is shortened below when it ends in a carriage return.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Reads the form sendconchat writes. "ann at 10:15: hello" gives the sender "ann" and the
        // body "hello"; the colon in the time has no space after it and does not match. Without "
        // at " the sender is empty, and without ": " the whole line is the body.
        const qsizetype at = line.indexOf(QLatin1String(" at "));
        const QString sender = at >= 0 ? line.left(at) : QString();
        const qsizetype colon = line.indexOf(QLatin1String(": "));
        const QString body = colon >= 0 ? line.mid(colon + 2) : line;
        // The test for an empty user matters: a line without a sender would otherwise equal it and
        // show as an own line.
        const QString direction =
            !s.user.isEmpty() && sender == s.user ? QStringLiteral("O") : QStringLiteral("I");

        if (holdsTag(body, QStringLiteral("<vid>"), QStringLiteral("</vid>"))) {
            const QString url = charsonlynospaces(
                textBetween(body, QStringLiteral("<vid>"), QStringLiteral("</vid>"), false));
            if (isOperatorMediaUrl(s, url)) {
                // A video passes the whole body, since drawGCBox cuts the address out itself; a
                // picture passes the bare address.
                addchatconmsg(s, sender, body, direction, QStringLiteral("VID"));
                continue;
            }
        } else if (holdsTag(body, QStringLiteral("<pic>"), QStringLiteral("</pic>"))) {
            const QString url = charsonlynospaces(
                textBetween(body, QStringLiteral("<pic>"), QStringLiteral("</pic>"), false));
            if (isOperatorMediaUrl(s, url)) {
                loadRoomPicture(s, sender, url, direction);
                continue;
            }
        }
        // Text, and media from anywhere but the operator: shown as typed, never fetched.
        addchatconmsg(s, sender, body, direction, QStringLiteral("TEXT"));
    }
}

// Nothing is shown for a failed fetch, as the next tick asks again.
void handleconGetLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(s);
    Q_UNUSED(failure);
}

// The typed text stays in the field until conSendSuccessful clears it, so a failed send leaves it
// there to be sent again.
void sendconchat(AppState& s) {
    GroupChatPanel* p = s.groupChatTab;
    if (p == nullptr || s.conSend == nullptr)
        return;
    const QString typed = p->msg->text();
    if (typed.isEmpty() || s.confid.isEmpty())
        return;
    // Counts one message for each other member: a room of 5 adds 4. The lower bound keeps a count
    // of 0 from taking one away.
    s.smcount += qMax(0, roomMembers(s) - 1);
    // The server gets the finished line; its " at " and ": " are the marks conGetSuccessful splits
    // on.
    const QString line = s.user + QStringLiteral(" at ") + getDate(s, s.platform.clock->now()) +
                         QStringLiteral(": ") + typed;
    // Remembered so that success clears the field only if it still holds this text.
    s.consent = typed;
    RequestSlot& slot = *s.conSend;
    slot.url = s.confurl + QStringLiteral("confimsend.php");
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, &LinkState::confurl);
    slot.vars.clear();
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.vars.set(QStringLiteral("cid"), s.confid);
    slot.vars.set(QStringLiteral("msg"), line);
    slot.vars.set(QStringLiteral("v"), s.appversion);
    slot.send();
    ui::hide(s.groupMoreTab);
    ui::hide(s.smileyTab);
}

void conSendSuccessful(AppState& s, const QString& answer) {
    Q_UNUSED(answer);
    // Only the line that went: a media announcement, or text typed since, stays.
    if (s.groupChatTab != nullptr && s.groupChatTab->msg->text() == s.consent)
        s.groupChatTab->msg->clear();
    s.consent.clear();
}

void handleconSendLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.consent.clear();
    showmsg(s, fixedtext::groupChatSendFailed);
}

// The order matters: the timer stops before the fetch is aborted so no tick starts another, and
// the room is ended on the server while confid still holds its id. With route false the caller
// stays where it is.
void closechatgroups(AppState& s, bool route) {
    stopPoll(s);
    if (s.conGet != nullptr)
        s.conGet->abort();
    endchatconf(s, s.confid);
    s.confid = QStringLiteral("");
    // Pictures still loading now belong to an older generation and will not be added.
    s.congeneration += 1;
    ui::hide(s.groupChatTab);
    ui::hide(s.groupMoreTab);
    ui::hide(s.smileyTab);
    if (route)
        navigateto(s, QStringLiteral("home"));
}

// Takes the id as a parameter and waits for nothing: both handlers are empty, so closing goes on
// whatever the server answers.
void endchatconf(AppState& s, const QString& id) {
    if (id.isEmpty())
        return;
    RequestVars vars = credentials(s);
    vars.set(QStringLiteral("cid"), id);
    vars.set(QStringLiteral("ctype"), s.conftype);
    getOnConf(s, QStringLiteral("delconf.php"), vars, {}, {});
}

void mouseDownHandlerGCSend(AppState& s) {
    sendconchat(s);
}

void mouseDownHandlerGCBack(AppState& s) {
    navigateto(s, QStringLiteral("home"));
}

void gcmsgFocusIn(AppState& s) {
    GroupChatPanel* p = s.groupChatTab;
    // A desktop has no soft keyboard: the screen moves up by its height, 0.
    const int keyboard = 0;
    // Any lift is capped at 400, measured from the resting height so repeated focusing does not
    // add up.
    if (p->item() != nullptr)
        p->item()->setY(s.groupChatTabypos - qMin(keyboard, 400));
    // opengroupmore is a toggle, so calling it while the menu is shown closes the menu and the
    // smileys.
    if (ui::isShown(s.groupMoreTab))
        opengroupmore(s);
    toggleGCKeyboard(s);
}

void gcmsgFocusOut(AppState& s) {
    gckbD(s);
    // opengroupsmiley shows its panel before it takes the focus away, so this test keeps the send
    // button from spinning then.
    if (!ui::isShown(s.smileyTab))
        GCchangeListener(s);
}

void gckbD(AppState& s) {
    if (s.groupChatTab != nullptr && s.groupChatTab->item() != nullptr)
        s.groupChatTab->item()->setY(s.groupChatTabypos);
}

void GCchangeListener(AppState& s) {
    GroupChatPanel* p = s.groupChatTab;
    // Only a text of exactly one character spins the button, which happens at the first key and
    // again when deleting back to one.
    if (p == nullptr || p->msg->text().size() != 1)
        return;
    // Starts from zero even if an earlier spin is still partway round.
    p->send->setPaintRotation(0);
    ui::AnimOptions spin;
    spin.easing = QEasingCurve(QEasingCurve::Linear);
    // The button may be gone when the two seconds are over, hence the guarded pointer.
    spin.onDone = [button = QPointer<ui::Button>(p->send)] {
        if (button != nullptr)
            button->setPaintRotation(0);
    };
    s.animator->animate(p->send, ui::Prop::Rotation, 360, 2000, spin);
}

void mouseDownHandlerGCMore(AppState& s) {
    opengroupmore(s);
}

void opengroupmore(AppState& s) {
    GroupMorePanel* m = s.groupMoreTab;
    if (m == nullptr)
        return;
    if (ui::isShown(m)) {
        ui::hide(m);
        ui::hide(s.smileyTab);
        return;
    }
    // Written directly, before the panel is shown, so it does not flash at its last place.
    ui::Animator::write(m, ui::Prop::X, kMoreX);
    ui::Animator::write(m, ui::Prop::Y, kMoreStartY);
    ui::show(m);
    ui::raise(m);
    s.animator->animate(m, ui::Prop::Y, kMoreRestY, 1000);
}

void mouseUpHandlerGCSmiley(AppState& s) {
    opengroupsmiley(s);
}

void opengroupsmiley(AppState& s) {
    SmileyPanel* sm = s.smileyTab;
    if (sm == nullptr)
        return;
    if (ui::isShown(sm)) {
        ui::hide(sm);
        return;
    }
    ui::Animator::write(sm, ui::Prop::X, kSmileyStartX);
    // Sits 10 above the input bar, whatever the panel's height.
    ui::Animator::write(sm, ui::Prop::Y, GroupChatPanel::BarTop - sm->height() - 10);
    ui::show(sm);
    ui::raise(sm);
    // Slides until its right edge meets the edge of the screen.
    s.animator->animate(sm, ui::Prop::X, ui::Stage::DesignWidth - sm->width(), 500);
    if (s.groupChatTab != nullptr)
        s.groupChatTab->msg->clearFocus();
}

void onTouchBeginGCL(AppState& s, QPointF at) {
    // A press drops the speed of the last swipe; the press point is kept so that onTouchEndGCL can
    // tell a tap from a drag.
    s.velocitygc = 0;
    s.prevYgc = at.y();
    s.gcPressX = at.x();
    s.gcPressY = at.y();
}

void onTouchMoveGCL(AppState& s, QPointF at) {
    ui::TouchPane* pane = s.groupChatTab->imOutput;
    // Moving the finger up gives a positive step and scrolls towards the end.
    const double step = std::round((s.prevYgc - at.y()) * s.swipefactorlist);
    s.prevYgc = at.y();
    // A running average that favours recent steps: 10 and then 20 give 5 and then 12.5.
    s.velocitygc = (step + s.velocitygc) / 2;
    double to = pane->scrollPosition() + step;
    // At either end the position is held inside the range and the speed cleared, so letting go
    // there does not carry on scrolling.
    if (to < 0 || to > pane->maxScrollPosition()) {
        to = qBound(0.0, to, pane->maxScrollPosition());
        s.velocitygc = 0;
    }
    scrollToGCL(s, to, 50, false);
}

void onTouchEndGCL(AppState& s, QPointF at) {
    GroupChatPanel* p = s.groupChatTab;
    ui::TouchPane* pane = p->imOutput;
    // Carries on by six times the last speed, 75 for a speed of 12.5, but not past the ends.
    const double to =
        qBound(0.0, pane->scrollPosition() + 6 * s.velocitygc, pane->maxScrollPosition());
    scrollToGCL(s, to, 1000, true);
    p->msg->clearFocus();
    // Parks the focus on the title so the text field does not take it back.
    p->gname->setFocus();
    // More than 5 in either direction is a drag, and a drag does not open links.
    if (std::abs(at.x() - s.gcPressX) > 5 || std::abs(at.y() - s.gcPressY) > 5)
        return;
    // A tap on a link opens it outside, when it is a web or mail address.
    const QPointF inColumn = pane->toColumn(at);
    for (const QPointer<ChatBubble>& b : s.gcBox) {
        if (b == nullptr || !b->geometry().contains(inColumn.toPoint()))
            continue;
        b->openLinkAt(s, inColumn);
        return;
    }
}

void scrollToGCL(AppState& s, double to, int durationMs, bool easeOutBack) {
    ui::AnimOptions options;
    // OutBack runs slightly past the target and settles back, which suits the end of a swipe;
    // while the finger moves the scroll is linear.
    options.easing = QEasingCurve(easeOutBack ? QEasingCurve::OutBack : QEasingCurve::Linear);
    s.animator->animate(s.groupChatTab->imOutput, ui::Prop::ScrollY, to, durationMs, options);
}

} // namespace ozlet
