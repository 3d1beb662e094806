#include "link/login.h"

#include <QRandomGenerator>
#include <cmath>

#include "calls/call_devices.h"
#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "link/cipher.h"
#include "link/info_screens.h"
#include "link/logout.h"
#include "link/notifications_list.h"
#include "link/push.h"
#include "link/saved_login_store.h"
#include "link/signup.h"
#include "link/url_table.h"
#include "messaging/chat_log.h"
#include "messaging/chat_popups.h"
#include "messaging/groups.h"
#include "net/answers.h"
#include "screens/activation_panel.h"
#include "screens/contact_panel.h"
#include "screens/jov_out_dial_panel.h"
#include "screens/login_panel.h"
#include "screens/profile_panel.h"
#include "screens/register_panel.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/message_box.h"
#include "shell/navbar.h"
#include "shell/options_file.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

constexpr int kEnterKey = 13;

// A message of the text table, or its English wording before the table is set.
QString textOr(const AppState& s, QString TextTable::*message) {
    const QString& text = s.*message;
    return text.isEmpty() ? englishMessage(message) : text;
}

using ui::setShown;

// The Login and Sign Up buttons, or the logging text in their place.
void showLoginButtons(AppState& s, bool shown) {
    setShown(s.LoginTab->ButLogin, shown);
    setShown(s.LoginTab->ButRegister, shown);
    setShown(s.LoginTab->loggingtext, !shown);
}

void hideSplashProgress(AppState& s) {
    setShown(s.SHSplash->lprogress, false);
    setShown(s.SHSplash->lprogressTxt, false);
}

void hideSplash(AppState& s) {
    setShown(s.SHSplash, false);
    hideSplashProgress(s);
}

// The login variables in the order the server reads them.
void fillLoginVars(AppState& s, RequestVars& vars) {
    const QString os = QLatin1String("Android OS ") + s.myosversion + QLatin1String(" on ") +
                       s.mymanufacturer + QLatin1Char(' ') + s.mydevice + QLatin1String(" by ") +
                       s.mycarrier + QLatin1String(" using ") + s.prodname.toUpper();
    vars.clear();
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.pwd);
    vars.set(QStringLiteral("v"), s.dbappversion);
    vars.set(QStringLiteral("nport"), QString::number(s.localPort));
    vars.set(QStringLiteral("nip"), s.localIP);
    vars.set(QStringLiteral("os"), os);
    vars.set(QStringLiteral("deviceos"), QStringLiteral("ANDROID"));
    vars.set(QStringLiteral("lnum"), QString::number(qint64(s.lognum)));
    vars.set(QStringLiteral("disp"), QStringLiteral("mobi"));
    vars.set(QStringLiteral("rid"), s.regid.isNull() ? QStringLiteral("") : s.regid);
}

// A real of the answer; a missing or unreadable value keeps the field's start value.
void takeReal(const AnswerVars& vars, const char* name, double& field) {
    bool ok = false;
    const double value = vars.value(QString::fromLatin1(name)).trimmed().toDouble(&ok);
    if (ok && std::isfinite(value))
        field = value;
}

// The picture of the user under both avatar bases; none (or "swf") is the default picture.
void takePicture(AppState& s, const QString& pic) {
    const QString none = QStringLiteral("no-avatar2.jpg");
    if (pic.isEmpty() || pic == QLatin1String("swf")) {
        s.upic = s.avatarurl + none;
        s.upicR = s.avatarurlR + none;
        return;
    }
    const QString file = s.user + QLatin1Char('.') + pic;
    s.upic = s.avatarurl + file;
    s.upicR = s.avatarurlR + file;
}

QString activationText(const AnswerVars& vars, const QString& atype) {
    const QString aemail = vars.value(QStringLiteral("aemail"));
    QString text = fillMsg(fixedtext::activationSent, atype);
    if (atype == QLatin1String("EMAIL")) {
        text += fillMsg(fixedtext::activationToEmail, aemail);
    } else if (atype == QLatin1String("SMS")) {
        const qsizetype at = aemail.indexOf(QLatin1Char('@'));
        const QString acarrier = vars.value(QStringLiteral("acarrier"));
        text += fillMsg(fixedtext::activationToMobile, at >= 0 ? aemail.left(at) : aemail,
                        acarrier.isNull() ? QStringLiteral("") : acarrier);
    }
    return text;
}

// The own key and the media-server URL of calls: an answer that lacks one (or leaves it empty)
// keeps the value held, since an empty key would leave the local files unreadable and an
// empty URL would leave no server to call through.
void takeKept(const AnswerVars& vars, const char* name, QString& field) {
    const QString value = vars.value(QString::fromLatin1(name));
    if (!value.isEmpty())
        field = value;
}

