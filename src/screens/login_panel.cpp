/*
 * Builds the login form at fixed positions, then sets up how the keyboard moves through it. Some
 * controls share the same area, and the start-up visibility decides which of them is seen: the
 * login and sign-up buttons show while the progress text is hidden, and the forgot link shows
 * while its button is hidden. Tab order and focus are wired last because they need the finished
 * widgets.
 */
#include "screens/login_panel.h"

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

LoginPanel::LoginPanel(QWidget* parent) : ui::ScreenPanel(QStringLiteral("LoginTab"), parent) {
    logo = make<ui::ImageView>(QStringLiteral("logo"), 185, 56, 110, 110);
    logo->setSource(QStringLiteral(":/ozlet/logo.svg"));

    ltitle = make<ui::Label>(QStringLiteral("ltitle"), 30, 190, 420, 40);
    ltitle->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));

    lusernamecap = make<ui::Label>(QStringLiteral("lusernamecap"), 40, 262, 400, 34);
    lusernamecap->setFormat(ui::arialFormat(22, true, ui::TitleNavy));
    lusername = make<ui::TextInput>(QStringLiteral("lusername"), 40, 298, 400, 64);
    lusername->setFormat(ui::arialFormat(30, true, Qt::black));
    lusername->setSoftKeyboard(true);

    lpasswordcap = make<ui::Label>(QStringLiteral("lpasswordcap"), 40, 384, 400, 34);
    lpasswordcap->setFormat(ui::arialFormat(22, true, ui::TitleNavy));
    lpassword = make<ui::TextInput>(QStringLiteral("lpassword"), 40, 420, 400, 64);
    lpassword->setFormat(ui::arialFormat(30, true, Qt::black));
    lpassword->setMasked(true);

    ButLogin = make<ui::Button>(QStringLiteral("ButLogin"), 40, 522, 400, 72);
    ui::skinButton(ButLogin);
    ButLogin->setTint(ui::BrandBlue);
    ButLogin->setFormat(ui::arialFormat(26, true, Qt::white));

    ButRegister = make<ui::Button>(QStringLiteral("ButRegister"), 40, 612, 400, 72);
    ui::skinButton(ButRegister);
    ButRegister->setFormat(ui::arialFormat(26, true, ui::BrandBlue));

    // Spans y 560 to 620 and so overlaps ButLogin (522 to 594) and ButRegister (612 to 684). It
    // starts hidden; code that shows it has to hide those two, or they collide.
    loggingtext = make<ui::Label>(QStringLiteral("loggingtext"), 40, 560, 400, 60);
    loggingtext->setFormat(ui::arialFormat(26, true, ui::BrandBlue, Qt::AlignHCenter));
    loggingtext->setText(QStringLiteral("Logging in ..."));
    loggingtext->hide();

    forgottext = make<ui::Label>(QStringLiteral("forgottext"), 40, 712, 400, 40);
    forgottext->setFormat(ui::arialFormat(20, false, ui::BrandBlue, Qt::AlignHCenter));
    forgottext->setText(QStringLiteral("Forgot your username or password?"));

    // Covers the place of forgottext, 700 to 760 against 712 to 752, so only one of the two should
    // be visible.
    ButForgot = make<ui::Button>(QStringLiteral("ButForgot"), 40, 700, 400, 60);
    ui::skinButton(ButForgot);
    ButForgot->setFormat(ui::arialFormat(22, true, ui::BrandBlue));
    ButForgot->hide();

    // The keyboard walks the screen top to bottom; Enter in the user name goes on to the
    // password, where Enter logs in.
    forgottext->setTabStop(true);
    // Each call puts its second widget right after its first, so the chain has to be built from
    // top to bottom. Qt passes over hidden widgets when tabbing, so ButForgot can keep its place
    // and focus goes from ButRegister to forgottext.
    setTabOrder(lusername, lpassword);
    setTabOrder(lpassword, ButLogin);
    setTabOrder(ButLogin, ButRegister);
    setTabOrder(ButRegister, ButForgot);
    setTabOrder(ButForgot, forgottext);
    // The panel is the connection's context, so the link ends with it. With the Tab reason, a Qt
    // line edit selects its existing text on focus, and typing then replaces an old password.
    connect(lusername, &QLineEdit::returnPressed, this,
            [this] { lpassword->setFocus(Qt::TabFocusReason); });
    // Typing goes into the user name as soon as the screen shows.
    setFirstField(lusername);
}

} // namespace ozlet
