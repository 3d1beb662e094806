/*
 * Fills the profile screen from the account fields in AppState, posts the edited values to
 * updprofile.php and takes them over once an answer arrives. A save goes through saveprofile and
 * ends in updatedprofile or updateprofileIO. A ProfileEdit copy travels with the request, so
 * typing done in the meantime does not change what is stored. The account fields stay untouched
 * until the answer, which is why cancelling or a transport failure needs no rollback.
 * setupprofilescreen must run before closeprofile, since it records the position that closeprofile
 * restores.
 */
#include "link/profile_screen.h"

#include <QUrl>

#include "contacts/avatars.h"
#include "link/password_screen.h"
#include "link/url_table.h"
#include "media/upload.h"
#include "screens/profile_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/pick_list.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "shell/toast.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// The values are matched to ProfileEdit's members by position: the user, then nickname, first name
// and so on down to the status text. All ten members are QString, so two swapped lines would still
// compile and store one field under another's name.
ProfileEdit typed(const AppState& s) {
    const ProfilePanel& p = *s.profileTab;
    return {s.user,
            p.nickname->text(),
            p.fname->text(),
            p.lname->text(),
            p.pnumber->text(),
            p.mnumber->text(),
            p.email->text(),
            p.country->text(),
            p.callerid->text(),
            p.statustext->text()};
}

} // namespace

// Overwrites all nine fields on the screen, so call it when the screen is opened and not while the
// user is typing.
void setupprofile(AppState& s) {
    ProfilePanel* p = s.profileTab;
    p->nickname->setText(s.unname);
    p->fname->setText(s.ufname);
    p->lname->setText(s.ulname);
    p->pnumber->setText(s.uphone);
    p->mnumber->setText(s.umphone);
    p->email->setText(s.uemail);
    p->country->setText(s.ucountry);
    p->statustext->setText(s.ustatustext);
    p->callerid->setText(s.ucallerid);
    for (ui::Label* yes : {p->encrypted, p->sharing}) {
        yes->setFormat(s.sectG_fmt);
        yes->setText(fixedtext::profileYes);
    }
    // Offline, or when upic is not a web picture, no load is started and the image view is left as
    // it is.
    if (s.netconnected && isWebPicture(s.upic))
        p->aloader->load(*s.platform.network, QUrl(s.upic));
}

void saveprofile(AppState& s) {
    ProfilePanel* p = s.profileTab;
    // The nickname needs at least four characters: "Ann" is refused, "Anna" passes. The e-mail is
    // tested for being empty, not for its form.
    if (p->nickname->text().size() <= 3 || p->email->text().isEmpty()) {
        showmsg(s, messageOr(s, &TextTable::errorprofileentry));
        return;
    }
    const ProfileEdit sent = typed(s);
    RequestVars vars;
    vars.set(QStringLiteral("rid"), s.streamout);
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("ep"), s.epwd);
    vars.set(QStringLiteral("acid"), s.uaccount);
    vars.set(QStringLiteral("nn"), sent.unname);
    vars.set(QStringLiteral("pn"), sent.uphone);
    vars.set(QStringLiteral("mn"), sent.umphone);
    vars.set(QStringLiteral("fn"), sent.ufname);
    vars.set(QStringLiteral("ln"), sent.ulname);
    vars.set(QStringLiteral("em"), sent.uemail);
    vars.set(QStringLiteral("hc"), sent.ucountry);
    vars.set(QStringLiteral("ci"), sent.ucallerid);
    vars.set(QStringLiteral("stext"), sent.ustatustext);
    // setupprofilescreen hides this box, yet its state is still posted as "1" or "0". It is not
    // part of ProfileEdit, so the answer handler stores nothing for it.
    vars.set(QStringLiteral("exdir"),
             p->cbexdir->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The success handler captures sent by value because the local is gone when the answer comes.
    // Both handlers hold s by reference, so AppState has to outlive the request.
    sendFresh(
        s.platform.network, s.homeurls + QLatin1String("updprofile.php"), Method::Post, vars,
        [&s, sent](const QString&) { updatedprofile(s, sent); },
        [&s](TransportError failure) { updateprofileIO(s, failure); },
        securePort(s, &LinkState::homeurls));
    displaytoast(s, fixedtext::savingProfile, QStringLiteral("S"));
}

