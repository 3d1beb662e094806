#include <QTest>
#include <optional>

#include "link/info_screens.h"
#include "link/login.h"
#include "link/logout.h"
#include "link/password_screen.h"
#include "link/signup.h"
#include "screens/activation_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/forgot_panel.h"
#include "screens/login_panel.h"
#include "screens/notification_panel.h"
#include "screens/password_panel.h"
#include "screens/profile_panel.h"
#include "screens/register_panel.h"
#include "screens/search_panel.h"
#include "support/router_fixture.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

using namespace ozlet;
using ozlet::test::RouterFixture;

namespace {

// Opens a screen or pop-up the way the app does.
void openOverlay(RouterFixture& f, const QString& what) {
    AppState& s = f.s;
    if (what == QLatin1String("about")) {
        loadabout(s);
    } else if (what == QLatin1String("licence")) {
        registeron(s);
        setuplicense(s);
    } else if (what == QLatin1String("notifications")) {
        s.notificationTab->show();
        ui::raise(s.notificationTab);
    } else if (what == QLatin1String("contact actions")) {
        s.contactSelectTab->show();
        ui::raise(s.contactSelectTab);
    } else if (what == QLatin1String("pick list")) {
        Alerts::PickList list;
        list.title = QStringLiteral("Country");
        list.rows = {QStringLiteral("Czechia"), QStringLiteral("Chile")};
        s.platform.alerts->pickList(list);
    } else if (what == QLatin1String("password")) {
        navigateto(s, QStringLiteral("profile"));
        loadpassword(s);
    } else if (what == QLatin1String("forgot")) {
        forgot(s);
    } else if (what == QLatin1String("sign-up")) {
        registeron(s);
    } else if (what == QLatin1String("activation")) {
        openactivation(s);
    } else if (what != QLatin1String("nothing")) {
        navigateto(s, what); // search, profile, options, login
    }
}

void pressInWindow(RouterFixture& f, Qt::Key key) {
    QTest::keyClick(f.stage.window()->windowHandle(), key);
}

} // namespace

