#include "contacts/invitations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include "contacts/phone_book.h"
#include "link/url_table.h"
#include "model/invite_fields.h"
#include "net/request_slot.h"
#include "platform/device_layer.h"
#include "platform/launcher.h"
#include "platform/platform.h"
#include "screens/invite_panel.h"
#include "screens/invite_sms_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/message_box.h"
#include "shell/navbar.h"
#include "shell/texts.h"
#include "shell/toast.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/sms_invite_row.h"

namespace ozlet {

namespace inf = invitefield;

namespace {

// The picker's list in its screen.
constexpr int kSmsListX = 10;
constexpr int kSmsListY = 330;
constexpr int kSmsListW = 480;
constexpr int kSmsListH = 460;
constexpr int kRowH = 90;

QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString setting(AppState& s, const char* key) {
    return s.platform.settings->value(QLatin1String(key));
}

bool launch(AppState& s, const QString& encodedUrl) {
    const QUrl url = QUrl::fromEncoded(encodedUrl.toUtf8(), QUrl::TolerantMode);
    return url.isValid() && s.platform.launcher != nullptr && s.platform.launcher->openUrl(url);
}

// A page from the settings, opened only as a web page.
void openWebPage(AppState& s, const QString& address) {
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    if (!launch(s, address))
        displaytoast(s, fixedtext::inviteNoProgram, QStringLiteral("S"));
}

QString shareText(const AppState& s) {
    return fillMsg(fixedtext::inviteShare, s.user);
}

void setCtitle(AppState& s) {
    if (s.inviteSMSTab != nullptr)
        s.inviteSMSTab->ctitle->setText(
            fillMsg(fixedtext::inviteSmsChoose, QString::number(s.fci - s.sendingto)));
}

// The first n units of a text, never ending inside a surrogate pair.
QString leftWhole(const QString& text, qsizetype n) {
    if (n <= 0)
        return QStringLiteral("");
    if (n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

void mouseDownHandlerIFSMS(AppState& s) {
    openinvitesms(s);
}
void mouseDownHandlerIEmail(AppState& s) {
    invite(s, QStringLiteral("email"));
}
void mouseDownHandlerIWEmail(AppState& s) {
    invite(s, QStringLiteral("webmail"));
}
void mouseDownHandlerISMS(AppState& s) {
    invite(s, QStringLiteral("sms"));
}
void mouseDownHandlerIFB(AppState& s) {
    invite(s, QStringLiteral("fb"));
}
void mouseDownHandlerITWIT(AppState& s) {
    invite(s, QStringLiteral("twitter"));
}
void mouseDownHandlerILI(AppState& s) {
    invite(s, QStringLiteral("li"));
}
void mouseDownHandlerIALL(AppState& s) {
    shareozlet(s);
}
void mouseDownHandlerICancel(AppState& s) {
    invitecancel(s);
}
void mouseDownHandlerISMSCancel(AppState& s) {
    invitesmscancel(s);
}
void mouseDownHandlerISMSSend(AppState& s) {
    invitesmssend(s);
}

} // namespace

void setupInviteScreens(AppState& s) {
    if (InvitePanel* p = s.inviteTab) {
        const struct {
            ui::Button* button;
            void (*handler)(AppState&);
        } wiring[] = {
            {p->freesms, mouseDownHandlerIFSMS},   {p->Email, mouseDownHandlerIEmail},
            {p->Webmail, mouseDownHandlerIWEmail}, {p->sms, mouseDownHandlerISMS},
            {p->facebook, mouseDownHandlerIFB},    {p->twitter, mouseDownHandlerITWIT},
            {p->linkedin, mouseDownHandlerILI},    {p->all, mouseDownHandlerIALL},
            {p->cancel, mouseDownHandlerICancel},
        };
        for (const auto& w : wiring) {
            auto* handler = w.handler;
            QObject::connect(w.button, &ui::Button::clicked, p, [&s, handler] { handler(s); });
        }
        p->freesms->hide();
    }
    if (InviteSMSPanel* p = s.inviteSMSTab) {
        QObject::connect(p->close, &ui::Button::clicked, p,
                         [&s] { mouseDownHandlerISMSCancel(s); });
        QObject::connect(p->send, &ui::Button::clicked, p, [&s] { mouseDownHandlerISMSSend(s); });
        QObject::connect(p->smsmsg, &QLineEdit::textChanged, p, [&s] { changeHandlerISMSMsg(s); });
    }
    setupphonelist(s);
}

void loadinvite(AppState& s) {
    if (s.inviteTab == nullptr)
        return;
    s.inviteTab->show();
    ui::raise(s.inviteTab);
    s.inviteTab->freesms->hide();
    s.fci = 0;
    getfreesms(s);
}

void getfreesms(AppState& s) {
    RequestVars vars;
    vars.set(QStringLiteral("v"), s.dbappversion);
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("deviceos"), QStringLiteral("ANDROID"));
    sendFresh(
        s.platform.network, s.homeurls + QLatin1String("getsmsfc.php"), Method::Post, vars,
        [&s](const QString& answer) { smsfcSuccess(s, answer); },
        [&s](TransportError) { smsfcIO(s); }, securePort(s, &LinkState::homeurls));
}

void smsfcSuccess(AppState& s, const QString& answer) {
    bool ok = false;
    const int count = answer.trimmed().toInt(&ok);
    if (!ok || count <= 0 || s.inviteTab == nullptr)
        return;
    s.inviteTab->freesms->setCaption(fillMsg(fixedtext::inviteFreeSms, QString::number(count)));
    s.inviteTab->freesms->show();
    s.fci = count;
}

void smsfcIO(AppState&) {}

void openSmsUrl(AppState& s, const QString& url, const QString& body) {
    if (launch(s, url + QStringLiteral("?body=") + encoded(body)))
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(body);
    displaytoast(s, fixedtext::inviteSmsOnClipboard, QStringLiteral("M"));
}

void openMailUrl(AppState& s, const QString& subject, const QString& body) {
    if (!launch(s, QStringLiteral("mailto:?subject=") + encoded(subject) +
                       QStringLiteral("&body=") + encoded(body)))
        displaytoast(s, fixedtext::inviteNoProgram, QStringLiteral("S"));
}

void invite(AppState& s, const QString& kind) {
    const QString product = setting(s, "invite/product");
    if (kind == QLatin1String("email")) {
        openMailUrl(s, fillMsg(fixedtext::inviteSubject, s.user),
                    fillMsg(fixedtext::inviteMailBody, s.user, s.unname));
    } else if (kind == QLatin1String("webmail")) {
        openWebPage(s, setting(s, "invite/tellfriend"));
    } else if (kind == QLatin1String("sms")) {
        openSmsUrl(s, QStringLiteral("sms:"), fillMsg(fixedtext::inviteSmsBody, s.user));
    } else if (kind == QLatin1String("fb")) {
        openWebPage(s, setting(s, "invite/facebook") + QStringLiteral("?u=") + product +
                           QStringLiteral("-Im-on-Ozlet-the-most-secure-and-private-messaging-"
                                          "app.-Ozlet-is-free-on-iOS-and-Android."));
    } else if (kind == QLatin1String("twitter")) {
        openWebPage(s, setting(s, "invite/twitter") + QStringLiteral("?url=") + encoded(product) +
                           QStringLiteral("&text=Ozlet%20Send%20Secure%20Text%20Images%20Voice%"
                                          "20and%20Video%20for%20free&via=") +
                           encoded(setting(s, "invite/twitteraccount")));
    } else if (kind == QLatin1String("li")) {
        openWebPage(s, setting(s, "invite/linkedin") + QStringLiteral("?mini=true&url=") + product +
                           QStringLiteral("&title=Ozlet%20Secure%20and%20private%"
                                          "20communications&summary=Ozlet%20Messenger%20Send%"
                                          "20secure%20text%20images%20video,%20and%20calling&"
                                          "source=Ozlet"));
    }
}

void shareozlet(AppState& s) {
    if (!s.platform.files->write(FileStore::Root::AppStorage, s.sharefile, shareText(s).toUtf8()))
        return;
    deviceCommand(s, DeviceCommand::ShareText);
}

void invitecancel(AppState& s) {
    ui::hide(s.inviteTab);
}

void searchforfriends(AppState& s) {
    navigate(s, QStringLiteral("addcontacts"));
}

void openinvitesms(AppState& s) {
    InviteSMSPanel* p = s.inviteSMSTab;
    if (p == nullptr)
        return;
    p->show();
    ui::raise(p);
    p->title->setText(fillMsg(fixedtext::inviteSmsTitle, QString::number(s.fci)));
    p->madd->setText(fixedtext::inviteSmsTail + s.user);
    s.sendingto = 0;
    setCtitle(s);
    p->smsmsg->setText(QStringLiteral(""));
    updateismscounter(s);
    s.dpinvitelist.clear();
    cleanandredrawsmslist(s);
    displaytoast(s, fixedtext::inviteSmsLoading, QStringLiteral("S"));
    if (s.invitesmstimer != 0)
        s.platform.timers->stop(s.invitesmstimer);
    s.invitesmstimer = s.platform.timers->startOneShot(1000, [&s] {
        s.invitesmstimer = 0;
        loadcontactlist(s, QStringLiteral("invitesms"));
    });
}

void invitesmscontacts(AppState& s) {
    const QStringList items = s.tmpclist.isEmpty() ? QStringList() : s.tmpclist.split(u"||"_qs);
    for (const QString& item : items) {
        const qsizetype at = item.lastIndexOf(u"::"_qs);
        const QString name = at < 0 ? item : item.left(at);
        if (name.isEmpty())
            continue;
        s.dpinvitelist.append(Record{{inf::checked, false},
                                     {inf::User, name},
                                     {inf::Msg, at < 0 ? QString() : item.mid(at + 2)}});
    }
    s.tmpclist = QStringLiteral("");
    cleanandredrawsmslist(s);
}

void drawsmslist(AppState& s) {
    auto* list = new ScrollListSMSInvite(s, kSmsListW, kSmsListH, kRowH, s.dpinvitelist);
    s.inviteSmsList = list;
    if (s.inviteSMSTab != nullptr)
        list->placeIn(s.inviteSMSTab, kSmsListX, kSmsListY);
}

void cleanandredrawsmslist(AppState& s) {
    if (ScrollListSMSInvite* old = s.inviteSmsList) {
        // A row of the old list may still be on the stack: it goes once the event ends.
        old->hide();
        old->destroy();
        old->deleteLater();
        s.inviteSmsList = nullptr;
    }
    drawsmslist(s);
}

qint32 getsmsremaining(AppState& s) {
    return s.fci - s.sendingto;
}

void selectsmsfromlist(AppState& s, int index, int, int) {
    if (index < 0 || index >= s.dpinvitelist.length())
        return;
    const Record row = s.dpinvitelist.at(index);
    bool checked = row.value(inf::checked).toBool();
    if (!checked) {
        ++s.sendingto;
        if (s.sendingto > s.fci) {
            --s.sendingto;
            showmsg(s, fillMsg(fixedtext::inviteSmsTooMany, QString::number(s.fci)));
        } else {
            checked = true;
        }
    } else {
        --s.sendingto;
        checked = false;
    }
    s.dpinvitelist.replace(index, Record{{inf::checked, checked},
                                         {inf::User, row.str(inf::User)},
                                         {inf::Msg, row.str(inf::Msg)}});
    setCtitle(s);
}

void changeHandlerISMSMsg(AppState& s) {
    updateismscounter(s);
}

void updateismscounter(AppState& s) {
    InviteSMSPanel* p = s.inviteSMSTab;
    if (p == nullptr)
        return;
    const qsizetype tail = p->madd->text().size();
    const QString typed = p->smsmsg->text();
    if (typed.size() + tail > s.smsmlen)
        p->smsmsg->setText(leftWhole(typed, s.smsmlen - tail));
    p->smsmsgcounter->setText(QString::number(p->smsmsg->text().size() + tail) + QLatin1Char('/') +
                              QString::number(s.smsmlen));
}

void invitesmssend(AppState& s) {
    InviteSMSPanel* p = s.inviteSMSTab;
    if (p == nullptr)
        return;
    updateismscounter(s);
    const QString text = p->smsmsg->text() + p->madd->text();
    QString to;
    int count = 0;
    for (const Record& row : s.dpinvitelist.rows()) {
        const QString number = row.str(inf::Msg);
        if (!row.value(inf::checked).toBool() || number.isEmpty())
            continue;
        to += number + QStringLiteral("||");
        ++count;
    }
    if (to.isEmpty() || count < 1 || count > s.fci)
        return;
    RequestVars vars;
    vars.set(QStringLiteral("v"), s.dbappversion);
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("msg"), text);
    vars.set(QStringLiteral("to"), to);
    vars.set(QStringLiteral("cn"), s.ucountry);
    vars.set(QStringLiteral("deviceos"), QStringLiteral("ANDROID"));
    sendFresh(
        s.platform.network, s.homeurls + QLatin1String("sendsmsinvite.php"), Method::Post, vars,
        [&s](const QString& answer) { invitesmsSuccess(s, answer); },
        [&s](TransportError) { invitesmsIO(s); }, securePort(s, &LinkState::homeurls));
    displaytoast(s, fixedtext::inviteSmsSending, QStringLiteral("S"));
}

void invitesmsSuccess(AppState& s, const QString& answer) {
    if (answer.isEmpty()) {
        invitesmsIO(s);
        return;
    }
    invitesmscancel(s);
    // The server's text is shown as it stands: its markup may name harmless actions only.
    const QString text = answer.at(0) == QLatin1Char('1')
                             ? fillMsg(fixedtext::inviteSmsSent, answer.mid(1, 2))
                             : answer.mid(1);
    showmsg(s, text, QStringLiteral("0"), QStringLiteral("Message"), MsgOrigin::Outside);
}

void invitesmsIO(AppState& s) {
    showmsg(s, messageOr(s, &TextTable::errorloginnetwork));
}

void invitesmscancel(AppState& s) {
    if (s.invitesmstimer != 0) {
        s.platform.timers->stop(s.invitesmstimer);
        s.invitesmstimer = 0;
    }
    s.dpinvitelist.clear();
    ui::hide(s.inviteSMSTab);
}

} // namespace ozlet
