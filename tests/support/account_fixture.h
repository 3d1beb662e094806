#pragma once

#include <QTest>

#include "counting_network.h"
#include "link/options_screen.h"
#include "link/password_screen.h"
#include "link/profile_screen.h"
#include "login_fixture.h"
#include "screens/toast_panel.h"
#include "shell/navbar.h"
#include "shell/router.h"
#include "shell/text_styles.h"
#include "ui/label.h"

namespace ozlet::test {

// The login's run with the account screens set up as the start-up sets them, logged in through
// the fake server with every variable of a login answer.
struct AccountFixture : LoginFixture {
    // The hash the login answer gives.
    static QString hash() { return QStringLiteral("0123456789abcdef0123456789abcdef"); }

    // The requests of the account screens and the picture loads, noted as they are sent; the
    // login's own slots keep the platform's first network.
    CountingNetwork net;

    AccountFixture() {
        fp.bundle.network = &net;
        setupTextFormats(s);
        setupTints(s);
        setlanguage(s, QStringLiteral("EN"));
        setupnavbuttons(s);
        setupprofilescreen(s);
        setuppasswordscreen(s);
        setupoptionsscreen(s);
    }

    // Logs in with the password typed, or with the saved hash in the password field as the
    // automatic login at start-up does.
    void logIn(const QString& password = QStringLiteral("typed pw")) {
        server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        type(QStringLiteral("alice"), password);
        login(s);
        QTRY_VERIFY(s.loggedin);
        alerts.shown.clear();
    }

    QString toast() const { return s.toastTab->toastTitle->text(); }
    bool shows(const QWidget* w) const { return w != nullptr && !w->isHidden(); }
};

} // namespace ozlet::test