// The desktop's own key habits on top of the back-key table and the menu key.
class DesktopKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A menu left open when the user logs out still closes on the key.
    void menuKeyClosesAnOpenMenuLoggedOut() {
        RouterFixture f;
        f.show({QStringLiteral("contactTab")});
        f.s.loggedin = true;
        QVERIFY(onKeyPress(f.s, DeviceKey::Menu));
        QVERIFY(f.shows(QStringLiteral("popuplistmc")));
        f.s.loggedin = false;
        QVERIFY(onKeyPress(f.s, DeviceKey::Menu));
        QVERIFY(!f.shows(QStringLiteral("popuplistmc")));
        QVERIFY(!f.shows(QStringLiteral("popuplistbg")));
    }

    // Escape never costs the window: on the login screen it does nothing, where Alt+Left ends
    // the app as the back key does. Over the login screen's own pop-ups it still closes them.
    void escapeOnTheLoginScreenKeepsTheAppRunning() {
        RouterFixture f;
        AppState& s = f.s;
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.show({QStringLiteral("LoginTab"), QStringLiteral("forgotTab")});
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Escape);
        QVERIFY(!f.shows(QStringLiteral("forgotTab")));
        QVERIFY(f.shows(QStringLiteral("LoginTab")));

        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Escape);
        QVERIFY(onKeyPress(s, DeviceKey::Escape)); // swallowed, not left to the system
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("LoginTab")});
        f.fp.clock.advance(5000);
        QVERIFY(f.fp.process.quitCodes.isEmpty());

        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f.shownScreens(), QStringList());
        f.fp.clock.advance(1500);
        QCOMPARE(f.fp.process.quitCodes, QList<int>{0});
    }

    // Escape closes whatever lies on top and leaves the screen beneath as it was; on the
    // sign-up and activation screens it is their Cancel, on the login screen it does nothing.
    void escapeClosesEachOverlay_data() {
        QTest::addColumn<QStringList>("beneath"); // shown before the overlay opens
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("closed");      // the overlay's panel, hidden afterwards
        QTest::addColumn<QStringList>("kept");    // still shown afterwards
        QTest::addColumn<QStringList>("screens"); // main screens afterwards
        const QStringList contacts{QStringLiteral("contactTab")};
        const QStringList login{QStringLiteral("LoginTab")};
        QTest::newRow("about") << contacts << "about"
                               << "aboutTab" << contacts << contacts;
        QTest::newRow("about over the chat") << QStringList{QStringLiteral("IMTab")} << "about"
                                             << "aboutTab" << QStringList{QStringLiteral("IMTab")}
                                             << QStringList{QStringLiteral("IMTab")};
        QTest::newRow("licence") << login << "licence"
                                 << "licenseTab" << QStringList{QStringLiteral("RegisterTab")}
                                 << QStringList();
        QTest::newRow("notifications") << contacts << "notifications"
                                       << "notificationTab" << contacts << contacts;
        QTest::newRow("notifications over the groups")
            << QStringList{QStringLiteral("groupTab")} << "notifications"
            << "notificationTab" << QStringList{QStringLiteral("groupTab")}
            << QStringList{QStringLiteral("groupTab")};
        QTest::newRow("search") << contacts << "search"
                                << "searchTab" << contacts << contacts;
        QTest::newRow("profile") << contacts << "profile"
                                 << "profileTab" << contacts << contacts;
        QTest::newRow("password") << contacts << "password"
                                  << "passwordTab" << QStringList{QStringLiteral("profileTab")}
                                  << QStringList{QStringLiteral("profileTab")};
        QTest::newRow("options") << contacts << "options"
                                 << "optionsTab" << contacts << contacts;
        QTest::newRow("contact actions") << contacts << "contact actions"
                                         << "contactSelectTab" << contacts << contacts;
        QTest::newRow("pick list") << contacts << "pick list"
                                   << "" << contacts << contacts;
        QTest::newRow("forgot") << login << "forgot"
                                << "forgotTab" << login << login;
        QTest::newRow("sign-up is Cancel") << login << "sign-up"
                                           << "RegisterTab" << login << login;
        QTest::newRow("activation is Cancel") << login << "activation"
                                              << "activationTab" << login << login;
        QTest::newRow("login does nothing") << login << "nothing"
                                            << "" << login << login;
    }
    void escapeClosesEachOverlay() {
        QFETCH(QStringList, beneath);
        QFETCH(QString, open);
        QFETCH(QString, closed);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, screens);
        RouterFixture f;
        AppState& s = f.s;
        s.loggedin = !beneath.contains(QStringLiteral("LoginTab"));
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.show(beneath);
        openOverlay(f, open);
        if (!closed.isEmpty())
            QVERIFY(f.shows(closed));
        s.activationTab->anumber->setText(QStringLiteral("12345"));

        pressInWindow(f, Qt::Key_Escape);

        if (!closed.isEmpty())
            QVERIFY2(!f.shows(closed), qPrintable(closed));
        for (const QString& n : kept)
            QVERIFY2(f.shows(n), qPrintable(n));
        QCOMPARE(f.shownScreens(), screens);
        QCOMPARE(f.alerts.openCount(), 0);
        if (open == QLatin1String("activation"))
            QVERIFY(s.activationTab->anumber->text().isEmpty()); // as Cancel leaves it
        f.fp.clock.advance(5000);
        QVERIFY(f.fp.process.quitCodes.isEmpty());
    }

    // A form's first field has the focus when it opens, and closing a form over another gives
    // the focus back to the one beneath.
    void formsFocusTheirFirstField_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("afterEscape"); // "" when Escape is not tried
        QTest::newRow("login") << "login"
                               << "lusername"
                               << "lusername";
        QTest::newRow("forgot") << "forgot"
                                << "forgotTab/remail"
                                << "lusername";
        QTest::newRow("sign-up") << "sign-up"
                                 << "RegisterTab/rusername"
                                 << "lusername";
        QTest::newRow("activation") << "activation"
                                    << "activationTab/anumber"
                                    << "lusername";
        QTest::newRow("profile") << "profile"
                                 << "profileTab/nickname"
                                 << "";
        QTest::newRow("password") << "password"
                                  << "passwordTab/cpassword"
                                  << "profileTab/nickname";
        QTest::newRow("search") << "search"
                                << "searchTab/searchTxt"
                                << "";
    }
    void formsFocusTheirFirstField() {
        QFETCH(QString, open);
        QFETCH(QString, field);
        QFETCH(QString, afterEscape);
        RouterFixture f;
        AppState& s = f.s;
        const auto input = [&f](const QString& path) -> QWidget* {
            const QString panel = path.contains(QLatin1Char('/'))
                                      ? path.section(QLatin1Char('/'), 0, 0)
                                      : QStringLiteral("LoginTab");
            return f.panel(panel)->findChild<ui::TextInput*>(path.section(QLatin1Char('/'), -1));
        };
        f.stage.show();
        f.stage.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.stage));
        // The user was on the login screen and had clicked away from its fields.
        navigateto(s, QStringLiteral("login"));
        s.LoginTab->ButLogin->setFocus();
        s.loggedin = open == QLatin1String("profile") || open == QLatin1String("password") ||
                     open == QLatin1String("search");
        if (s.loggedin || open == QLatin1String("login"))
            navigateto(s, QStringLiteral("home"));
        openOverlay(f, open);

        QWidget* first = input(field);
        QVERIFY(first != nullptr);
        QTRY_VERIFY2(first->hasFocus(), qPrintable(field));
        QTest::keyClicks(&f.stage, QStringLiteral("ab"));
        QCOMPARE(static_cast<ui::TextInput*>(first)->text().right(2), QStringLiteral("ab"));

        if (afterEscape.isEmpty())
            return;
        pressInWindow(f, Qt::Key_Escape);
        QWidget* back = input(afterEscape);
        QTRY_VERIFY2(back->hasFocus(), qPrintable(afterEscape));
    }

    // Everywhere else Escape is the back key of the table.
    void escapeGoesBackElsewhere_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("chat") << "IMTab" << QStringList{QStringLiteral("contactTab")};
        QTest::newRow("groups") << "groupTab" << QStringList{QStringLiteral("contactTab")};
        QTest::newRow("search") << "searchTab" << QStringList{QStringLiteral("contactTab")};
        QTest::newRow("contacts") << "contactTab" << QStringList{QStringLiteral("contactTab")};
    }
    void escapeGoesBackElsewhere() {
        QFETCH(QString, screen);
        QFETCH(QStringList, after);
        RouterFixture f;
        f.show({screen});
        QCOMPARE(onKeyPress(f.s, DeviceKey::Escape), screen != QLatin1String("contactTab"));
        QCOMPARE(f.shownScreens(), after);
        f.fp.clock.advance(5000);
        QVERIFY(f.fp.process.quitCodes.isEmpty());
    }
};

QTEST_MAIN(DesktopKeysTest)
#include "desktop_keys_test.moc"
