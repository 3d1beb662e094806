/*
 * Checks the options file in both directions: saveoptions() turns the state into XML text in the
 * app storage, and loadsavedoptions() brings that text back into the state and onto the options
 * screen. The tests set fields in the state, or put text straight into the file store, run one of
 * the two functions and compare the other end. Every fixture has its own state and store, so
 * values pass from one to another only when a test copies the file text across. The later tests
 * cover input that is odd, broken or absent, and a save that fails midway.
 */
#include <QFile>
#include <QTest>

#include "screens/im_panel.h"
#include "screens/options_panel.h"
#include "shell/app_state.h"
#include "shell/options_file.h"
#include "shell/startup.h"
#include "support/app_fixture.h"
#include "support/file_checks.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/text_input.h"

using namespace ozlet;

namespace {

const QString kOptionsPath = QStringLiteral("Quomar/ofile.xml");

// The options screen is there for the file to show its values on.
struct Fixture : test::PanelsFixture {
    // Start values go in before any test body runs, so a test has to set just the fields it is
    // about.
    Fixture() { setStartValues(s); }
    QString fileText() const {
        return QString::fromUtf8(fp.files.read(FileStore::Root::AppStorage, kOptionsPath));
    }
    // Wraps the body in the XML declaration and the options root, so a test row lists only its
    // child elements. It bypasses saveoptions(), which lets a test store values that a save might
    // not produce.
    void writeFile(const QString& body) {
        fp.files.write(FileStore::Root::AppStorage, kOptionsPath,
                       (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><options>") +
                        body + QStringLiteral("</options>"))
                           .toUtf8());
    }
};

} // namespace

class OptionsFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Compares the whole text, so a changed order, a renamed element or added white space fails
    // here. Elements for fields not set below show the values the fixture starts with, such as 60
    // for statusint.
    void writesEveryElementInOrder() {
        Fixture f;
        f.s.activityint = 90;
        f.s.useVK = true;
        // The user name comes out in the license element.
        f.s.user = QStringLiteral("alice");
        saveoptions(f.s);
        QCOMPARE(f.fileText(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><options>"
                                "<maxcfile></maxcfile><activityint>90</activityint>"
                                "<statusint>60</statusint><iimsound>true</iimsound>"
                                "<iring>true</iring><vkeyboard>true</vkeyboard><loc>false</loc>"
                                "<dptones>true</dptones><language>EN</language>"
                                "<license>alice</license><elocal>e1</elocal></options>"));
    }

    void roundTripKeepsValues() {
        Fixture f;
        // Holds markup characters and even the element's own closing tag. Written without
        // escaping, the value would end early and the rest of the file would no longer parse as
        // intended.
        f.s.maxcfile = QStringLiteral("a<b & \"c\" </maxcfile>");
        f.s.activityint = 45;
        f.s.statusint = 120;
        // The switches checked here are turned away from their start values, so a load that
        // skipped one of them would leave the old value and be noticed.
        f.s.incomingimsound = false;
        f.s.incomingring = false;
        f.s.autolocationupdate = true;
        f.s.useVK = true;
        f.s.language = QStringLiteral("CZ");
        saveoptions(f.s);

        // A second fixture starts with fresh state, so what it ends up with can come only from the
        // bytes copied over.
        Fixture g;
        g.fp.files.write(FileStore::Root::AppStorage, kOptionsPath, f.fileText().toUtf8());
        loadsavedoptions(g.s);
        QCOMPARE(g.s.maxcfile, f.s.maxcfile);
        QCOMPARE(g.s.activityint, 45);
        QCOMPARE(g.s.statusint, 120);
        QCOMPARE(g.s.incomingimsound, false);
        QCOMPARE(g.s.incomingring, false);
        QCOMPARE(g.s.autolocationupdate, true);
        QCOMPARE(g.s.useVK, true);
        QCOMPARE(g.s.language, QStringLiteral("CZ"));
        QVERIFY(g.s.IMTab->IMmsg->isReadOnly()); // the chat field waits for the private keys

        // The options screen shows what the file holds.
        const OptionsPanel* screen = g.s.optionsTab;
        QCOMPARE(screen->activityint->text(), QStringLiteral("45"));
        QCOMPARE(screen->statusint->text(), QStringLiteral("120"));
        QCOMPARE(screen->LanguageTxt->text(), QStringLiteral("CZ"));
        // In each pair the first image must be showing and the second hidden. Sound and ring were
        // saved as false, so their Off images come first; location and keyboard were saved as
        // true, so their On images do.
        const QList<std::pair<const ui::ImageView*, const ui::ImageView*>> shownHidden = {
            {screen->IMsoundOff, screen->IMsoundOn},
            {screen->ringOff, screen->ringOn},
            {screen->locationOn, screen->locationOff},
            {screen->keyboardOn, screen->keyboardOff},
        };
        for (const auto& [shown, hidden] : shownHidden) {
            // isHidden() looks at the widget's own flag. isVisible() would also be false when a
            // parent is not on display, whatever the load had done.
            QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        }
    }

    void readingRules_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("language");
        // Intervals below the floor are raised to it: 10 becomes 30 for activityint, and 59
        // becomes 60 for statusint.
        QTest::newRow("below floors") << "<activityint>10</activityint><statusint>59</statusint>"
                                         "<iimsound>true</iimsound><language>EN</language>"
                                      << 30 << 60 << true << "EN";
        // 45.9 is cut to 45, not rounded to 46. The sound element is absent, which reads as false
        // although the start value is true.
        QTest::newRow("fraction cut") << "<activityint>45.9</activityint><statusint>61</statusint>"
                                      << 45 << 61 << false << "EN";
        // Text that is no number ends at the floor of 30. The sound value must be exactly "true";
        // "TRUE" counts as false.
        QTest::newRow("no number") << "<activityint>abc</activityint><iimsound>TRUE</iimsound>"
                                   << 30 << 60 << false << "EN";
        QTest::newRow("empty language")
            << "<language></language><iimsound>true</iimsound>" << 30 << 60 << true << "EN";
        // The first of two equal elements wins: 45 and EN are kept, 90 and CZ are ignored.
        QTest::newRow("element named twice")
            << "<activityint>45</activityint><activityint>90</activityint><language>EN</language>"
               "<language>CZ</language>"
            << 45 << 60 << false << "EN";
        QTest::newRow("missing sound element")
            << "<activityint>31</activityint><language>CZ</language>" << 31 << 60 << false << "CZ";
    }
    void readingRules() {
        QFETCH(QString, body);
        QFETCH(int, activity);
        QFETCH(int, status);
        QFETCH(bool, sound);
        QFETCH(QString, language);
        Fixture f;
        f.writeFile(body);
        loadsavedoptions(f.s);
        QCOMPARE(f.s.activityint, activity);
        QCOMPARE(f.s.statusint, status);
        QCOMPARE(f.s.incomingimsound, sound);
        QCOMPARE(f.s.language, language);
    }

    // The element is written on saving, but a false in the file leaves the state at true.
    void dptonesIsNotApplied() {
        Fixture f;
        f.writeFile(QStringLiteral("<dptones>false</dptones>"));
        loadsavedoptions(f.s);
        QCOMPARE(f.s.dptones, true);
    }

    void missingOrBrokenFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        // A null array stands for "write no file at all", whereas the "empty" row below is a file
        // of zero bytes. The test tells them apart with isNull(), because isEmpty() would be true
        // for both.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not xml") << QByteArray("garbage <options><activityint>90");
        QTest::newRow("other root") << QByteArray("<x><activityint>90</activityint></x>");
        QTest::newRow("empty") << QByteArray("");
    }
    void missingOrBrokenFileChangesNothing() {
        QFETCH(QByteArray, content);
        Fixture f;
        if (!content.isNull())
            f.fp.files.write(FileStore::Root::AppStorage, kOptionsPath, content);
        f.s.activityint = 77;
        loadsavedoptions(f.s);
        QCOMPARE(f.s.activityint, 77);
        // A readable file without a sound element would have turned this to false, so true shows
        // that loading stopped before any field was applied.
        QCOMPARE(f.s.incomingimsound, true);
        QVERIFY(f.s.pending.calls().isEmpty());
    }

    // The write fails half-way (file size limit; root is not exempt): the old options stay.
    void failedWriteKeepsOldFile() {
        Fixture f;
        f.s.activityint = 50;
        saveoptions(f.s);
        const QString before = f.fileText();

        // 262144 characters are far beyond the 4096-byte limit, so the write starts but cannot
        // finish.
        f.s.maxcfile = QString(256 * 1024, QLatin1Char('m'));
        {
            // The limit object lives in its own block and is destroyed before the file is read
            // back for the comparison.
            test::FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            saveoptions(f.s);
        }

        QCOMPARE(f.fileText(), before);
    }
};

QTEST_MAIN(OptionsFileTest)
#include "options_file_test.moc"