void loggedIn(AppState& s, const AnswerVars& vars) {
    // Every text of the answer; a missing one counts as empty.
    const auto text = [&vars](const char* name) {
        const QString value = vars.value(QString::fromLatin1(name));
        return value.isNull() ? QStringLiteral("") : value;
    };

    s.loggedin = true;
    setShown(s.LoginTab, false);
    navbuttonson(s, true);
    navigateto(s, QStringLiteral("home"));

    s.pwd = s.LoginTab->lpassword->text();
    loadncind(s);

    s.streamout = text("uid");
    s.user = text("user");
    s.epwd = text("pwd");
    const int cut = QRandomGenerator::global()->bounded(20, 29);
    s.sepwd = s.epwd.left(cut);
    takeKept(vars, "pos", s.mkey);
    s.mtkey = text("tos");
    s.andsec = text("andsec") == QLatin1String("T");
    s.ustatus = QStringLiteral("1");
    s.ustatustext = text("statustext");
    s.refparty = text("ref");

    enablebusiness(s, false);
    setuppopupList(s);

    s.profileTab->cbexdir->setChecked(text("exdir") == QLatin1String("1"));
    takePicture(s, text("pic"));

    s.umphone = text("mphone");
    s.uphone = text("phone");
    if (s.uphone.isEmpty())
        s.uphone = s.umphone;
    s.uhphone = text("hphone");
    s.uophone = text("ophone");
    if (s.myphonenumber.isEmpty())
        s.myphonenumber = !s.umphone.isEmpty() ? s.umphone : text("phone");
    s.ucountry = text("pcty");
    s.ufname = text("fname");
    s.ulname = text("lname");
    s.unname = text("nname");
    s.uemail = text("email");
    s.ucallerid = text("callerid");
    s.uaccount = text("acid");

    s.externalIP = text("exip");
    updateNetworkInfo(s);

    // The phone gateway's values stay in hidden fields; they are never shown or logged.
    if (s.SServer)
        s.SServer->setText(text("ss"));
    if (s.SRealm)
        s.SRealm->setText(text("sr"));
    if (s.SUser)
        s.SUser->setText(text("su"));
    if (s.SPassword)
        s.SPassword->setText(text("sp"));
    takeKept(vars, "fvs", s.ncvcallin);
    s.ncsip = text("fss");
    takeReal(vars, "es", s.echoSensitivity);
    double gain = s.micgainup;
    takeReal(vars, "mg", gain);
    s.micgainup = toInt32(gain);
    takeReal(vars, "st", s.nsst);

    const QString msg = text("msg");
    if (!msg.isEmpty())
        showmsg(s, msg, QStringLiteral("1"), QStringLiteral("Message"), MsgOrigin::Outside);

    s.contactTab->cuser->setText(s.user);
    loaduseravatar(s);
    s.JovOutDial->ccounter->setText(fixedtext::dialPrompt);

    s.blinkercounter = 0;
    // The stored list comes back before any event can add to it, so no save can replace it.
    readNotifications(s);

    if (!s.user.isEmpty() && !s.epwd.isEmpty())
        writeSavedLogin(s);

    getregid(s);
    getcontactlist(s);
    geturls(s);
    getgroups(s);

    s.avatarloadinguser = s.avatarurl + QLatin1String("no-avatar2.jpg");
    saveavatarlocal(s, s.avatarloadinguser);
    encryptlocalfiles(s);
    s.sendloginupdate = true;
    loadanimotes(s);
}

void refused(AppState& s, const AnswerVars& vars) {
    s.loggedin = false;
    setShown(s.LoginTab, true);
    hideSplash(s);
    showmsg(s, textOr(s, &TextTable::errorlogin), QStringLiteral("1"));
    if (vars.value(QStringLiteral("act")) == QLatin1String("9")) {
        const QString atype = vars.value(QStringLiteral("atype"));
        s.activationTab->actsentTxt->setText(activationText(vars, atype));
        openactivation(s);
    }
    const QString msg = vars.value(QStringLiteral("msg"));
    if (!msg.isEmpty())
        showmsg(s, msg, QStringLiteral("1"), QStringLiteral("Message"), MsgOrigin::Outside);
}

// A login that got no answer of the login service: the saved login stays and the user may try
// again at once.
void loginFailed(AppState& s, const QString& message) {
    s.netconnected = false;
    showmsg(s, message, QStringLiteral("1"));
    if (!s.loggedin) {
        setShown(s.LoginTab, true);
        loginanimate(s, false);
    }
    hideSplashProgress(s);
    showLoginButtons(s, true);
}

} // namespace

