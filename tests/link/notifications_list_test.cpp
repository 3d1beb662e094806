/*
 * Drives the notification list through its life: entries arrive, are counted on the badge, saved
 * encrypted, read back, scrolled, chosen and cleaned away. The fixture holds one logged-in app
 * state on a stage of design size, and fake storage, clock, alerts and server stand in for the
 * device. Tests add entries through the app's own calls, send real mouse and wheel events to the
 * stage, then compare the in-memory list, the badge and the stored bytes. The clock moves when a
 * test advances it, so arrival times and scroll animations can be checked exactly. Stored files
 * are also checked from outside, by a second app state and by a reference cipher.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "link/activity.h"
#include "link/activity_actions.h"
#include "link/escape.h"
#include "link/login.h"
#include "link/notification_file.h"
#include "link/notifications_list.h"
#include "model/notification_fields.h"
#include "screens/avmessage_panel.h"
#include "screens/location_panel.h"
#include "screens/notification_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/receivefile_panel.h"
#include "shell/message_box.h"
#include "shell/navbar.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "shell/text_styles.h"
#include "support/activity_fixture.h"
#include "support/login_fixture.h"
#include "support/mcrypt_oracle.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace nf = notificationfield;

namespace {

using Root = FileStore::Root;

// The fixture encrypts under this key, so a test that reads its file back must pass the same one.
// It stays within Latin-1 because the reference check converts it with toLatin1.
const QString kKey = QStringLiteral("POSKEY77-the-users-own-key");

// The logged-in app with the list screen and the activity button set up, on a stage the size
// of the design, so window points are design points.
struct ListFixture : ActivityFixture {
    ListFixture() {
        setupTextFormats(s);
        // Saving encrypts under mkey, so it has to be set before the first entry is added.
        s.mkey = kKey;
        // Choosing an entry needs a known network type as well as a login; with "unknown" it ends
        // in an error alert instead of the prompt.
        s.nettype = QStringLiteral("wifi");
        addContact(QStringLiteral("carol99"));
        setupactivitybutton(s);
        setupNotifications(s);
    }

    // Needed before mouse or wheel events are sent. A failing QVERIFY here returns from this
    // helper alone: the test is marked failed but its body goes on.
    void showStage() {
        stage.resize(480, 800);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
    }

    // Worked out anew at each call from the current state. It is empty for a user name that can't
    // serve as a file name, and a test that changes the user must take the path beforehand.
    QString path() const { return notificationFile(s); }
    QByteArray file() const { return fp.files.read(Root::AppStorage, path()); }
    bool fileExists() const { return fp.files.exists(Root::AppStorage, path()); }

    // The entries as "type:from", in list order.
    QStringList entries() const {
        // Row 0 is the newest entry, so the result reads from the latest arrival to the oldest.
        QStringList out;
        for (const Record& r : s.dpnotification.rows())
            out << r.str(nf::type) + QLatin1Char(':') + r.str(nf::from);
        return out;
    }

    // A hidden badge gives a null string, which QCOMPARE treats as equal to an empty one.
    QString badge() const {
        return s.ButActivity->isHidden() ? QString() : s.ButActivity->caption();
    }

    // A null msg is replaced by the prompt the app would build for that type and sender, while an
    // empty but non-null msg is passed on unchanged. Data rows use QString() to ask for the
    // prompt.
    void add(const QString& type, const QString& from, const QString& msg = QString(),
             const QString& fileid = QStringLiteral(""),
             const QString& filepath = QStringLiteral("")) {
        addNotification(s, type, from, msg.isNull() ? prompt(type, from) : msg, QStringLiteral(""),
                        fileid, filepath);
        // The step gives successive entries different dates. Adding 100 entries moves the clock on
        // by 100 seconds.
        fp.clock.advance(1000); // the next one arrives later
    }

    QString prompt(const QString& type, const QString& from) const {
        if (type == QLatin1String("FILE"))
            return activityPrompt(s, ActivityKind::RecFile, from);
        if (type == QLatin1String("AVMSG"))
            return activityPrompt(s, ActivityKind::AvMessage, from);
        if (type == QLatin1String("REQ"))
            return activityPrompt(s, ActivityKind::Request, from);
        // Other types get a "latitude|longitude" text, the form in which a location entry carries
        // its numbers.
        return QStringLiteral("51.5|-0.12");
    }

    ui::ListView* list() const { return s.notificationTab->notList; }

    // A point of the list, in window pixels: x across the middle, y from the list's top.
    QPoint listPoint(double y) const {
        // The point goes from list to panel to scene to viewport, so it stays right wherever the
        // panel stands when the call is made.
        const QPointF inPanel = list()->mapTo(s.notificationTab, QPoint(240, 0)) + QPointF(0, y);
        return stage.mapFromScene(s.notificationTab->item()->mapToScene(inPanel));
    }
    // Aims at the middle of a 70 pixel row, less what is scrolled away. Row 2 is at 2 * 70 + 35 =
    // 175 in an unscrolled list and at 85 once it is scrolled by 90.
    QPoint rowPoint(int row) const { return listPoint(row * 70 + 35 - list()->scrollPosition()); }

    void mouse(QEvent::Type type, const QPoint& at) {
        // Qt reports the button that caused an event apart from the buttons held during it. A move
        // is caused by none but has the left one held, which makes it a drag; a release is caused
        // by the left one and leaves none held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), stage.viewport()->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        // sendEvent delivers before it returns, so a test can check the result on the next line
        // without running the event loop.
        QApplication::sendEvent(stage.viewport(), &e);
    }
    // An angle of 120 is one notch in Qt's units. Negative values scroll towards later rows,
    // positive ones back to the top.
    void wheel(const QPoint& at, int angle) {
        QWheelEvent e(QPointF(at), stage.viewport()->mapToGlobal(QPointF(at)), QPoint(),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(stage.viewport(), &e);
    }
    void click(const QPoint& at) {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    // The centre is mapped from where the badge stands now, so the click also follows a badge that
    // has been moved. It is sent even while the badge is hidden.
    void clickBadge() {
        const QPoint centre(s.ButActivity->width() / 2, s.ButActivity->height() / 2);
        click(stage.mapFromScene(ui::itemOf(s.ButActivity)->mapToScene(QPointF(centre))));
    }
    // Lets running list moves finish.
    void settle() { fp.clock.advance(1100); }
};

// The user's stored list as another run of the app reads it back under a key.
RecordList readBack(FakePlatform& fp, const QString& user, const QString& key) {
    // A fresh state and stage on the same platform share nothing with the first run but its
    // storage, so what comes back must have been in the file.
    AppState s(fp.platform());
    ui::Stage stage;
    createPanels(s, stage);
    // User and key go in before the read: the first decides the file, the second which of its
    // items can be deciphered.
    s.user = user;
    s.mkey = key;
    readNotifications(s);
    return s.dpnotification;
}

// Every form-R item of a stored list, as its hex text.
QStringList cipherTexts(const QByteArray& file) {
    QStringList out;
    // An item that lacks its closing tag does not match, so a cut-off tail is not counted.
    const QRegularExpression item(QStringLiteral("<not>([^<]*)</not>"));
    // Latin-1 maps each byte to one character, so arbitrary file bytes can't upset the search.
    for (const QRegularExpressionMatch& m : item.globalMatch(QString::fromLatin1(file)))
        out << m.captured(1);
    return out;
}

} // namespace

// Each test builds its own state, so none depends on the order they run in. A slot ending in _data
// supplies the rows for the test of the same name.
class NotificationsListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An entry is identified by type and sender. The second request from carol99 takes her from
    // row 1 to row 0 with a new date, while the count stays 2 and the device does not vibrate
    // again.
    void aRepeatedRequestRefreshesItsEntryInPlace() {
        ListFixture f;
        gotactivity(f.s, QStringLiteral("x<req>carol99</req>"));
        f.fp.clock.advance(1000);
        gotactivity(f.s, QStringLiteral("x<req>dave</req>"));
        f.fp.clock.advance(1000);
        QCOMPARE(f.entries(), (QStringList{"REQ:dave", "REQ:carol99"}));
        QCOMPARE(f.badge(), QStringLiteral("2"));
        // Counted after both first arrivals, so the comparison at the end sees just what the
        // repeat adds.
        const int vibrations = f.commands(DeviceCommand::Vibrate);

        gotactivity(f.s, QStringLiteral("x<req>carol99</req>"));
        QCOMPARE(f.entries(), (QStringList{"REQ:carol99", "REQ:dave"}));
        QCOMPARE(f.badge(), QStringLiteral("2"));
        const Record top = f.s.dpnotification.at(0);
        QCOMPARE(top.str(nf::label), QStringLiteral("Contact Request from\ncarol99"));
        QCOMPARE(top.str(nf::icon), QStringLiteral("pop_smiley"));
        // The clock has not moved since the repeat came in, so the entry must carry the current
        // time and not that of the first request, two seconds earlier.
        QCOMPARE(top.str(nf::date), QString::number(f.fp.clock.nowMs()));
        QCOMPARE(f.commands(DeviceCommand::Vibrate), vibrations);
    }

    // The sender alone does not make a duplicate: the same name under another type gets its own
    // row, label, icon and vibration.
    void aFileOfferAndARequestFromOneSenderAreTwoEntries() {
        ListFixture f;
        f.add(QStringLiteral("REQ"), QStringLiteral("carol99"));
        f.add(QStringLiteral("FILE"), QStringLiteral("carol99"), QString(), QStringLiteral("7"),
              QStringLiteral("up.example/f/a.jpg"));
        QCOMPARE(f.entries(), (QStringList{"FILE:carol99", "REQ:carol99"}));
        QCOMPARE(f.s.dpnotification.at(0).str(nf::label), QStringLiteral("File from\ncarol99"));
        QCOMPARE(f.s.dpnotification.at(0).str(nf::icon), QStringLiteral("pop_sharefile"));
        // Each new entry buzzed once.
        QCOMPARE(f.commands(DeviceCommand::Vibrate), 2);
    }

    // The rows sit on both sides of the limit: 99 is still written as a number, 100 is the first
    // count shown as "++".
    void theBadgeCounts_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("1");
        QTest::newRow("99") << 99 << QStringLiteral("99");
        QTest::newRow("100") << 100 << QStringLiteral("++");
        QTest::newRow("101") << 101 << QStringLiteral("++");
    }
    void theBadgeCounts() {
        QFETCH(int, entries);
        QFETCH(QString, badge);
        ListFixture f;
        for (int i = 0; i < entries; ++i)
            f.add(QStringLiteral("REQ"), QStringLiteral("user") + QString::number(i));
        QCOMPARE(f.badge(), badge);
        // The limit concerns the caption alone; the list itself goes on growing past 99.
        QCOMPARE(f.s.dpnotification.length(), entries);
        // The badge must be stacked no lower than the search icon, or the icon could cover it.
        if (entries > 0)
            QVERIFY(ui::itemOf(f.s.ButActivity)->zValue() >= ui::itemOf(f.s.searchIcon)->zValue());
    }

    void theBadgeStepsAsideForTheNearbyMap() {
        ListFixture f;
        const double home = ui::itemOf(f.s.ButActivity)->x();
        f.s.locationTab->show();
        // Adding an entry refreshes the badge, and that refresh looks at whether the map panel is
        // shown and shifts the badge right by 112.5.
        f.add(QStringLiteral("REQ"), QStringLiteral("zed"));
        QCOMPARE(ui::itemOf(f.s.ButActivity)->x(), home + 112.5);
        f.s.locationTab->hide();
        // The badge is placed during an update, so one is run after the map is hidden before its
        // old position is expected back.
        updateNotifications(f.s, false);
        QCOMPARE(ui::itemOf(f.s.ButActivity)->x(), home);
    }

    // A live label breaks the line before the sender, while one built from the file has a space
    // there. That is why the label is checked on its own and left out of the field loop below.
    void afterARestartTheEntriesComeBackOnOneLine() {
        ListFixture f;
        f.add(QStringLiteral("REQ"), QStringLiteral("carol99"));
        // The ampersand and the space in the path have to survive escaping, encryption and the way
        // back.
        f.add(QStringLiteral("FILE"), QStringLiteral("carol99"), QString(), QStringLiteral("992"),
              QStringLiteral("up.example/files/b&c d.pdf"));
        const RecordList before = f.s.dpnotification;

        const RecordList again = readBack(f.fp, QStringLiteral("alice"), kKey);
        QCOMPARE(again.length(), 2);
        const Record file = again.at(0);
        const Record req = again.at(1);
        QCOMPARE(req.str(nf::label), QStringLiteral("Contact Request from carol99"));
        QCOMPARE(file.str(nf::label), QStringLiteral("File from carol99"));
        for (const QString& field : {nf::date, nf::type, nf::from, nf::msg, nf::action, nf::fileid,
                                     nf::filepath, nf::icon}) {
            QCOMPARE(file.str(field), before.at(0).str(field));
            QCOMPARE(req.str(field), before.at(1).str(field));
        }
        // No zero fill rides along at the end of the last field.
        QVERIFY(!file.str(nf::filepath).contains(QChar(0)));
    }

    // Rebuilds the plain text of each stored item from its list row and compares it with what an
    // independent cipher gets out of the file, so a mistake shared by the app's writer and reader
    // would still show.
    void theStoredItemsDecipherWithTheReference() {
        ListFixture f;
        f.add(QStringLiteral("REQ"), QStringLiteral("carol99"));
        // One name stays within Latin-1 and one path goes beyond it. The line is escaped before
        // toLatin1, which would otherwise turn the Cyrillic letters into question marks.
        f.add(QStringLiteral("FILE"), QStringLiteral("zo\u00eb"), QString(), QStringLiteral("991"),
              QStringLiteral("up.example/f/\u0444\u0430\u0439\u043b.txt"));
        f.add(QStringLiteral("LOC"), QStringLiteral("bob01"), QStringLiteral("1.5|2.5"));

        const QByteArray file = f.file();
        QVERIFY(!file.contains('\n') && !file.contains('\r'));
        const QStringList items = cipherTexts(file);
        QCOMPARE(items.size(), 3);
        QByteArray rebuilt;
        for (const QString& hex : items)
            rebuilt += "<not>" + hex.toLatin1() + "</not>";
        QCOMPARE(rebuilt, file); // nothing between the items

        const QRegularExpression lowerHex(QStringLiteral("^[0-9a-f]+$"));
        for (int i = 0; i < items.size(); ++i) {
            // Items are stored in list order, so item i belongs to row i.
            const Record r = f.s.dpnotification.at(i);
            // These seven fields in this order, joined by "||", are the whole stored record. Label
            // and icon are not among them and are made again on reading.
            const QString line = r.str(nf::date) + "||" + r.str(nf::type) + "||" + r.str(nf::from) +
                                 "||" + r.str(nf::msg) + "||" + r.str(nf::action) + "||" +
                                 r.str(nf::fileid) + "||" + r.str(nf::filepath);
            const QByteArray escaped = escape(line).toLatin1();
            const QString& hex = items.at(i);
            QVERIFY2(lowerHex.match(hex).hasMatch(), qPrintable(hex));
            // A leading 32-byte block plus the text filled up to whole 32-byte blocks, at two hex
            // digits a byte. A text of 40 bytes takes (40 + 31) / 32 = 2 blocks, so the item has
            // 64 * 3 = 192 digits.
            QCOMPARE(hex.size(), 64 * (1 + (escaped.size() + 31) / 32));
            const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
            // The leading block is handed over apart from the rest. The expected text is padded as
            // well, because deciphering gives the fill back with it.
            const QByteArray plain =
                mcryptRun(false, zeroFilledKey(kKey.toLatin1()), bytes.left(32), bytes.mid(32));
            QCOMPARE(plain, padded(escaped));
        }
    }

    void aLoginKeepsTheStoredEntriesBesideNewOnes() {
        FakeOperatorServer server;
        FakePlatform fp;
        pointOperatorBasesAt(fp.settings, server);
        // An earlier run of the same user (the login answer's name and key) left an entry.
        QVERIFY(fp.files.write(
            Root::AppStorage, QStringLiteral("Quomar/logs/Alice/Alicenotification.log"),
            notificationItem({QStringLiteral("1700000000000"), QStringLiteral("REQ"),
                              QStringLiteral("zed"), QStringLiteral("Request"), QStringLiteral(""),
                              QStringLiteral(""), QStringLiteral("")},
                             QStringLiteral("POSKEY77"))));
        // This run: an entry arrives right after the login, before the tick-5 read.
        AppRun run(fp);
        loginSuccessful(run.s, fullLoginAnswer());
        QVERIFY(run.s.loggedin);
        // The stored entry is listed as soon as the login returns, so the save caused by the next
        // arrival writes it along instead of replacing it.
        QCOMPARE(run.s.dpnotification.length(), 1);
        fp.clock.advance(1000);
        gotactivity(run.s, QStringLiteral("x<req>carol</req>"));
        // Carries the run past the fifth tick. The read made then must neither drop the new entry
        // nor list the stored one twice.
        fp.clock.advance(5000);
        QVERIFY(run.s.blinkercounter >= 5);

        QStringList listed;
        for (const Record& r : run.s.dpnotification.rows())
            listed << r.str(nf::from);
        QCOMPARE(listed, (QStringList{"carol", "zed"}));
        QCOMPARE(readBack(fp, run.s.user, run.s.mkey).length(), 2);
    }

    // A null promptText means that no alert may appear. okRuns is "operation:argument" for what Ok
    // starts, except in the location row, where it is the full address of the page to open.
    void choosingAnEntry_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("promptText");
        QTest::addColumn<QString>("okRuns");
        QTest::newRow("location 0|0") << "LOC"
                                      << "0|0" << QString() << QString();
        // The bar between the two numbers becomes an encoded comma in the query, so "50.08|14.42"
        // ends as "50.08%2C14.42".
        QTest::newRow("location") << "LOC"
                                  << "50.08|14.42"
                                  << "Open shared location of carol99?"
                                  << "https://www.openstreetmap.org/search?query=50.08%2C14.42";
        QTest::newRow("file") << "FILE" << QString() << "Incoming file from carol99, receive?"
                              << "receivefileTab:carol99";
        QTest::newRow("request") << "REQ" << QString()
                                 << "Incoming Contact Request from carol99, add to your contacts?"
                                 << "addncontact.php:carol99";
        QTest::newRow("voice or video message")
            << "AVMSG" << QString() << "Incoming audio-video message from carol99, play?"
            << "avmessageTab:";
    }
    void choosingAnEntry() {
        QFETCH(QString, type);
        QFETCH(QString, msg);
        QFETCH(QString, promptText);
        QFETCH(QString, okRuns);
        ListFixture f;
        f.showStage();
        // Added first, so it sinks to row 1 and the entry under test lies in row 0, where the
        // click goes. What is left afterwards shows that the right row was removed.
        f.add(QStringLiteral("REQ"), QStringLiteral("zed"));
        const bool file = type == QLatin1String("FILE");
        f.add(type, QStringLiteral("carol99"), msg,
              file ? QStringLiteral("992") : QStringLiteral(""),
              file ? QStringLiteral("up.example/files/b.pdf") : QStringLiteral(""));
        f.clickBadge();
        QVERIFY(!f.s.notificationTab->isHidden());

        f.click(f.rowPoint(0));
        // The entry is gone at once, whatever the answer; the list closes.
        QCOMPARE(f.entries(), QStringList{QStringLiteral("REQ:zed")});
        QCOMPARE(f.badge(), QStringLiteral("1"));
        // The file is already rewritten at this point, before the prompt is answered.
        QCOMPARE(cipherTexts(f.file()).size(), 1);
        QVERIFY(f.s.notificationTab->isHidden());
        QCOMPARE(f.s.butactid, QStringLiteral("carol99"));

        if (type == QLatin1String("LOC")) {
            // The prompt's Ok opens the place page of the shared numbers.
            QCOMPARE(f.dialogs().size(), promptText.isNull() ? 0 : 1);
            if (promptText.isNull())
                return;
            QCOMPARE(f.dialogs().first().alert.text, promptText);
            QCOMPARE(f.dialogs().first().alert.title, QStringLiteral("Shared Location"));
            QVERIFY(f.alerts.pressOk(f.dialogs().first().id));
            QCOMPARE(f.fp.launcher.opened, QList<QUrl>{QUrl(okRuns)});
            return;
        }
        // The requesting user is remembered for a contact request and stays empty for the other
        // kinds.
        QCOMPARE(f.s.requser,
                 type == QLatin1String("REQ") ? QStringLiteral("carol99") : QStringLiteral(""));
        if (file) {
            QCOMPARE(f.s.receivefileID, QStringLiteral("992"));
            QCOMPARE(f.s.receivefile, QStringLiteral("up.example/files/b.pdf"));
        }
        QCOMPARE(f.dialogs().size(), 1);
        QCOMPARE(f.dialogs().first().alert.text, promptText);
        QVERIFY(f.alerts.pressOk(f.dialogs().first().id));
        // Splits at the first colon: "receivefileTab:carol99" gives the panel and the sender,
        // "avmessageTab:" the panel and an empty argument.
        const QString op = okRuns.section(QLatin1Char(':'), 0, 0);
        const QString arg = okRuns.section(QLatin1Char(':'), 1);
        if (op.endsWith(QLatin1String("Tab"))) {
            // A window that opens for the entry's sender.
            const bool fileWindow = op == QLatin1String("receivefileTab");
            // The two panels are different classes, so both are cast to QWidget to give the
            // conditional one type.
            QVERIFY(ui::isShown(fileWindow ? static_cast<QWidget*>(f.s.receivefileTab)
                                           : static_cast<QWidget*>(f.s.avmessageTab)));
            if (fileWindow)
                QCOMPARE(f.s.receivefileTab->receiveFrom->text(), arg);
            return;
        }
        if (op.endsWith(QLatin1String(".php"))) {
            // A request the server sees, naming the entry's sender.
            QTRY_COMPARE(f.server.requestsTo(op).size(), 1);
            QCOMPARE(f.server.requestsTo(op).first().queryValue(QStringLiteral("wu")), arg);
            return;
        }
        QCOMPARE(f.count(op), 1);
        if (!arg.isEmpty())
            QCOMPARE(f.calls(op).first().value(0), arg);
    }

    // Each row breaks one condition and keeps the other, so either alone must be enough to refuse.
    void choosingWithoutANetworkKeepsTheEntry_data() {
        QTest::addColumn<bool>("loggedin");
        QTest::addColumn<QString>("nettype");
        QTest::newRow("no network") << true << "unknown";
        QTest::newRow("logged out") << false << "wifi";
    }
    void choosingWithoutANetworkKeepsTheEntry() {
        QFETCH(bool, loggedin);
        QFETCH(QString, nettype);
        ListFixture f;
        f.showStage();
        f.add(QStringLiteral("REQ"), QStringLiteral("zed"));
        f.clickBadge();
        // Changed after the list is open, so it is the click on the row that meets the lost
        // connection. The list closes with an error alert, and the entry stays for a later try.
        f.s.loggedin = loggedin;
        f.s.nettype = nettype;
        f.click(f.rowPoint(0));
        QCOMPARE(f.entries(), QStringList{QStringLiteral("REQ:zed")});
        QVERIFY(f.s.notificationTab->isHidden());
        QCOMPARE(f.dialogs().size(), 1);
        QCOMPARE(f.dialogs().first().alert.text,
                 QStringLiteral("Error connecting to network. Check your network connection, "
                                "then try again"));
    }

    // An emptied list is not stored as an empty file: the file itself is removed. The "0|0"
    // location keeps a prompt out of the way.
    void theLastEntryChosenHidesTheBadgeAndDeletesTheFile() {
        ListFixture f;
        f.showStage();
        f.add(QStringLiteral("LOC"), QStringLiteral("bob01"), QStringLiteral("0|0"));
        QVERIFY(f.fileExists());
        f.clickBadge();
        f.click(f.rowPoint(0));
        QVERIFY(f.s.dpnotification.isEmpty());
        QVERIFY(f.s.ButActivity->isHidden());
        QVERIFY(!f.fileExists());
    }

    void aDragAcrossRowsChoosesNothing() {
        ListFixture f;
        f.showStage();
        for (int i = 0; i < 3; ++i)
            f.add(QStringLiteral("REQ"), QStringLiteral("user") + QString::number(i));
        f.clickBadge();
        f.mouse(QEvent::MouseButtonPress, f.rowPoint(0));
        f.mouse(QEvent::MouseMove, f.rowPoint(0) + QPoint(0, 40));
        f.mouse(QEvent::MouseMove, f.rowPoint(0) + QPoint(0, 90));
        // The release is at 105 + 20 = 125, the same height as the last move at 35 + 90, so it
        // adds no further step. Having moved across a row border, the gesture must not count as a
        // tap.
        f.mouse(QEvent::MouseButtonRelease, f.rowPoint(1) + QPoint(0, 20));
        QCOMPARE(f.s.dpnotification.length(), 3);
        QCOMPARE(f.dialogs().size(), 0);
        QVERIFY(!f.s.notificationTab->isHidden());
        QCOMPARE(f.list()->selectedIndex(), -1);
        // A press that stays put is a tap.
        f.click(f.rowPoint(2) + QPoint(0, 5));
        // The tap lands at 175 + 5 = 180, inside row 2, which covers 140 to 210.
        QCOMPARE(f.s.dpnotification.length(), 2);
    }

    void dragsAndNotchesFollowTheFormulas() {
        ListFixture f;
        f.showStage();
        for (int i = 0; i < 20; ++i)
            f.add(QStringLiteral("REQ"), QStringLiteral("user") + QString::number(i));
        f.clickBadge();
        ui::ListView* list = f.list();
        // Twenty rows of 70 make 1400 pixels of content; the last position that still fills the
        // view is that less its height.
        QCOMPARE(list->maxScrollPosition(), 20.0 * 70 - list->height());

        // Each move scrolls three times the finger's step over 0.05 s; the velocity is the
        // running mean of the steps.
        f.mouse(QEvent::MouseButtonPress, f.listPoint(300));
        f.mouse(QEvent::MouseMove, f.listPoint(290));
        // 100 ms is longer than the 50 ms move, so the scroll has arrived when it is read. The
        // finger went up by 10, which gives 30.
        f.fp.clock.advance(100);
        QCOMPARE(list->scrollPosition(), 30.0);
        f.mouse(QEvent::MouseMove, f.listPoint(270));
        f.fp.clock.advance(100);
        QCOMPARE(list->scrollPosition(), 90.0);
        // The mean starts from 0: the first step of 30 makes (0 + 30) / 2 = 15, the second of 60
        // makes (15 + 60) / 2 = 37.5.
        QCOMPARE(f.s.notListVelocity, 37.5);
        // The release flings on by six times the velocity over a second.
        f.mouse(QEvent::MouseButtonRelease, f.listPoint(270));
        // Halfway through, the list must be on its way; after 1100 ms in all it rests at 90 + 225
        // = 315.
        f.fp.clock.advance(500);
        QVERIFY(list->scrollPosition() > 90.0);
        f.fp.clock.advance(600);
        QCOMPARE(list->scrollPosition(), 90.0 + 37.5 * 6);
        QCOMPARE(f.s.notificationTab->focusWidget(), f.s.notificationTab->titleTxt);

        // A wheel notch moves one row.
        f.wheel(f.listPoint(300), -120);
        f.settle();
        QCOMPARE(list->scrollPosition(), 90.0 + 225 + 70);
        // Two notches back from 385 take off 140 and leave 245.
        f.wheel(f.listPoint(300), 2 * 120);
        f.settle();
        QCOMPARE(list->scrollPosition(), 90.0 + 225 - 70);

        // Past the top: clamped at 0, and the clamp stops the fling.
        f.mouse(QEvent::MouseButtonPress, f.listPoint(100));
        // Down by 200 asks for a scroll of -600 from 245, far above the top. With the velocity set
        // to 0, the release has nothing to fling.
        f.mouse(QEvent::MouseMove, f.listPoint(300));
        f.fp.clock.advance(100);
        QCOMPARE(list->scrollPosition(), 0.0);
        QCOMPARE(f.s.notListVelocity, 0.0);
        f.mouse(QEvent::MouseButtonRelease, f.listPoint(300));
        f.settle();
        QCOMPARE(list->scrollPosition(), 0.0);
        f.wheel(f.listPoint(300), 120);
        f.settle();
        QCOMPARE(list->scrollPosition(), 0.0);

        // Past the rows: clamped at 70 per entry, and the view never shows past its content.
        f.mouse(QEvent::MouseButtonPress, f.listPoint(500));
        // The step of 480 asks for 1440, just past the 1400 where the clamp sets in. A shorter
        // drag might stop below it and keep its velocity, though the view would already be at its
        // end.
        f.mouse(QEvent::MouseMove, f.listPoint(20));
        f.fp.clock.advance(100);
        QCOMPARE(f.s.notListVelocity, 0.0);
        QCOMPARE(list->scrollPosition(), list->maxScrollPosition());
        f.mouse(QEvent::MouseButtonRelease, f.listPoint(20));
        f.settle();
        QCOMPARE(list->scrollPosition(), list->maxScrollPosition());
        for (int i = 0; i < 30; ++i)
            f.wheel(f.listPoint(300), -120);
        f.settle();
        QCOMPARE(list->scrollPosition(), list->maxScrollPosition());
        // Fewer rows than the view holds: nothing to scroll.
        cleanNotifications(f.s, QStringLiteral("REQ"));
        f.add(QStringLiteral("REQ"), QStringLiteral("zed"));
        QCOMPARE(list->scrollPosition(), 0.0);
    }

    // The removed kinds lie next to each other, between other entries and at the oldest end, so a
    // removal that skips the row after a deleted one would leave something behind.
    void cleaningRemovesEveryEntryOfTheKind() {
        ListFixture f;
        f.add(QStringLiteral("FILE"), QStringLiteral("a"), QString(), QStringLiteral("1"),
              QStringLiteral("up.example/1"));
        f.add(QStringLiteral("FILE"), QStringLiteral("b"), QString(), QStringLiteral("2"),
              QStringLiteral("up.example/2"));
        f.add(QStringLiteral("AVMSG"), QStringLiteral("c"));
        f.add(QStringLiteral("REQ"), QStringLiteral("d"));
        f.add(QStringLiteral("AVMSG"), QStringLiteral("e"));
        f.add(QStringLiteral("FILE"), QStringLiteral("f"), QString(), QStringLiteral("3"),
              QStringLiteral("up.example/3"));
        f.add(QStringLiteral("LOC"), QStringLiteral("g"));
        cleanNotifications(f.s, QStringLiteral("FILE"));
        cleanNotifications(f.s, QStringLiteral("AVMSG"));
        QCOMPARE(f.entries(), (QStringList{"LOC:g", "REQ:d"}));
        QCOMPARE(f.badge(), QStringLiteral("2"));
        QCOMPARE(cipherTexts(f.file()).size(), 2);
    }

    // Saving an empty list deletes the file, so a clean that finds nothing in memory must not
    // save, or entries still waiting to be read would be lost.
    void cleaningAnEmptyListSavesNothing() {
        ListFixture f;
        // A stored list that was not read yet.
        QVERIFY(f.fp.files.write(Root::AppStorage, f.path(), "<not>00</not>"));
        cleanNotifications(f.s, QStringLiteral("FILE"));
        cleanNotifications(f.s, QStringLiteral("AVMSG"));
        QCOMPARE(f.file(), QByteArray("<not>00</not>"));
    }

    void theBadgeTogglesTheList() {
        ListFixture f;
        f.showStage();
        f.clickBadge(); // hidden: nothing happens
        QCOMPARE(f.dialogs().size(), 0);
        // With no entries, opening shows an alert in place of the panel.
        openNotifications(f.s);
        QCOMPARE(f.dialogs().size(), 1);
        QCOMPARE(f.dialogs().first().alert.text, QStringLiteral("No new notifications pending"));
        QVERIFY(f.s.notificationTab->isHidden());

        f.add(QStringLiteral("REQ"), QStringLiteral("zed"));
        f.clickBadge();
        QVERIFY(!f.s.notificationTab->isHidden());
        QCOMPARE(f.s.notificationTab->item()->y(), double(NotificationPanel::Top));
        f.clickBadge();
        QVERIFY(f.s.notificationTab->isHidden());

        // Opening it closes the pop-up menu (whose shade lies over the title bar).
        setuppopupList(f.s);
        setupMenuPanels(f.s);
        displaymenu(f.s);
        QVERIFY(!f.s.popuplistmc->isHidden());
        mouseDownHandlerActivity(f.s);
        QVERIFY(!f.s.notificationTab->isHidden());
        QVERIFY(f.s.popuplistmc->isHidden());
        // Still the one alert from the empty list at the start; opening with an entry adds none.
        QCOMPARE(f.dialogs().size(), 1);
    }

    // Items that can't be deciphered, or whose type is unknown, are left out of the list and the
    // badge but carried along through saves. They go behind the readable ones, in their old order.
    void anItemUnderAnotherKeyIsKept() {
        ListFixture f;
        const QByteArray mine = notificationItem(
            {QStringLiteral("1700000000000"), QStringLiteral("REQ"), QStringLiteral("zed"),
             QStringLiteral("hi"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
            kKey);
        const QByteArray theirs = notificationItem(
            {QStringLiteral("1700000000001"), QStringLiteral("REQ"), QStringLiteral("eve"),
             QStringLiteral("hi"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
            QStringLiteral("another key"));
        const QByteArray unknownKind = notificationItem(
            {QStringLiteral("1700000000002"), QStringLiteral("PING"), QStringLiteral("bob01"),
             QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
            kKey);
        QVERIFY(f.fp.files.write(Root::AppStorage, f.path(), theirs + mine + unknownKind));
        readNotifications(f.s);
        QCOMPARE(f.entries(), QStringList{QStringLiteral("REQ:zed")});
        QCOMPARE(f.badge(), QStringLiteral("1"));

        f.add(QStringLiteral("REQ"), QStringLiteral("carol99"));
        const QByteArray file = f.file();
        QVERIFY(file.endsWith(theirs + unknownKind));
        // The two listed entries and the two that could not be read.
        QCOMPARE(cipherTexts(file).size(), 4);
        // Choosing every readable entry leaves the file with what it could not read.
        cleanNotifications(f.s, QStringLiteral("REQ"));
        // With unreadable items left the file stays, although the list is empty and the badge is
        // hidden.
        QCOMPARE(f.file(), theirs + unknownKind);
        QVERIFY(f.s.ButActivity->isHidden());

        const RecordList owners =
            readBack(f.fp, QStringLiteral("alice"), QStringLiteral("another key"));
        // Under the other key the roles are swapped: eve's entry can be read and the item of
        // unknown type, written under the first key, can't.
        QCOMPARE(owners.length(), 1);
        QCOMPARE(owners.at(0).str(nf::from), QStringLiteral("eve"));
    }

    void aCutOffFileKeepsItsTail() {
        ListFixture f;
        f.add(QStringLiteral("REQ"), QStringLiteral("a"));
        f.add(QStringLiteral("REQ"), QStringLiteral("b"));
        const QByteArray whole = f.file();
        // The last 20 bytes are the closing tag of 6 and 14 hex digits of the older entry "a". The
        // newer "b" stands first in the file and stays whole.
        const QByteArray cut = whole.left(whole.size() - 20);
        QVERIFY(f.fp.files.write(Root::AppStorage, f.path(), cut));
        readNotifications(f.s);
        QCOMPARE(f.entries(), QStringList{QStringLiteral("REQ:b")});
        saveNotifications(f.s);
        const QByteArray tail = cut.mid(cut.lastIndexOf("<not>"));
        QVERIFY(f.file().endsWith(tail));
        // Writing "b" again takes as many bytes as before, so an equal size means that nothing was
        // lost or added.
        QCOMPARE(f.file().size(), cut.size());
    }

    void randomFilesNeverCrashTheReaderAndLoseNothing() {
        ListFixture f;
        f.add(QStringLiteral("REQ"), QStringLiteral("a"));
        f.add(QStringLiteral("FILE"), QStringLiteral("b"), QString(), QStringLiteral("1"),
              QStringLiteral("up.example/1"));
        f.add(QStringLiteral("LOC"), QStringLiteral("c"));
        // Taken before the loop, which overwrites the file these items come from.
        const QList<QByteArray> items = [&] {
            QList<QByteArray> out;
            for (const QString& hex : cipherTexts(f.file()))
                out << "<not>" + hex.toLatin1() + "</not>";
            return out;
        }();
        const QList<QByteArray> pieces = {
            "<not>",    "</not>",           "<no", "t>", "00", "ff", "%00", "||", "\n",
            "\xff\xfe", QByteArray(1, '\0')};
        // A fixed seed gives the same 300 texts in each run, so a failure can be repeated.
        QRandomGenerator rng(2024);
        for (int round = 0; round < 300; ++round) {
            QByteArray text;
            const int n = int(rng.bounded(0, 10));
            for (int i = 0; i < n; ++i) {
                // Picks a whole item, a piece of the syntax, an item cut short, or 1 to 11 random
                // bytes. Up to nine such parts make one text, and an empty text can occur too.
                const int pick = int(rng.bounded(0, 4));
                if (pick == 0)
                    text += items.at(int(rng.bounded(items.size())));
                else if (pick == 1)
                    text += pieces.at(int(rng.bounded(pieces.size())));
                else if (pick == 2) {
                    const QByteArray& item = items.at(int(rng.bounded(items.size())));
                    text += item.left(int(rng.bounded(item.size())));
                } else {
                    for (int k = int(rng.bounded(1, 12)); k > 0; --k)
                        text += char(rng.bounded(256));
                }
            }
            QVERIFY(f.fp.files.write(Root::AppStorage, f.path(), text));
            readNotifications(f.s);
            const QStringList listed = f.entries();
            for (const QString& e : listed)
                QVERIFY2(QStringList({"REQ:a", "FILE:b", "LOC:c"}).contains(e), qPrintable(e));

            // The next save writes every readable entry again and the rest as it was.
            saveNotifications(f.s);
            const QByteArray saved = f.fp.files.read(Root::AppStorage, f.path());
            // Sizes are compared and not bytes, because a save puts the readable entries ahead of
            // the rest. An item picked twice must also be kept twice for the sizes to agree.
            QCOMPARE(saved.size(), text.size());
            readNotifications(f.s);
            // Taking readable items out brings the leftovers around them together; that must not
            // form a new entry or spoil an old one.
            QCOMPARE(f.entries(), listed);
        }
    }

    void anUnsafeUserNameKeepsTheListInMemory_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("a path") << "../bob";
        QTest::newRow("two parts") << "a/b";
        QTest::newRow("too long") << QString(129, QLatin1Char('u'));
    }
    // Without a usable file name the list still works in memory. Reading must then leave the
    // entries as they are, and saving must create neither a file nor a folder.
    void anUnsafeUserNameKeepsTheListInMemory() {
        QFETCH(QString, user);
        ListFixture f;
        f.s.user = user;
        f.add(QStringLiteral("REQ"), QStringLiteral("zed"));
        QVERIFY(notificationFile(f.s).isEmpty());
        readNotifications(f.s);
        QCOMPARE(f.entries(), QStringList{QStringLiteral("REQ:zed")});
        QCOMPARE(f.badge(), QStringLiteral("1"));
        QVERIFY(!f.fp.files.exists(Root::AppStorage, QStringLiteral("Quomar/logs")));
        QVERIFY(f.fp.files.list(Root::AppStorage, QString()).isEmpty());
    }

    // The sender's name holds tags and an entity. They must reach the label and the alert
    // unchanged, and must not be taken for markup of the prompt.
    void namesAndPromptsAreDrawnAsText() {
        ListFixture f;
        const QString name = QStringLiteral("<b>x</b>&amp;");
        gotactivity(f.s, QStringLiteral("x<req>") + name + QStringLiteral("</req>"));
        QCOMPARE(f.s.dpnotification.at(0).str(nf::label),
                 QStringLiteral("Contact Request from\n") + name);
        f.showStage();
        f.clickBadge();
        f.click(f.rowPoint(0));
        // The prompt read back is outside text: it names only the request's own actions.
        QCOMPARE(f.dialogs().size(), 1);
        const MessageMarkup m = readMarkup(f.s.butactmsg);
        QCOMPARE(m.icall, QStringLiteral("butactreq"));
        QVERIFY(f.dialogs().first().alert.text.contains(QStringLiteral("<b>x</b>")));
    }

    void aLogoutTakesTheBadgeAlongAndKeepsTheFile() {
        ListFixture f;
        f.add(QStringLiteral("REQ"), QStringLiteral("zed"));
        f.add(QStringLiteral("REQ"), QStringLiteral("carol99"));
        // Taken before the logout, because the path depends on the state that the logout resets.
        const QString path = f.path();
        const QByteArray stored = f.file();
        // The list is emptied in memory without a save, since saving it empty would delete the
        // file.
        logout(f.s, false);
        QVERIFY(f.s.dpnotification.isEmpty());
        QVERIFY(f.s.ButActivity->isHidden());
        QCOMPARE(f.fp.files.read(Root::AppStorage, path), stored);
    }

    void theStartupSetsUpTheListAndTheBadge() {
        FakePlatform fp;
        // Uses the app's own startup and not the list fixture, so the panel and the badge must
        // have been set up by that startup.
        AppRun run(fp);
        QVERIFY(run.s.ButActivity->isHidden());
        QVERIFY(run.s.notificationTab->isHidden());
        ui::ListView* list = run.s.notificationTab->notList;
        // The view points at the state's own list and not at a copy, so both show the same
        // entries.
        QCOMPARE(list->list(), &run.s.dpnotification);
        // The row points and scroll sums in the tests above rest on this height.
        QCOMPARE(list->rowHeight(), 70);
        QCOMPARE(list->format().size, 20);
        QCOMPARE(list->format().color, QColor(0x66, 0x66, 0x66));
        QCOMPARE(run.s.notificationTab->titleTxt->text(), QStringLiteral("Notifications"));
        QCOMPARE(run.s.ButActivity->format().size, 18);
        QVERIFY(run.s.ButActivity->format().bold);
        QCOMPARE(run.s.ButActivity->format().color, QColor(Qt::black));
    }
};

// Creates the QApplication that the widgets need and runs the tests. The generated file included
// after it holds the meta-object code for the class, which is needed because the class is declared
// in a source file.
QTEST_MAIN(NotificationsListTest)
#include "notifications_list_test.moc"
