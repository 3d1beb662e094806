#include "link/logout.h"

#include "contacts/contacts_screen.h"
#include "contacts/unread_heads.h"
#include "link/login.h"
#include "link/notifications_list.h"
#include "link/peer_channel.h"
#include "link/url_table.h"
#include "platform/platform.h"
#include "screens/forgot_panel.h"
#include "screens/login_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/navbar.h"
#include "shell/options_file.h"
#include "shell/router.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_input.h"

namespace ozlet {

namespace {

QString textOr(const QString& text, const char* english) {
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

void removeIfThere(AppState& s, const QString& path) {
    FileStore* files = s.platform.files;
    if (!path.isEmpty() && files->exists(FileStore::Root::AppStorage, path))
        files->remove(FileStore::Root::AppStorage, path);
}

void clearLabel(ui::Label* label) {
    if (label)
        label->setText(QStringLiteral(""));
}

} // namespace

void logout(AppState& s, bool clearfile) {
    // Peers and the server hear of it while the name and hash are still set.
    s.ustatus = QStringLiteral("0");
    keepalive(s);
    if (s.logoutRequest) {
        RequestSlot& slot = *s.logoutRequest;
        slot.url = s.homeurls + QLatin1String("clientlogout.php");
        slot.method = Method::Post;
        slot.httpsPort = securePort(s, &LinkState::homeurls);
        slot.vars.clear();
        slot.vars.set(QStringLiteral("u"), s.user);
        slot.vars.set(QStringLiteral("p"), s.epwd);
        slot.vars.set(QStringLiteral("disp"), QStringLiteral("mobi"));
        slot.send();
    }
    clearuserdata(s, clearfile);
    navbuttonson(s, false);
    s.loggedin = false;
    navigateto(s, QStringLiteral("login"));
    clearuhead(s, 0);
}

void clearuserdata(AppState& s, bool clearfile) {
    s.chloadedinit = false;
    s.thloadedinit = false;
    s.LoginTab->lusername->clear();
    s.LoginTab->lpassword->clear();
    if (clearfile) {
        removeIfThere(s, s.lfile);
        removeIfThere(s, s.chfile);
    }
    removeIfThere(s, s.sharefile);
    // Still names the user who is leaving, with the last maxcfile.
    saveoptions(s);

    const QString empty = QStringLiteral("");
    for (QString* field : {&s.pwd, &s.streamout, &s.user, &s.epwd, &s.uaccount, &s.upic, &s.uphone,
                           &s.uhphone, &s.uophone, &s.umphone, &s.ucountry, &s.ufname, &s.ulname,
                           &s.unname, &s.uemail, &s.ncvcallin, &s.ncsip, &s.maxcfile})
        *field = empty;
    clearLabel(s.SServer);
    clearLabel(s.SRealm);
    clearLabel(s.SUser);
    clearLabel(s.SPassword);

    // The queue file stays for the next login of the same user, which reads it again.
    if (s.delaysendTimer != 0)
        s.platform.timers->stop(s.delaysendTimer);
    s.delaysendTimer = 0;
    s.delaysendingim = 0;
    s.delaywaiting = false;
    s.delayflush += 1; // answers still on their way change nothing now
    s.imDMsg.clear();
    s.delaymsgcount = 0;
    s.delayread = false;
    s.dpnotification.clear();
    // The badge must not go on counting the entries of the user who left.
    updateNotifications(s, false);
    // A list or presence answer still on its way belongs to the user who left.
    for (RequestSlot* slot : {s.gcxmlString.get(), s.gcsxmlString.get()}) {
        if (slot)
            slot->abort();
    }
    s.dpclist.clear();
    s.dpchlist.clear();
    s.dpclistControl.clear();
    s.dpphonelist.clear();
    s.phonelistloaded = false;
    s.contactlistanswered = false;
    s.delimfilesheld = false;
    cleanandredrawcontactlist(s);
}

void logoutSuccessful(AppState& s, const QString& answer) {
    Q_UNUSED(s);
    Q_UNUSED(answer);
}

void handleLogoutError(AppState& s, TransportError failure) {
    Q_UNUSED(s);
    Q_UNUSED(failure);
}

void forgot(AppState& s) {
    loadforgot(s);
}

void loadforgot(AppState& s) {
    ForgotPanel* panel = s.forgotTab;
    panel->show();
    panel->item()->raiseToTop();
    panel->remail->clear();
}

void unloadforgot(AppState& s) {
    s.forgotTab->hide();
}

void resetPassword(AppState& s) {
    const QString address = s.forgotTab->remail->text();
    if (address.size() > 6 && address.indexOf(QLatin1Char('@'), 1) > 0) {
        RequestVars vars;
        vars.set(QStringLiteral("email"), address);
        sendFresh(
            s.platform.network, s.homeurls + QLatin1String("resetpwd.php"), Method::Get, vars,
            [&s](const QString& answer) { gotforgot(s, answer); },
            [&s](TransportError failure) { gotforgoterror(s, failure); },
            securePort(s, &LinkState::homeurls));
        showmsg(s, textOr(s.forgotrequest, "Accessing username/password reset. Please wait."),
                QStringLiteral("1"));
        return;
    }
    const QString support = s.platform.settings->value(QStringLiteral("support/email"));
    const QString title = s.forgotTab->title->text();
    const QString text =
        textOr(s.errorforgot, "Please enter your email address you used when you registered, or "
                              "tap on the email button below to email for help.") +
        QLatin1String("::<link>mailto:") + support +
        QLatin1String("?subject=Forgot%20Username-Password</link><title>") + title +
        QLatin1String("</title><button>") + textOr(s.email, "Email") + QLatin1String("</button>");
    showmsg(s, text, QStringLiteral("1"));
}

void mouseDownHandlerRForgot(AppState& s) {
    resetPassword(s);
}

void mouseDownHandlerCForgot(AppState& s) {
    unloadforgot(s);
}

void gotforgot(AppState& s, const QString& answer) {
    if (answer.size() > 4 && answer.at(4) == QLatin1Char('1'))
        unloadforgot(s);
    const qsizetype at = answer.indexOf(QLatin1String("msg="));
    const QString text = at >= 0 ? answer.mid(at + 4) : answer.mid(3);
    showmsg(s, text, QStringLiteral("1"), QStringLiteral("Message"), MsgOrigin::Outside);
}

void gotforgoterror(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    showmsg(s,
            textOr(s.errornetwork, "Error connecting to network. Check your network connection, "
                                   "then try again"),
            QStringLiteral("1"));
}

void setupForgotScreen(AppState& s) {
    ForgotPanel* panel = s.forgotTab;
    QObject::connect(panel->reset, &ui::Button::clicked, panel,
                     [&s] { mouseDownHandlerRForgot(s); });
    QObject::connect(panel->cancel, &ui::Button::clicked, panel,
                     [&s] { mouseDownHandlerCForgot(s); });
}

} // namespace ozlet
