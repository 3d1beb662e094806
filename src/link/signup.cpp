/*
 * Runs the sign-up form, the activation code panel and the phone number panel. register_ checks
 * the inputs and sends them through the shared s.registerRequest; registerSuccessful or
 * handleRegisterLoadError deals with the outcome and brings back the button that register_ hid. A
 * successful sign-up copies name and password into the login panel, and saveactivation later reads
 * them from there. Both an accepted sign-up and an accepted code end in login. The setup functions
 * connect the buttons and labels to these handlers.
 */
#include "link/signup.h"

#include "contacts/phone_book.h"
#include "link/info_screens.h"
#include "link/login.h"
#include "link/url_table.h"
#include "screens/activation_panel.h"
#include "screens/login_panel.h"
#include "screens/phonenumber_panel.h"
#include "screens/register_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

const QString kEmailMode = QStringLiteral("EMAIL");
constexpr qsizetype kMinLength = 6;
constexpr qsizetype kMinEmail = 7;
constexpr qsizetype kMinNumber = 7;
constexpr qsizetype kCodeLength = 4;

// A message of the text table.
using Message = QString TextTable::*;

// A message's text, or its English wording before the table is set.
QString tableText(const AppState& s, Message message) {
    // The member pointer names a field of TextTable and is applied to s itself, which works
    // because AppState derives from TextTable.
    const QString& text = s.*message;
    return text.isEmpty() ? englishMessage(message) : text;
}

void say(AppState& s, const QString& text) {
    showmsg(s, text, QStringLiteral("1"));
}

// At least seven characters, an at sign and a full stop, neither of them first.
bool looksLikeEmail(const QString& email) {
    return email.size() >= kMinEmail && email.indexOf(QLatin1Char('@')) > 0 &&
           email.indexOf(QLatin1Char('.')) > 0;
}

// A text holding a character outside the sign-up's set.
bool hasSpecialCharacters(const QString& text) {
    return validcharsonly(text) != text;
}

// The check that fails last decides the message; null when every check passes.
Message failedCheck(const QString& user, const QString& password, const QString& email,
                    const QString& number) {
    // The tests run from lowest to highest priority, so reordering them changes which message is
    // shown. With a valid e-mail and number, the user "ann" and the password "abc" both fail on
    // length, and the password's message replaces the user's.
    Message failed = nullptr;
    if (user.size() < kMinLength)
        failed = &TextTable::errorregulength;
    if (password.size() < kMinLength)
        failed = &TextTable::errorregplength;
    if (!looksLikeEmail(email))
        failed = &TextTable::errorregemail;
    if (number.size() < kMinNumber)
        failed = &TextTable::errorregphone;
    if (hasSpecialCharacters(password))
        failed = &TextTable::errorregpentry;
    if (hasSpecialCharacters(user))
        failed = &TextTable::errorreguentry;
    return failed;
}

void showPanel(QWidget* panel) {
    ui::show(panel);
    ui::raise(panel);
}

} // namespace

// Prepares the form for a new attempt; it does not show the panel itself. The button is shown
// again because an earlier attempt may have left it hidden.
void loadregister(AppState& s) {
    RegisterPanel* panel = s.RegisterTab;
    ui::show(panel->ButRRegister);
    setactivationmode(s, kEmailMode);
    // An unknown number leaves the input alone, so a number typed earlier is kept.
    if (!s.myphonenumber.isEmpty())
        panel->rnumber->setText(s.myphonenumber);
    panel->rusername->setFocus(Qt::OtherFocusReason);
}

void setactivationmode(AppState& s, const QString& mode) {
    // Any other mode returns before a change, leaving the activation type and the controls as they
    // were.
    if (mode != kEmailMode)
        return;
    // register_ posts this value as "atype", so a mode must be set before the first attempt.
    s.activationtype = mode;
    RegisterPanel* panel = s.RegisterTab;
    for (QWidget* w :
         {panel->actSelect, panel->regselbg, static_cast<QWidget*>(panel->rsmsTxt),
          static_cast<QWidget*>(panel->remailTxt), static_cast<QWidget*>(panel->carrier),
          static_cast<QWidget*>(panel->carrierSelect)})
        ui::hide(w);
    ui::show(panel->actCode2Txt);
    ui::show(panel->remail);
    ui::show(panel->rnumber);
}