void updatedprofile(AppState& s, const ProfileEdit& sent) {
    // An answer that comes after a logout belongs to nobody logged in now.
    if (s.user != sent.user)
        return;
    s.unname = sent.unname;
    s.ufname = sent.ufname;
    s.ulname = sent.ulname;
    s.uphone = sent.uphone;
    s.umphone = sent.umphone;
    s.uemail = sent.uemail;
    s.ucountry = sent.ucountry;
    s.ucallerid = sent.ucallerid;
    s.ustatustext = sent.ustatustext;
    // A late answer does not pull the user away from the screen they went on to.
    if (ui::isShown(s.profileTab))
        closeprofile(s);
    // Stands outside the visibility test: a user who has moved on to another screen still learns
    // that the save went through.
    displaytoast(s, messageOr(s, &TextTable::profilesuccess));
}

void updateprofileIO(AppState& s, TransportError failure) {
    // Every kind of failure gets the same message. The screen stays open with the typed text, so
    // Save can be pressed again.
    Q_UNUSED(failure);
    showmsg(s, messageOr(s, &TextTable::errorprofileupdate));
}

void closeprofile(AppState& s) {
    s.profileTab->item()->setY(s.profileTabypos);
    navigateto(s, QStringLiteral("home"));
}

void profilepicklist(AppState& s, const QString& kind) {
    if (kind != QLatin1String("country"))
        return;
    getpicklist(s, messageOr(s, &TextTable::picklisthomecountry), QStringLiteral("profilecountry"),
                s.dpsmsctylist);
}

void mouseDownHandlerPSave(AppState& s) {
    saveprofile(s);
}

void mouseDownHandlerPCancel(AppState& s) {
    closeprofile(s);
}

void mouseDownHandlerPLCNTY(AppState& s) {
    profilepicklist(s, QStringLiteral("country"));
}

void mouseDownHandlerSaveAvatar(AppState& s) {
    loadSendFile(s, QStringLiteral("Avatar"), QStringLiteral("AVATAR"));
}

void mouseDownHandlerPPassword(AppState& s) {
    loadpassword(s);
}

void setupprofilescreen(AppState& s) {
    ProfilePanel* p = s.profileTab;
    // The casts give the braced list one common element type, as the controls are of different
    // classes. The hidden caller ID is still filled by setupprofile and posted by saveprofile.
    for (QWidget* w : {static_cast<QWidget*>(p->ButBack), static_cast<QWidget*>(p->picklistCOUNTRY),
                       static_cast<QWidget*>(p->callerid), static_cast<QWidget*>(p->calleridTxt),
                       static_cast<QWidget*>(p->cbexdir), static_cast<QWidget*>(p->excludeTxt)})
        ui::hide(w);
    // The picture fills the circle, stretched as the picture server sizes it.
    p->aloader->setCircular(true);
    p->aloader->setSmoothing(true);
    p->aloader->setFit(ui::ImageView::Fit::Stretch);
    // Has to be read before anything moves the panel; a later reading would make a shifted
    // position the one closeprofile returns to.
    s.profileTabypos = p->item()->y();

    // The panel is the context object of these connections, so they end when it is destroyed; the
    // captured AppState must live at least as long.
    QObject::connect(p->ButPSave, &ui::Button::clicked, p, [&s] { mouseDownHandlerPSave(s); });
    QObject::connect(p->ButPCancel, &ui::Button::clicked, p, [&s] { mouseDownHandlerPCancel(s); });
    QObject::connect(p->ButBack, &ui::Button::clicked, p, [&s] { mouseDownHandlerPCancel(s); });
    for (ui::Label* l : {p->country, p->countryTxt})
        QObject::connect(l, &ui::Label::released, p, [&s] { mouseDownHandlerPLCNTY(s); });
    QObject::connect(p->countrySelect, &ui::ImageView::released, p,
                     [&s] { mouseDownHandlerPLCNTY(s); });
    QObject::connect(p->aloader, &ui::ImageView::pressed, p,
                     [&s] { mouseDownHandlerSaveAvatar(s); });
    QObject::connect(p->ButPAvatar, &ui::Button::pressed, p,
                     [&s] { mouseDownHandlerSaveAvatar(s); });
    QObject::connect(p->ButPPassword, &ui::Button::clicked, p,
                     [&s] { mouseDownHandlerPPassword(s); });
}

} // namespace ozlet
