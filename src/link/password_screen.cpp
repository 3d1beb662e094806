#include "link/password_screen.h"

#include "link/login.h"
#include "link/url_table.h"
#include "screens/password_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

constexpr qsizetype kHashLength = 32;

// The server ends its answer with a line end or not.
QString withoutLineEnd(QString text) {
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// The new hash of an answer that reports a change, or null: the digit, then exactly the 32
// printable characters of a hash. A page or a short text is no hash and must not replace it.
QString newHash(const QString& answer) {
    const QString text = withoutLineEnd(answer);
    if (text.size() != kHashLength + 1)
        return QString();
    const QString hash = text.mid(1);
    for (const QChar c : hash) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return QString();
    }
    return hash;
}

} // namespace

void loadpassword(AppState& s) {
    PasswordPanel* p = s.passwordTab;
    for (ui::TextInput* input : {p->cpassword, p->npassword, p->rpassword})
        input->clear();
    p->show();
    p->item()->raiseToTop();
    p->cpassword->setFocus(Qt::OtherFocusReason);
}

void savepassword(AppState& s) {
    const PasswordPanel* p = s.passwordTab;
    const QString current = p->cpassword->text();
    const QString fresh = p->npassword->text();
    const QString repeat = p->rpassword->text();
    if (current.isEmpty() || fresh.isEmpty() || repeat.isEmpty()) {
        showmsg(s, fixedtext::passwordEnterAll);
        return;
    }
    // Each failing check replaces the message of the one before.
    QString message;
    // A saved hash (32 characters or more) cannot be compared here: the server judges it.
    if (s.pwd.size() < kHashLength && current != s.pwd)
        message = fixedtext::passwordIncorrect;
    if (fresh != repeat)
        message = fixedtext::passwordMismatch;
    if (fresh.size() < 6)
        message = fixedtext::passwordShort;
    if (validcharsonly(fresh) != fresh)
        message = fixedtext::passwordSpecial;
    if (!message.isNull()) {
        showmsg(s, message);
        return;
    }

    RequestVars vars;
    vars.set(QStringLiteral("cp"), current);
    vars.set(QStringLiteral("np"), fresh);
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    sendFresh(
        s.platform.network, s.homeurls + QLatin1String("chgpwd.php"), Method::Post, vars,
        [&s](const QString& answer) { gotpassword(s, answer); },
        [&s](TransportError) { gotpassworderror(s); }, securePort(s, &LinkState::homeurls));
}

void gotpassword(AppState& s, const QString& answer) {
    if (answer.isEmpty())
        return;
    if (answer.at(0) == QLatin1Char('0')) {
        const QString reason = withoutLineEnd(answer.mid(1));
        if (reason.isEmpty())
            showmsg(s, fixedtext::passwordRefused);
        else
            showmsg(s, reason, QStringLiteral("0"), QStringLiteral("Message"), MsgOrigin::Outside);
        return;
    }
    const QString hash = newHash(answer);
    if (hash.isNull()) {
        // The old hash and the saved login stay, so the user is not locked out.
        gotpassworderror(s);
        return;
    }
    s.pwd = s.passwordTab->npassword->text();
    s.epwd = hash;
    if (!s.user.isEmpty() && !s.epwd.isEmpty())
        writeSavedLogin(s);
    closepassword(s);
    showmsg(s, fixedtext::passwordChanged);
}

void gotpassworderror(AppState& s) {
    showmsg(s, fixedtext::passwordNetwork);
}

void closepassword(AppState& s) {
    s.passwordTab->hide();
}

void setuppasswordscreen(AppState& s) {
    PasswordPanel* p = s.passwordTab;
    for (ui::TextInput* input : {p->cpassword, p->npassword, p->rpassword}) {
        input->setFormat(s.inp_fmt);
        input->setMasked(true);
    }
    // Save blue with white text, Cancel white; the captions keep the screen's size.
    ui::skinButton(p->saveBut);
    p->saveBut->setTint(s.butcolor);
    ui::skinButton(p->cancelBut);
    p->cancelBut->setTint(QColor::fromRgb(s.whitecolor));
    QObject::connect(p->saveBut, &ui::Button::clicked, p, [&s] { savepassword(s); });
    QObject::connect(p->cancelBut, &ui::Button::clicked, p, [&s] { closepassword(s); });
}

} // namespace ozlet
