#include <QTest>

#include "screens/login_panel.h"
#include "support/router_fixture.h"

using namespace ozlet;
using ozlet::test::RouterFixture;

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
