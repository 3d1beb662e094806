/*
 * Runs the composer that posts one text, picture, video or drawing to a whole group. The group
 * list selects a group, opengrouppost checks that it has enough members, and openpostgroups copies
 * its id, count and members into labels on the panel. sendpostgroups later reads the target from
 * those labels, sends the post as one request, and on the answer writes a copy of a text into each
 * member's log. Media takes another path: takegroupmedia marks the transfer as meant for the group
 * and hands over to the drawing, file or camera code.
 */
#include "messaging/group_posts.h"

#include <QEvent>
#include <QPointer>

#include "link/url_table.h"
#include "media/drawing.h"
#include "media/upload.h"
#include "messaging/chat_log.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_screen.h"
#include "messaging/chat_send.h"
#include "messaging/groups.h"
#include "net/request_slot.h"
#include "screens/group_post_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// The members who get a copy in their log: the words of the list, the user and names that
// cannot name a log left out.
QStringList logCopyMembers(const AppState& s, const QString& members) {
    // With user "ann", the list "ann bob  cy" gives bob and cy, as long as safePeerName accepts
    // both; runs of spaces yield no empty names.
    QStringList out;
    for (const QString& name :
         members.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (name != s.user && safePeerName(name))
            out.append(name);
    }
    return out;
}

// The log copies are written even when the composer has been closed in the meantime; only the
// confirmation box depends on it being shown. For media, or with history off, members is empty and
// nothing is logged.
void gotPostAnswer(AppState& s, const QStringList& members, const QString& encLine) {
    for (const QString& member : members)
        appendLogLine(s, member, encLine);
    if (ui::isShown(s.groupPostTab))
        showmsg(s, QStringLiteral("Post sent to group members."), QStringLiteral("0"),
                QStringLiteral("Post Sent"));
}

// Clearing netconnected makes sendpostgroups refuse further posts until other code sets it again.
void postFailed(AppState& s, TransportError error) {
    s.netconnected = false;
    if (error == TransportError::Stream)
        showmsg(s, messageOr(s, &TextTable::errorloginnetwork));
    else
        showmsg(s, QStringLiteral("Error Sending - Please try again."));
}

// A release on the post's text opens the private keyboard on it while that option is on (the
// field is read-only then, so nothing else could fill it).
class PostFieldTap : public QObject {
public:
    // The field is also the parent, so the filter is deleted together with the widget it watches.
    PostFieldTap(AppState& s, QWidget* field) : QObject(field), m_s(s), m_field(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_field && event->type() == QEvent::MouseButtonRelease)
            openVKFor(m_s, m_field);
        // The event is never swallowed, so the field still handles the release itself.
        return false;
    }

private:
    AppState& m_s;
    QWidget* m_field;
};

// The button is the connection's context, so the connection ends with it; s is held by reference
// and must outlive the button.
void connectRelease(ui::Button* button, AppState& s, void (*handler)(AppState&)) {
    QObject::connect(button, &ui::Button::released, button, [&s, handler] { handler(s); });
}

} // namespace

// Must run once per panel: a second call would connect each handler again and install a second
// filter, so one tap would post twice.
void setuppostgroups(AppState& s) {
    GroupPostPanel* p = s.groupPostTab;
    for (ui::Button* b : {p->close, p->sendPic, p->sendCam, p->sendVid, p->draw})
        styleGroupButton(b, false);
    styleGroupButton(p->send, true);
    // These labels are storage rather than display: openpostgroups fills them and sendpostgroups
    // reads them back.
    ui::hide(p->gid);
    ui::hide(p->gmem);
    ui::hide(p->groupmembers);
    connectRelease(p->send, s, mouseUpHandlerGPSend);
    connectRelease(p->close, s, mouseUpHandlerGPCancel);
    connectRelease(p->sendPic, s, mouseUpHandlerGPSendPic);
    connectRelease(p->sendCam, s, mouseUpHandlerGPSendCam);
    connectRelease(p->sendVid, s, mouseUpHandlerGPSendVid);
    connectRelease(p->draw, s, mouseUpHandlerGPDraw);
    setupEmoticonButtons(s, p->smileys, p->animated);
    p->msg->installEventFilter(new PostFieldTap(s, p->msg));
    // Enter in the text posts it and leaves the field.
    QObject::connect(p->msg, &QLineEdit::returnPressed, p->msg, [&s, p] {
        p->msg->clearFocus();
        sendpostgroups(s);
    });
}

void opengrouppost(AppState& s) {
    // A pending row tap is dropped first, so it cannot open a second screen on top of this one.
    if (s.listtimer != 0) {
        s.platform.timers->stop(s.listtimer);
        s.listtimer = 0;
    }
    // An id of "0" means that no group is selected. The count is text: "2" passes, while "1" and
    // an empty string, which converts to 0, do not.
    if (s.selgroupid != QLatin1String("0") && !s.selgroupname.isEmpty() &&
        s.selgroupmem.toDouble() > 1)
        openpostgroups(s, s.selgroupid, s.selgroupname, s.selgroupmem, s.selgroupmembers);
    else
        showmsg(s, kGroupNeedsMembers);
}