void register_(AppState& s) {
    RegisterPanel* panel = s.RegisterTab;
    // Hidden while an attempt runs, so a second press cannot send it twice. A failed check below
    // shows it again, as do both outcome handlers.
    ui::hide(panel->ButRRegister);
    // The reduced number is written back before it is read, so the screen, the length check and
    // the request all use the same value.
    panel->rnumber->setText(numbersonly(panel->rnumber->text()));

    const QString user = panel->rusername->text();
    const QString password = panel->rpassword->text();
    const QString email = panel->remail->text();
    const QString number = panel->rnumber->text();
    // A null member pointer tests as false, so this branch is taken when a check failed.
    if (const Message failed = failedCheck(user, password, email, number)) {
        ui::show(panel->ButRRegister);
        say(s, tableText(s, failed));
        return;
    }

    // The nickname is the user name of this attempt: its input is hidden, so nothing else
    // could have put a name there.
    panel->rnickname->setText(user);
    // The slot is reused from one attempt to the next. Its address, method and port are therefore
    // set anew, and clear() drops the previous attempt's values.
    if (s.registerRequest) {
        RequestSlot& slot = *s.registerRequest;
        slot.url = s.homeurls + QLatin1String("reguser.php?refid=") + s.prodname.toUpper();
        slot.method = Method::Post;
        slot.httpsPort = securePort(s, &LinkState::homeurls);
        slot.vars.clear();
        slot.vars.set(QStringLiteral("u"), user);
        slot.vars.set(QStringLiteral("p"), password);
        slot.vars.set(QStringLiteral("e"), email);
        // The form has one number input, so the same number is posted under both keys.
        slot.vars.set(QStringLiteral("pn"), number);
        slot.vars.set(QStringLiteral("mn"), number);
        slot.vars.set(QStringLiteral("o"), QStringLiteral(""));
        slot.vars.set(QStringLiteral("n"), user);
        slot.vars.set(QStringLiteral("v"), s.dbappversion);
        slot.vars.set(QStringLiteral("atype"), s.activationtype);
        slot.send();
    }
    say(s, fixedtext::registering);
}

void registerSuccessful(AppState& s, const QString& answer) {
    RegisterPanel* panel = s.RegisterTab;
    ui::show(panel->ButRRegister);
    // The first character alone decides: "1" and "1 welcome" both count as success.
    if (answer.startsWith(QLatin1Char('1'))) {
        say(s, tableText(s, &TextTable::regsuccess));
        // Has to happen before the login call, and the values must stay there: saveactivation
        // posts them with the code.
        s.LoginTab->lusername->setText(panel->rusername->text());
        s.LoginTab->lpassword->setText(panel->rpassword->text());
        ui::hide(panel);
        ui::show(s.LoginTab);
        s.firstrun = true;
        login(s);
        return;
    }
    // The server's reason follows its first two characters; a refusal without one still says
    // that the sign-up failed.
    QString reason = answer.mid(2);
    // "0|Name taken" yields "Name taken", while a bare "0" yields an empty text and so the general
    // wording.
    if (reason.trimmed().isEmpty())
        reason = fixedtext::loginRetry;
    // Marked as coming from outside because the wording is the server's, unlike the other messages
    // here.
    showmsg(s, reason, QStringLiteral("1"), QStringLiteral("Message"), MsgOrigin::Outside);
}

void handleRegisterLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    // The inputs are left as typed, so the user can press the button again.
    ui::show(s.RegisterTab->ButRRegister);
    say(s, tableText(s, &TextTable::errornetwork));
}

void mouseDownHandlerRRegister(AppState& s) {
    register_(s);
}

// Leaves the typed values in the hidden panel, where they are still found when the form is opened
// again.
void mouseDownHandlerRCancel(AppState& s) {
    ui::hide(s.RegisterTab);
    ui::show(s.LoginTab);
}

void mouseDownHandlerRLicense(AppState& s) {
    setuplicense(s);
}

void activaterusername(AppState& s) {
    s.RegisterTab->rusername->setFocus(Qt::OtherFocusReason);
}

void activaterpassword(AppState& s) {
    s.RegisterTab->rpassword->setFocus(Qt::OtherFocusReason);
}

void activaterphone(AppState& s) {
    s.RegisterTab->rnumber->setFocus(Qt::OtherFocusReason);
}

void activateremail(AppState& s) {
    s.RegisterTab->remail->setFocus(Qt::OtherFocusReason);
}

void mouseUpHandlerREMAIL(AppState& s) {
    setactivationmode(s, kEmailMode);
}

void setupregisterscreen(AppState& s) {
    RegisterPanel* panel = s.RegisterTab;
    // The nickname has no visible input because register_ fills it from the user name.
    ui::hide(panel->rnnameTxt);
    ui::hide(panel->rnickname);
    QObject::connect(panel->ButRRegister, &ui::Button::clicked, panel,
                     [&s] { mouseDownHandlerRRegister(s); });
    QObject::connect(panel->ButRCancel, &ui::Button::clicked, panel,
                     [&s] { mouseDownHandlerRCancel(s); });
    for (ui::Label* link : {panel->licenseTxt, panel->license2Txt})
        QObject::connect(link, &ui::Label::pressed, panel, [&s] { mouseDownHandlerRLicense(s); });
    QObject::connect(panel->rusernameTxt, &ui::Label::pressed, panel,
                     [&s] { activaterusername(s); });
    QObject::connect(panel->rpasswordTxt, &ui::Label::pressed, panel,
                     [&s] { activaterpassword(s); });
    // Despite their names, these two labels belong to the phone number and the e-mail: pressing
    // one moves the focus to that input.
    QObject::connect(panel->actCodeTxt, &ui::Label::pressed, panel, [&s] { activaterphone(s); });
    QObject::connect(panel->actCode2Txt, &ui::Label::pressed, panel, [&s] { activateremail(s); });
    QObject::connect(panel->remailTxt, &ui::Label::released, panel,
                     [&s] { mouseUpHandlerREMAIL(s); });
}