void login(AppState& s) {
    const QString user = s.LoginTab->lusername->text();
    const QString password = s.LoginTab->lpassword->text();
    if (user.isEmpty() || password.isEmpty()) {
        setShown(s.LoginTab, true);
        showLoginButtons(s, true);
        hideSplash(s);
        showmsg(s, textOr(s, &TextTable::errorunpwd), QStringLiteral("1"));
        return;
    }
    showLoginButtons(s, false);
    s.user = user;
    s.pwd = password;
    s.lognum = std::round(1000000.0 * QRandomGenerator::global()->generateDouble());
    if (s.loginRequest) {
        RequestSlot& slot = *s.loginRequest;
        slot.url = s.homeurls + QLatin1String("clientlogin.php");
        slot.method = Method::Post;
        slot.httpsPort = securePort(s, &LinkState::homeurls);
        fillLoginVars(s, slot.vars);
        slot.send();
    }
    s.blinkercounter = 0;
    loadsavedoptions(s);
}

void loginSuccessful(AppState& s, const QString& answer) {
    const AnswerVars vars = AnswerVars::parse(answer);
    // Without an act the answer is not the login service's (an error page, an empty body):
    // calling it a wrong password would send the user to reset a good one.
    if (!vars.has(QStringLiteral("act"))) {
        loginFailed(s, fixedtext::loginRetry);
        return;
    }
    showLoginButtons(s, true);
    loginanimate(s, false);
    s.netconnected = true;
    if (vars.value(QStringLiteral("act")) == QLatin1String("1"))
        loggedIn(s, vars);
    else
        refused(s, vars);
}

void handleLoginLoadError(AppState& s, TransportError failure) {
    loginFailed(s, failure == TransportError::Stream ? textOr(s, &TextTable::errorloginnetwork)
                                                     : fixedtext::loginRetry);
}

void loginanimate(AppState& s, bool show) {
    setShown(s.SHSplash->sli1, show);
    setShown(s.SHSplash->sli2, show);
    setShown(s.SHSplash->sli3, show);
    setShown(s.SHSplash->secdotline, show);
}

void registeron(AppState& s) {
    hideSplashProgress(s);
    setShown(s.LoginTab, false);
    s.RegisterTab->show();
    s.RegisterTab->item()->raiseToTop();
    loadregister(s);
}

void activateusername(AppState& s) {
    s.LoginTab->lusername->setFocus(Qt::OtherFocusReason);
}

void activatepassword(AppState& s) {
    s.LoginTab->lpassword->setFocus(Qt::OtherFocusReason);
}

bool keyDownHandlerPWLogin(AppState& s, int key) {
    if (key != kEnterKey)
        return false;
    login(s);
    // Taking the focus away closes the soft keyboard.
    s.LoginTab->lpassword->clearFocus();
    return true;
}

void mouseDownHandlerLogin(AppState& s) {
    login(s);
}

void mouseDownHandlerRegister(AppState& s) {
    registeron(s);
}

void mouseDownHandlerForgot(AppState& s) {
    forgot(s);
}

void setupLoginScreen(AppState& s) {
    LoginPanel* panel = s.LoginTab;
    panel->ButForgot->hide();
    panel->loggingtext->hide();
    panel->lusername->setSoftKeyboard(true);
    panel->lpassword->setMasked(true);
    panel->lpassword->setKeyHandler(
        [&s](int code, QKeyEvent*) { return keyDownHandlerPWLogin(s, code); });
    QObject::connect(panel->ButLogin, &ui::Button::clicked, panel,
                     [&s] { mouseDownHandlerLogin(s); });
    QObject::connect(panel->ButRegister, &ui::Button::clicked, panel,
                     [&s] { mouseDownHandlerRegister(s); });
    QObject::connect(panel->ButForgot, &ui::Button::clicked, panel,
                     [&s] { mouseDownHandlerForgot(s); });
    QObject::connect(panel->forgottext, &ui::Label::released, panel,
                     [&s] { mouseDownHandlerForgot(s); });
    QObject::connect(panel->lusernamecap, &ui::Label::pressed, panel,
                     [&s] { activateusername(s); });
    QObject::connect(panel->lpasswordcap, &ui::Label::pressed, panel,
                     [&s] { activatepassword(s); });
}

QString savedLoginText(const QString& user, const QString& epwd) {
    return user + QLatin1String("||") + encpwd(epwd);
}

bool writeSavedLogin(AppState& s) {
    return writeSavedLoginFile(s, savedLoginText(s.user, s.epwd));
}

} // namespace ozlet
