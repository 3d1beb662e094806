/*
 * Drives the about, licence and web view screens through the calls that open and close them, and
 * reads the results from the panels, the fake launcher and the fake server. InfoFixture wires the
 * screens and fills the settings, device address, OS version and user that the expected texts are
 * built from. The support mail and web page tests look at what reached the launcher, so no mail
 * program or browser starts. Tests that change the state do so before the load call whose output
 * they check.
 */
#include <QTest>
#include <QUrlQuery>

#include "link/info_screens.h"
#include "screens/about_panel.h"
#include "screens/license_panel.h"
#include "screens/webview_panel.h"
#include "shell/router.h"
#include "support/login_fixture.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_area.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

bool visible(const QWidget* w) {
    // isHidden() reads the widget's own flag, so this works without the stage being shown, where
    // isVisible() would be false. A null widget counts as not visible.
    return w && !w->isHidden();
}

// The login screen's app with the about and licence screens wired as at start.
struct InfoFixture : LoginFixture {
    InfoFixture() {
        setupabout(s);
        setuplicensescreen(s);
        fp.settings.setHost(Settings::Role::Web, QStringLiteral("www.quomar.test"), 80, 443);
        fp.device.interfaces = DeviceLayer::InterfaceAddresses{{QStringLiteral("10.0.0.7")}};
        s.myosversion = QStringLiteral("13");
        s.user = QStringLiteral("alice");
    }

    // The mail link handed to the system last, with its decoded fields.
    QUrl lastMail() const {
        // An empty QUrl stands for no link at all, so a test that expected a mail fails on the
        // comparison and does not read from an empty list.
        return fp.launcher.opened.isEmpty() ? QUrl() : fp.launcher.opened.last();
    }
};

QString toolkitVersion() {
    // Four characters are kept of the version of the running Qt library: 6.5.3 gives "6.5." with
    // its last dot, and 6.10.1 gives "6.10".
    return QString::fromLatin1(qVersion()).left(4);
}

} // namespace

class InfoScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The version line names the app, the toolkit, the OS and the network type; offline that
    // type is "unknown", and the addresses are the last ones known.
    void aboutShowsTheVersionAndTheAddresses_data() {
        QTest::addColumn<QString>("nettype");
        QTest::newRow("wifi") << "WiFi";
        QTest::newRow("offline") << "unknown";
    }
    void aboutShowsTheVersionAndTheAddresses() {
        QFETCH(QString, nettype);
        InfoFixture f;
        f.s.nettype = nettype;
        f.s.externalIP = QStringLiteral("203.0.113.9");
        f.s.localPort = 31234;
        loadabout(f.s);
        AboutPanel* about = f.s.aboutTab;
        QVERIFY(visible(about));
        // The about screen opens over the login screen without hiding it, and the item with the
        // higher z value is drawn on top.
        QVERIFY(about->item()->zValue() > f.s.LoginTab->item()->zValue());
        // With Qt 6.5.3 and the wifi row the whole line reads "3.41 ( 6.5., 13 ) WiFi".
        QCOMPARE(about->aboutCreditTxt1->text(), QStringLiteral("3.41 ( ") + toolkitVersion() +
                                                     QStringLiteral(", 13 ) ") + nettype);
        QCOMPARE(about->internalIP->text(), QStringLiteral("10.0.0.7"));
        QCOMPARE(f.s.localIP, QStringLiteral("10.0.0.7"));
        QCOMPARE(about->externalIP->text(), QStringLiteral("203.0.113.9"));
        QCOMPARE(about->internalPort->text(), QStringLiteral("31234"));
        const QString text = about->aboutTxt->toPlainText();
        QVERIFY(text.startsWith(QLatin1String("About Quomar:")));
        QVERIFY(text.contains(QLatin1String("www.quomar.test")));
        QVERIFY(text.contains(QLatin1String("registered trademark")));
        // Nothing is loaded for it.
        QCOMPARE(f.server.requestCount(), 0);

        about->aboutClose->click();
        QVERIFY(!visible(about));
    }

    void aScreenSwitchHidesTheAbout() {
        InfoFixture f;
        loadabout(f.s);
        navigateto(f.s, QStringLiteral("login"));
        QVERIFY(!visible(f.s.aboutTab));
    }

    // The texts stay unselectable whenever they render.
    void theTextsStayUnselectable() {
        InfoFixture f;
        loadabout(f.s);
        setuplicense(f.s);
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        for (ui::TextArea* area : {f.s.aboutTab->aboutTxt, f.s.licenseTab->licenseTxt}) {
            // Selection is switched on by hand and grab() then forces a paint. Finding the flags
            // cleared afterwards shows that rendering itself resets them, not just the set-up.
            area->setTextInteractionFlags(Qt::TextSelectableByMouse);
            area->viewport()->grab();
            QCOMPARE(area->textInteractionFlags(), Qt::NoTextInteraction);
        }
    }

    // The support mail: the subject and body of the support address, each encoded whole, so
    // no user name can add a field of its own.
    void theSupportMail_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("plain") << "alice";
        // Put in unencoded, this name would end the subject at the & and add a cc field; it has to
        // arrive as plain text.
        QTest::newRow("delimiters") << "a&cc=x@evil.test?b=1";
        QTest::newRow("escapes and blanks") << "x%20y +z";
        QTest::newRow("line break") << "line\nBcc: x";
    }
    void theSupportMail() {
        QFETCH(QString, user);
        InfoFixture f;
        f.s.user = user;
        loadabout(f.s);
        f.s.aboutTab->aboutButEmailHelp->click();
        QCOMPARE(f.fp.launcher.opened.size(), 1);
        const QUrl mail = f.lastMail();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), QStringLiteral("help@quomar.test"));
        const QUrlQuery query(mail);
        const auto items = query.queryItems(QUrl::FullyDecoded);
        // Exactly two fields: a delimiter let through from the user name would show up here as a
        // third.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].first, QStringLiteral("subject"));
        QCOMPARE(items[0].second,
                 QStringLiteral("Ozlet user: ") + user + QStringLiteral(" - Support (v3.41)"));
        QCOMPARE(items[1].first, QStringLiteral("body"));
        // The body is expected with CRLF line breaks, so a \n in the user name becomes \r\n there,
        // while the subject above keeps it as typed.
        QString userLines = user;
        userLines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        QCOMPARE(items[1].second, QStringLiteral("Hi,\r\n\r\n\r\n\r\nMy Ozlet UserID is: ") +
                                      userLines +
                                      QStringLiteral("\r\nMy App version is: 3.41\r\n"));
        QVERIFY(mail.toEncoded().contains("%0D%0A"));
    }

    void resellerModeMailsTheResellersAddress() {
        InfoFixture f;
        f.s.businessversion = true;
        f.s.refemail = QStringLiteral("help@reseller.test");
        emailhelp(f.s);
        QCOMPARE(f.lastMail().path(), QStringLiteral("help@reseller.test"));
    }

    // Turning reseller mode off puts the help line back to the operator's support address.
    void enablebusinessResetsTheHelpLine() {
        InfoFixture f;
        f.s.businessversion = true;
        // Text and caption start from values that differ from the expected ones, so the checks
        // below can only pass if enablebusiness() writes both.
        f.s.aboutTab->aboutHelpContentTxt->setText(QStringLiteral("Email customer service at: x"));
        f.s.aboutTab->aboutButEmailHelp->setCaption(QStringLiteral("mail"));
        enablebusiness(f.s, false);
        QVERIFY(!f.s.businessversion);
        QCOMPARE(f.s.aboutTab->aboutHelpContentTxt->text(),
                 QStringLiteral("Email customer service at: help@quomar.test"));
        QCOMPARE(f.s.aboutTab->aboutButEmailHelp->caption(), QStringLiteral("email"));
        QCOMPARE(f.server.requestCount(), 0);
    }

    // The agreement: a title, thirteen numbered sections and the closing with the website.
    void theLicenceText() {
        InfoFixture f;
        setuplicense(f.s);
        QVERIFY(visible(f.s.licenseTab));
        const QString text = f.s.licenseTab->licenseTxt->toPlainText();
        QVERIFY(text.startsWith(QLatin1String("OZLET END USER LICENSE AGREEMENT")));
        // Looks for "1) " up to "13) "; the number is passed as the failure message, so a failing
        // run names the section.
        for (int n = 1; n <= 13; ++n)
            QVERIFY2(text.contains(QString::number(n) + QStringLiteral(") ")),
                     qPrintable(QString::number(n)));
        QVERIFY(!text.contains(QLatin1String("14) ")));
        QVERIFY(text.contains(QLatin1String("www.quomar.test")));
        // A leftover %1 would mean that the website was never filled into the text.
        QVERIFY(!text.contains(QLatin1String("%1")));
        QCOMPARE(f.s.licenseTab->licenseTxt->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }

    // The system browser is the web view: only http and https pages with a host reach it.
    void openwebview_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://maps.example.com/place?q=50.08,14.42" << true;
        QTest::newRow("http") << "http://info.example.com/a" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("mailto") << "mailto:x@example.com" << false;
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("not a URL") << "see you at 5" << false;
        QTest::newRow("empty") << "" << false;
    }
    void openwebview() {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        InfoFixture f;
        // The qualified name is needed: inside this class a bare openwebview means the test method
        // itself, which takes no arguments.
        ozlet::openwebview(f.s, url);
        QCOMPARE(f.fp.launcher.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(f.fp.launcher.opened.first(), QUrl(url));
        // The page goes to the system browser, so the app's own web view screen stays hidden for
        // accepted and refused addresses alike.
        QVERIFY(!visible(f.s.webviewTab));
    }

    void closewebviewHidesItsScreen() {
        InfoFixture f;
        f.s.webviewTab->show();
        closewebview(f.s);
        QVERIFY(!visible(f.s.webviewTab));
        // The second call finds the screen already hidden and must leave it so.
        closewebview(f.s);
        QVERIFY(!visible(f.s.webviewTab));
    }
};

// The screens are widgets and need the QApplication that this macro creates.
QTEST_MAIN(InfoScreensTest)
#include "info_screens_test.moc"