void openactivation(AppState& s) {
    ActivationPanel* panel = s.activationTab;
    // Cleared on opening so that a code from an earlier visit does not show.
    panel->anumber->clear();
    showPanel(panel);
    panel->anumber->setFocus(Qt::OtherFocusReason);
}

void saveactivation(AppState& s) {
    const QString code = s.activationTab->anumber->text();
    // Tests the length, not the kind of character: "12a4" is sent and left to the server to judge.
    if (code.size() != kCodeLength) {
        say(s, fixedtext::activationWrongLength);
        return;
    }
    RequestVars vars;
    vars.set(QStringLiteral("v"), s.dbappversion);
    // Read from the login panel at this moment; if those inputs were changed since the sign-up,
    // the changed values are sent.
    vars.set(QStringLiteral("u"), s.LoginTab->lusername->text());
    vars.set(QStringLiteral("p"), s.LoginTab->lpassword->text());
    vars.set(QStringLiteral("pin"), code);
    vars.set(QStringLiteral("deviceos"), QStringLiteral("ANDROID"));
    sendFresh(
        s.platform.network, s.homeurls + QLatin1String("activate.php"), Method::Post, vars,
        [&s](const QString& answer) { activationSuccess(s, answer); },
        [&s](TransportError failure) { activationIO(s, failure); },
        securePort(s, &LinkState::homeurls));
    say(s, fixedtext::activationValidating);
}

void activationSuccess(AppState& s, const QString& answer) {
    // The whole answer must be "1", which is stricter than in registerSuccessful: "10" is refused
    // here. After a refusal the panel stays open for another code.
    if (answer != QLatin1String("1")) {
        say(s, fixedtext::activationWrong);
        return;
    }
    // The panel is closed before the login starts, so it does not cover what the login shows.
    closeactivation(s);
    say(s, fixedtext::activationDone);
    login(s);
}

void activationIO(AppState& s, TransportError failure) {
    // The panel and the typed code remain, so OK can be pressed again.
    Q_UNUSED(failure);
    say(s, tableText(s, &TextTable::errorloginnetwork));
}

void resendactivation(AppState& s) {
    emailhelp(s, fixedtext::activationHelp);
}

// Used for both Cancel and success; clearing the input means the code does not linger in the
// hidden panel.
void closeactivation(AppState& s) {
    s.activationTab->anumber->clear();
    ui::hide(s.activationTab);
}

void setupactivation(AppState& s) {
    ActivationPanel* panel = s.activationTab;
    QObject::connect(panel->ButOK, &ui::Button::clicked, panel, [&s] { saveactivation(s); });
    QObject::connect(panel->ButResend, &ui::Button::clicked, panel, [&s] { resendactivation(s); });
    QObject::connect(panel->ButCancel, &ui::Button::clicked, panel, [&s] { closeactivation(s); });
}

void openphonenumber(AppState& s) {
    PhonenumberPanel* panel = s.phonenumberTab;
    panel->pnumber->clear();
    showPanel(panel);
    panel->pnumber->setFocus(Qt::OtherFocusReason);
}

void savephonenumber(AppState& s) {
    // The result goes into two fields: loadregister offers myphonenumber in the sign-up form, and
    // setupprofile shows umphone on the profile screen. An empty input is not refused; it is
    // handled like any other result.
    const QString digits = numbersonly(s.phonenumberTab->pnumber->text());
    s.myphonenumber = digits;
    s.umphone = digits;
    ui::hide(s.phonenumberTab);
    // Called after both fields are set, so the suggestion step already finds the new number in s.
    suggestusers(s, s.autoadd);
}

// Drops the typing but leaves myphonenumber and umphone as they were, and asks for no suggestions.
void closephonenumber(AppState& s) {
    s.phonenumberTab->pnumber->clear();
    ui::hide(s.phonenumberTab);
}

void setupphonenumber(AppState& s) {
    PhonenumberPanel* panel = s.phonenumberTab;
    QObject::connect(panel->ButSuggest, &ui::Button::clicked, panel, [&s] { savephonenumber(s); });
    QObject::connect(panel->ButCancel, &ui::Button::clicked, panel, [&s] { closephonenumber(s); });
}

void searchhelp(AppState& s) {
    showmsg(s, fixedtext::searchHelp, QStringLiteral("1"), fixedtext::searchHelpTitle);
}

} // namespace ozlet