void openpostgroups(AppState& s, const QString& gid, const QString& gname, const QString& gmem,
                    const QString& gmembers) {
    GroupPostPanel* p = s.groupPostTab;
    p->msg->setText(QString());
    p->title->setText(QStringLiteral("Post to group"));
    p->gid->setText(gid);
    p->gmem->setText(gmem);
    p->groupname->setText(gname);
    p->groupmembers->setText(gmembers);
    ui::show(p);
    ui::raise(p);
}

void closepostgroups(AppState& s) {
    ui::hide(s.groupPostTab);
}

void sendpostgroups(AppState& s) {
    GroupPostPanel* p = s.groupPostTab;
    const QString typed = p->msg->text();
    // An empty text or a group without other members is ignored without a box.
    if (typed.isEmpty() || !(s.selgroupmem.toDouble() > 1))
        return;
    QString message = typed;
    const bool media = isChatMediaTag(message);
    // Plain text gets a trailing space, so "hi" is sent and logged as "hi "; a media tag must stay
    // exactly as it is.
    if (!media)
        message += u' ';
    if (message == QLatin1String(" "))
        message.clear();
    // Checked before smcount is raised, so an attempt while offline is not counted.
    if (!s.netconnected) {
        showmsg(s, messageOr(s, &TextTable::errorloginnetwork));
        return;
    }
    const QString gid = p->gid->text();
    if (s.user.isEmpty() || gid.isEmpty() || message.isEmpty())
        return;
    // One post counts once per member other than the sender: a gmem of "5" adds 4. The count rises
    // at sending, not at the answer.
    s.smcount += p->gmem->text().toInt() - 1;
    showmsg(s, QStringLiteral("Posting message to group ..."), QStringLiteral("0"),
            QStringLiteral("Sending Group Post"));
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("lang"), QStringLiteral("en"));
    vars.set(QStringLiteral("wu"), gid);
    vars.set(QStringLiteral("msg"), message);
    // Media references are announced by the upload and get no log copy; texts get one while
    // history is kept.
    QStringList members;
    QString encLine;
    if (!media && s.keephistory) {
        members = logCopyMembers(s, p->groupmembers->text());
        // Built before the request goes out, so the logged time is that of sending; the callback
        // keeps its own copy of the line.
        encLine = encryptLogLine(s, s.user + QStringLiteral(": (at ") +
                                        getDate(s, s.platform.clock->now()) + QStringLiteral(") ") +
                                        message);
    }
    // The callbacks hold s by reference. The pointer turns null when groupRequests is destroyed,
    // and an answer arriving after that is dropped without touching s.
    const QPointer<QObject> alive(&s.groupRequests);
    sendFresh(
        s.platform.network, s.imurl + QStringLiteral("sendgrouppost.php"), Method::Post, vars,
        [&s, alive, members, encLine](const QString&) {
            if (alive)
                gotPostAnswer(s, members, encLine);
        },
        [&s, alive](TransportError error) {
            if (alive)
                postFailed(s, error);
        },
        securePort(s, &LinkState::imurl));
}

// A drawing returns early, since it carries its "GROUP" mark as an argument; the other types leave
// theirs in sendfiletype, along with the size limit, before the file or camera code starts.
void takegroupmedia(AppState& s, const QString& type) {
    if (type == QLatin1String("DRAWING")) {
        opendrawing(s, QStringLiteral("GROUP"));
        return;
    }
    s.maxsendfilesize = 30000000;
    s.sendfiletype = QStringLiteral("GROUP");
    if (type == QLatin1String("PICTURE"))
        getfiletosend(s);
    else
        takemediatosend(s, type);
}

void mouseUpHandlerGPSend(AppState& s) {
    sendpostgroups(s);
}

void mouseUpHandlerGPCancel(AppState& s) {
    closepostgroups(s);
}

void mouseUpHandlerGPSendPic(AppState& s) {
    takegroupmedia(s, QStringLiteral("PICTURE"));
}

// "IMAGE" goes on to takemediatosend, unlike "PICTURE", which goes to getfiletosend.
void mouseUpHandlerGPSendCam(AppState& s) {
    takegroupmedia(s, QStringLiteral("IMAGE"));
}

void mouseUpHandlerGPSendVid(AppState& s) {
    takegroupmedia(s, QStringLiteral("VIDEO"));
}

void mouseUpHandlerGPDraw(AppState& s) {
    takegroupmedia(s, QStringLiteral("DRAWING"));
}

} // namespace ozlet
