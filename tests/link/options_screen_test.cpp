/*
 * Drives the options screen inside a logged-in application and checks three things against one
 * another: the fields of the shared state, the widgets that show them, and the options file in the
 * fake storage. A test builds a new OptionsFixture, acts by press, click, key or a direct call of
 * a handler, and reads the result back. The toggle and interval tests are table-driven: a _data
 * slot supplies the rows and the slot of the same name runs once per row. Files, position and
 * alerts belong to a fake platform, so their effects can be inspected right after the action.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "link/activity.h"
#include "screens/contact_panel.h"
#include "screens/im_panel.h"
#include "screens/options_panel.h"
#include "screens/picklist_panel.h"
#include "shell/options_file.h"
#include "support/account_fixture.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/list_view.h"
#include "ui/text_input.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// Relative to the AppStorage root. It has to be the path saveoptions writes to: the Cancel test
// treats absence at this path as proof that nothing was written.
const QString kOptionsPath = QStringLiteral("Quomar/ofile.xml");

struct OptionsFixture : AccountFixture {
    // The login comes before the navigation, so the panel opens on the state the login left.
    // Clearing the pending calls last drops what both steps queued, which lets a test demand an
    // empty queue after its own action.
    OptionsFixture() {
        logIn();
        navigateto(s, QStringLiteral("options"));
        s.pending.clear();
    }
    OptionsPanel* p() const { return s.optionsTab; }
    QString optionsFile() const {
        return QString::fromUtf8(fp.files.read(FileStore::Root::AppStorage, kOptionsPath));
    }
    // A press on a control of the screen, as a finger gives it.
    void press(QWidget* control) { QTest::mousePress(control, Qt::LeftButton); }
};

// What each toggle changes and the marks that show it.
struct Toggle {
    // Pointers to members, applied to f.s and f.p() with .* and ->*, so that one test body serves
    // all the toggles.
    bool AppState::*field;
    ui::ImageView* OptionsPanel::*on;
    ui::ImageView* OptionsPanel::*off;
};

// Any name besides the three compared here gives the location toggle, so a new option needs its
// own branch ahead of the last return.
Toggle toggleNamed(const QString& option) {
    if (option == QLatin1String("ring"))
        return {&AppState::incomingring, &OptionsPanel::ringOn, &OptionsPanel::ringOff};
    if (option == QLatin1String("imsound"))
        return {&AppState::incomingimsound, &OptionsPanel::IMsoundOn, &OptionsPanel::IMsoundOff};
    if (option == QLatin1String("keyboard"))
        return {&AppState::useVK, &OptionsPanel::keyboardOn, &OptionsPanel::keyboardOff};
    return {&AppState::autolocationupdate, &OptionsPanel::locationOn, &OptionsPanel::locationOff};
}

} // namespace

class OptionsScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The panel fills the rest of the screen under the title: 170 + 630 = 800.
    void sitsBelowTheTitle() {
        OptionsFixture f;
        QVERIFY(f.shows(f.p()));
        QCOMPARE(f.p()->item()->y(), 170.0);
        QCOMPARE(f.p()->height(), 630);
        // Direct children only, because a widget's geometry is relative to its parent; a
        // grandchild's rectangle could not be compared with the panel's. Hidden children are
        // skipped, and a failure prints the object name of the widget that sticks out.
        for (QWidget* w : f.p()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isHidden())
                QVERIFY2(f.p()->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
        QCOMPARE(f.p()->keyboardCap->text(), QStringLiteral("Private Keyboard"));
        QCOMPARE(f.p()->LoactoinCap->text(), QStringLiteral("Location Update"));
        QCOMPARE(f.p()->optionsLogout->caption(), QStringLiteral("Logout"));
        QCOMPARE(f.p()->coTitle->text(), QStringLiteral("Settings"));
    }

    // A press on the caption or on either mark flips the option and shows the other mark.
    void togglesFlipTheOptionAndItsMarks_data() {
        QTest::addColumn<QString>("option");
        // The object name passed to findChild, so it must match the widget's name exactly. A row
        // that presses a mark has to name the one showing after the login.
        QTest::addColumn<QString>("control");
        QTest::newRow("ring caption") << "ring"
                                      << "RingCap";
        QTest::newRow("ring on mark") << "ring"
                                      << "ringOn";
        QTest::newRow("sound caption") << "imsound"
                                       << "IMCap";
        QTest::newRow("sound on mark") << "imsound"
                                       << "IMsoundOn";
        QTest::newRow("keyboard caption") << "keyboard"
                                          << "keyboardCap";
        QTest::newRow("keyboard off mark") << "keyboard"
                                           << "keyboardOff";
        QTest::newRow("location off mark") << "location"
                                           << "locationOff";
    }
    void togglesFlipTheOptionAndItsMarks() {
        QFETCH(QString, option);
        QFETCH(QString, control);
        OptionsFixture f;
        const Toggle t = toggleNamed(option);
        // Read rather than assumed, so the checks hold whatever the login sets. For ring it is
        // true: pressing RingCap gives false, hides ringOn and shows ringOff, and pressing ringOff
        // brings back true.
        const bool before = f.s.*t.field;
        QVERIFY(f.shows(before ? f.p()->*t.on : f.p()->*t.off));
        f.press(f.p()->findChild<QWidget*>(control));
        QCOMPARE(f.s.*t.field, !before);
        QCOMPARE(f.shows(f.p()->*t.on), !before);
        QCOMPARE(f.shows(f.p()->*t.off), before);
        // The other mark of the pair now shows; pressing it flips back.
        f.press(!before ? f.p()->*t.on : f.p()->*t.off);
        QCOMPARE(f.s.*t.field, before);
        QCOMPARE(f.shows(f.p()->*t.on), before);
        QCOMPARE(f.shows(f.p()->*t.off), !before);
    }

    // Turning the private keyboard on makes the chat input read-only, and turning it off makes it
    // editable again. The second press goes to keyboardOn because that mark has replaced
    // keyboardOff.
    void theKeyboardSwitchesTheChatInputs() {
        OptionsFixture f;
        f.press(f.p()->keyboardOff);
        QVERIFY(f.s.IMTab->IMmsg->isReadOnly());
        f.press(f.p()->keyboardOn);
        QVERIFY(!f.s.IMTab->IMmsg->isReadOnly());
    }

    void theLocationUploadsWhenTurnedOn() {
        OptionsFixture f;
        // The counts below depend on starting from off. Only the change from off to on asks for a
        // position, so three presses give 1, 1 and 2 starts.
        QVERIFY(!f.s.autolocationupdate);
        f.press(f.p()->locationOff);
        QCOMPARE(f.fp.position.starts.size(), 1);
        f.press(f.p()->locationOn); // off: nothing
        QCOMPARE(f.fp.position.starts.size(), 1);
        f.press(f.p()->locationOff);
        QCOMPARE(f.fp.position.starts.size(), 2);
    }

    void dialTonesFlipWithoutARow() {
        OptionsFixture f;
        QVERIFY(f.s.dptones);
        // Called directly, since no control of the panel is pressed for this option. The unknown
        // name that follows must leave the value as it is, and neither call may queue anything.
        optselect(f.s, QStringLiteral("dialtones"));
        QVERIFY(!f.s.dptones);
        optselect(f.s, QStringLiteral("nothing"));
        QVERIFY(!f.s.dptones);
        QVERIFY(f.s.pending.calls().isEmpty());
    }

    // Cancel goes home and writes nothing; the change is in effect and the next write of the
    // options file stores it.
    void ringOffThenCancel() {
        OptionsFixture f;
        QVERIFY(f.s.incomingring);
        // Without this, a file written earlier, such as during the login, would still exist after
        // Cancel and hide whether Cancel wrote one.
        f.fp.files.remove(FileStore::Root::AppStorage, kOptionsPath);
        f.press(f.p()->ringOn);
        f.p()->optionsClose->click();
        QVERIFY(!f.shows(f.p()));
        QVERIFY(f.shows(f.s.contactTab));
        QVERIFY(!f.fp.files.exists(FileStore::Root::AppStorage, kOptionsPath));
        QVERIFY(!f.s.incomingring);
        // Cancel does not roll the state back, so the false set by the press is what this write
        // picks up.
        saveoptions(f.s); // the next writer, for instance after a contact-list answer
        QVERIFY(f.optionsFile().contains(QStringLiteral("<iring>false</iring>")));
    }

    void saveWritesTheFileAndGoesHome() {
        OptionsFixture f;
        // Removed so that the text found below can only come from this Save.
        f.fp.files.remove(FileStore::Root::AppStorage, kOptionsPath);
        f.press(f.p()->IMsoundOn);
        f.p()->optionsSave->click();
        QVERIFY(f.shows(f.s.contactTab));
        QVERIFY(!f.shows(f.p()));
        QVERIFY(f.optionsFile().contains(QStringLiteral("<iimsound>false</iimsound>")));
        QCOMPARE(f.toast(), QStringLiteral("Saving Settings..."));
    }

    // The intervals follow every edit of their fields, raised to their floors at once.
    void intervalEdits_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("edit"); // "delete", "paste N" or "type N"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        // The floors are 30 for activity and 60 for status. Text that is empty or not a number
        // ends at the floor, and 45 stays as it is for activity but becomes 60 for status.
        QTest::newRow("activity deleted") << "activityint"
                                          << "delete"
                                          << "30" << 30;
        QTest::newRow("activity 45 pasted") << "activityint"
                                            << "paste 45"
                                            << "45" << 45;
        QTest::newRow("activity no number") << "activityint"
                                            << "paste abc"
                                            << "30" << 30;
        QTest::newRow("status 45 pasted") << "statusint"
                                          << "paste 45"
                                          << "60" << 60;
        QTest::newRow("status 90 pasted") << "statusint"
                                          << "paste 90"
                                          << "90" << 90;
        // The field keeps the fraction while the stored interval drops it: 120.7 is shown, 120 is
        // used.
        QTest::newRow("status 120.7 pasted") << "statusint"
                                             << "paste 120.7"
                                             << "120.7" << 120;
        // Typed one key at a time, the first digit already falls below the floor.
        QTest::newRow("status 9 then 0 typed") << "statusint"
                                               << "type 90"
                                               << "600" << 600;
    }
    void intervalEdits() {
        QFETCH(QString, field);
        QFETCH(QString, edit);
        QFETCH(QString, shown);
        QFETCH(int, value);
        OptionsFixture f;
        auto* input = f.p()->findChild<ui::TextInput*>(field);
        input->setFocus();
        // With everything selected, Backspace empties the field in one key and a paste replaces
        // the old text instead of adding to it.
        input->selectAll();
        if (edit == QLatin1String("delete")) {
            QTest::keyClick(input, Qt::Key_Backspace);
        } else if (edit.startsWith(QLatin1String("paste "))) {
            // Skips the six characters of "paste ". The text arrives as a single edit, so 90 is
            // judged whole and not digit by digit.
            QGuiApplication::clipboard()->setText(edit.mid(6));
            input->paste();
        } else {
            // The first key has to meet an empty field. If clearing already put 60 back, typing 90
            // would end in 6090 and not in 600.
            input->clear();
            QTest::keyClicks(input, edit.mid(5));
        }
        QCOMPARE(input->text(), shown);
        const qint32 interval =
            field == QLatin1String("activityint") ? f.s.activityint : f.s.statusint;
        QCOMPARE(interval, value);
    }

    // The server's intervals go into the fields as they are: no floor.
    void theServersIntervalsAreNotFloored() {
        OptionsFixture f;
        // The 5 and 10 of the answer come out as 15 and 30, three times as much. Both lie below
        // the floors for edits, 30 and 60, which shows that this path does not apply them.
        gotactivity(f.s, QStringLiteral("x<actfreq>5</actfreq><statfreq>10</statfreq>"));
        QCOMPARE(f.p()->activityint->text(), QStringLiteral("15"));
        QCOMPARE(f.s.activityint, 15);
        QCOMPARE(f.p()->statusint->text(), QStringLiteral("30"));
        QCOMPARE(f.s.statusint, 30);
    }

    void czechSetsTheCodeAndKeepsTheTexts() {
        OptionsFixture f;
        // Kept from before the choice, to show that choosing Czech changes the language code but
        // none of the texts compared below.
        const QString errorlogin = f.s.errorlogin;
        f.press(f.p()->LanguageCap);
        const FakeAlerts::Shown* list = f.alerts.last();
        QVERIFY(list != nullptr && list->isPickList);
        QCOMPARE(list->list.title, QStringLiteral("Choose Language"));
        QCOMPARE(list->list.rows,
                 (QStringList{QStringLiteral("English"), QStringLiteral("Czech")}));
        QCOMPARE(f.s.picklistTab->picklistList->selectedIndex(), -1); // none preselected
        // Rows count from zero, so 1 is Czech. The state and the label take the code CZ, not the
        // name in the list.
        QVERIFY(f.alerts.choose(list->id, 1));
        QCOMPARE(f.s.language, QStringLiteral("CZ"));
        QCOMPARE(f.p()->LanguageTxt->text(), QStringLiteral("CZ"));
        QCOMPARE(f.s.errorlogin, errorlogin);
        QCOMPARE(f.p()->coTitle->text(), QStringLiteral("Settings"));
    }

    void theLanguageCodeAndSignOpenTheListToo() {
        OptionsFixture f;
        f.press(f.p()->LanguageTxt);
        f.press(f.p()->LanguageSelect);
        // One list for each press, the first still unanswered when the second opens. The exact
        // count also requires that the login showed no alert.
        QCOMPARE(f.alerts.shown.size(), 2);
        QCOMPARE(f.s.plfrom, QStringLiteral("Language"));
    }

    void logoutDeletesTheSavedLogin() {
        OptionsFixture f;
        // Makes the later absence meaningful: the login did save a file, and the logout removed
        // it.
        QVERIFY(f.fp.files.exists(FileStore::Root::AppStorage, f.s.lfile));
        f.p()->optionsLogout->click();
        QVERIFY(!f.fp.files.exists(FileStore::Root::AppStorage, f.s.lfile));
        QVERIFY(!f.s.loggedin);
        QVERIFY(f.shows(f.s.LoginTab));
        QVERIFY(!f.shows(f.p()));
        // The local effects above are complete when click() returns, but the request reaches the
        // server later, so this check has to wait.
        QTRY_COMPARE(f.requestsTo(QStringLiteral("clientlogout.php")).size(), 1);
    }

    void deleteAsksAboutTheChatHistory() {
        OptionsFixture f;
        // Set explicitly, so the question does not depend on what the login did to the flag. The
        // test stops at the question and does not answer it.
        f.s.netconnected = true;
        f.p()->optionsDeleteIM->click();
        QVERIFY(f.alerts.last() != nullptr);
        QCOMPARE(f.alerts.last()->alert.title, f.s.delimhistorytitle);
    }

    // The options file read at a login shows on the screen.
    void theFileShowsOnTheScreen() {
        OptionsFixture f;
        // Handed over while the panel is open, so the widgets must follow at once. 45 and 90 are
        // above the edit floors and would look the same with or without them.
        gotoptions(f.s, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><options>"
                                       "<activityint>45</activityint><statusint>90</statusint>"
                                       "<iimsound>false</iimsound><iring>true</iring>"
                                       "<vkeyboard>true</vkeyboard><loc>true</loc>"
                                       "<language>EN</language></options>"));
        QCOMPARE(f.p()->activityint->text(), QStringLiteral("45"));
        QCOMPARE(f.p()->statusint->text(), QStringLiteral("90"));
        QVERIFY(f.shows(f.p()->IMsoundOff) && !f.shows(f.p()->IMsoundOn));
        QVERIFY(f.shows(f.p()->ringOn) && !f.shows(f.p()->ringOff));
        QVERIFY(f.shows(f.p()->keyboardOn) && !f.shows(f.p()->keyboardOff));
        QVERIFY(f.shows(f.p()->locationOn) && !f.shows(f.p()->locationOff));
        QCOMPARE(f.p()->LanguageTxt->text(), QStringLiteral("EN"));
    }

    void theBackKeyGoesHome() {
        OptionsFixture f;
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QVERIFY(!f.shows(f.p()));
        QVERIFY(f.shows(f.s.contactTab));
    }
};

// Supplies main() and the application object that the widgets and the clipboard need. The moc
// output is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(OptionsScreenTest)
#include "options_screen_test.moc"
