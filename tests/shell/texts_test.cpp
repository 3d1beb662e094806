/*
 * Checks the message and caption tables of the shell, the language switch that fills them and the
 * helper that puts values into messages. Two steps write to the state: setStartupTexts fills the
 * messages and the choice lists, while setlanguage with "EN" fills both messages and captions.
 * Since both write the same messages, the later call decides their wording, and several tests run
 * them in a chosen order to pin that down. A null string marks a text that was never assigned, as
 * distinct from one assigned as empty.
 */
#include <QSet>
#include <QTest>

#include "model/row_fields.h"
#include "shell/app_state.h"
#include "shell/texts.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {

// Keyed by message name so that two snapshots can be compared regardless of table order. A
// repeated key would silently keep its last text, so uniqueness is checked separately on the raw
// table.
QHash<QString, QString> messageMap(const AppState& s) {
    QHash<QString, QString> map;
    for (const auto& [key, text] : messageTexts(s))
        map.insert(key, text);
    return map;
}

// Tests for null rather than empty: a caption deliberately set to "" counts as set and makes this
// return false.
bool noCaptionSet(const AppState& s) {
    for (const CaptionSlot& c : captionSlots(s)) {
        if (!c.text.isNull())
            return false;
    }
    return true;
}

} // namespace

class TextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableHoldsEveryMessageOnce() {
        FakePlatform fp;
        AppState s(fp.platform());
        const auto texts = messageTexts(s);
        // The same number is expected of the table and of the set of its keys; a duplicate key
        // would leave the set smaller, for example 120 keys from 121 entries.
        QCOMPARE(texts.size(), 121);
        QSet<QString> keys;
        for (const auto& [key, text] : texts) {
            keys.insert(key);
            QVERIFY2(text.isNull(), qPrintable(key)); // nothing set before start-up
        }
        QCOMPARE(keys.size(), 121);
        QCOMPARE(captionSlots(s).size(), 150);
    }

    // Only two messages read differently at start-up; the rest equal the English texts.
    void startupTextsDifferInTwoMessagesOnly() {
        FakePlatform fp;
        AppState s(fp.platform());
        setStartupTexts(s);
        const auto atStart = messageMap(s);
        for (auto it = atStart.cbegin(); it != atStart.cend(); ++it)
            QVERIFY2(!it.value().isNull(), qPrintable(it.key()));
        QCOMPARE(s.searchingtext, QString("...Searching..."));
        QCOMPARE(s.msgactCCall, QString("Group call from %1, answer?"));
        QVERIFY(noCaptionSet(s)); // the start-up step sets no caption

        setlanguage(s, "EN");
        const auto english = messageMap(s);
        // Collects the keys whose start-up text differs from the English one. QHash iterates in no
        // fixed order, so the list is sorted before it is compared.
        QStringList changed;
        for (auto it = atStart.cbegin(); it != atStart.cend(); ++it) {
            if (english.value(it.key()) != it.value())
                changed << it.key();
        }
        changed.sort();
        QCOMPARE(changed, QStringList({"msgactCCall", "searchingtext"}));
        QCOMPARE(s.searchingtext, QString("...searching..."));
        QCOMPARE(s.msgactCCall, QString("Group Call from %1, answer?"));
    }

    // Wording is kept exactly, typos and double blanks included.
    void messagesKeepTheirExactWording_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("double blank") << "sendingpic"
                                      << "Sending media, please wait  ...";
        QTest::newRow("typo") << "syncsuccess"
                              << "Successfully syncronized contacts";
        QTest::newRow("typo 2") << "delcontactsuccess"
                                << "Sucessfully deleted contact";
        QTest::newRow("line breaks")
            << "errorloginnetwork"
            << "Error connecting to network.\nMake sure you are connected to the network, then "
               "try again.";
        QTest::newRow("trailing blank") << "incomingimfrom"
                                        << "Incoming Text from ";
        QTest::newRow("apostrophe") << "welcomeTitleTxt"
                                    << "Welcome to Quomar's Ozlet";
        QTest::newRow("no full stop") << "errornetwork"
                                      << "Error connecting to network. Check your network "
                                         "connection, then try again";
        QTest::newRow("menu") << "menulogout"
                              << "Logout Clear";
        QTest::newRow("placeholder") << "erroronanothercall"
                                     << "%1 is on another voice/video call.";
    }
    // Each text is checked after the start-up step and again after switching to English, so a row
    // must be a message that reads the same in both. msgactCCall, whose "call" changes to "Call",
    // could not be a row here.
    void messagesKeepTheirExactWording() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        FakePlatform fp;
        AppState s(fp.platform());
        setStartupTexts(s);
        QCOMPARE(messageMap(s).value(key), text);
        setlanguage(s, "EN");
        QCOMPARE(messageMap(s).value(key), text);
    }

    void startupBuildsLanguageChoices() {
        FakePlatform fp;
        AppState s(fp.platform());
        setStartupTexts(s);
        // Each choice pairs a label for display with the code kept as its data; "EN" is the code
        // that setlanguage acts on, while "CZ" is merely stored.
        QCOMPARE(s.dplang.length(), 2);
        QCOMPARE(s.dplang.at(0).str(rowfield::label), QString("English"));
        QCOMPARE(s.dplang.at(0).str(rowfield::data), QString("EN"));
        QCOMPARE(s.dplang.at(1).str(rowfield::label), QString("Czech"));
        QCOMPARE(s.dplang.at(1).str(rowfield::data), QString("CZ"));
        QCOMPARE(s.dpsmsctylist.length(), 215);
    }

    // Only "EN", exactly, assigns texts; other codes only change the code.
    void otherCodesChangeOnlyTheCode_data() {
        // The rows are near misses of "EN": the match is case-sensitive, the code is not trimmed,
        // and an empty code does not fall back to the default.
        QTest::addColumn<QString>("code");
        QTest::newRow("lower case") << "en";
        QTest::newRow("Czech") << "CZ";
        QTest::newRow("empty") << "";
        QTest::newRow("padded") << " EN";
    }
    void otherCodesChangeOnlyTheCode() {
        QFETCH(QString, code);
        FakePlatform fp;
        AppState s(fp.platform());
        setStartupTexts(s);
        const auto before = messageMap(s);
        setlanguage(s, code);
        // The code is stored even when no texts exist for it, so s.language alone does not tell
        // which wording is in place.
        QCOMPARE(s.language, code);
        QCOMPARE(messageMap(s), before);
        QVERIFY(noCaptionSet(s));
    }

    // Switching away from English neither clears nor replaces anything: the messages stay as they
    // were, and so do the captions sampled here, the first slot and the login button.
    void czechAfterEnglishKeepsEnglish() {
        FakePlatform fp;
        AppState s(fp.platform());
        setlanguage(s, "EN");
        const auto english = messageMap(s);
        const auto captions = captionSlots(s);
        setlanguage(s, "CZ");
        QCOMPARE(s.language, QString("CZ"));
        QCOMPARE(messageMap(s), english);
        QCOMPARE(captionSlots(s).at(0).text, captions.at(0).text);
        QCOMPARE(s.captions.LoginTab.ButLogin, QString("Login"));
    }

    void englishSetsEveryCaption() {
        FakePlatform fp;
        // The support address is put into the settings before the language is set, because the
        // about text checked below is expected to end with it.
        fp.settings.setValue("support/email", "help@example.test");
        AppState s(fp.platform());
        setlanguage(s); // "EN" when left out
        QCOMPARE(s.language, QString("EN"));
        for (const CaptionSlot& c : captionSlots(s))
            QVERIFY2(!c.text.isNull(), qPrintable(c.panel + "." + c.control));

        QCOMPARE(s.captions.LoginTab.ltitle, QString("Enter Username and Password"));
        QCOMPARE(s.captions.sendfileTab.getFile, QString("Choose File"));
        QCOMPARE(s.captions.receivefileTab.getFile, QString("View"));
        QCOMPARE(s.captions.welcomeTab.welcomeClose, QString("I'm ready, let me into Ozlet."));
        QCOMPARE(s.captions.aboutTab.aboutHelpContentTxt,
                 QString("Email customer service at: help@example.test"));
        // QString treats null and "" as equal, so the comparison on the next line would also pass
        // for a caption never assigned. The null check is what proves that it was set to an empty
        // text.
        QVERIFY(!s.captions.RegisterTab.aboutTitleTxt.isNull());
        QCOMPARE(s.captions.RegisterTab.aboutTitleTxt, QString(""));
        QCOMPARE(s.captions.aboutTab.aboutTitleTxt, QString("About"));

        // Copies of messages, as just assigned.
        for (const QString* label :
             {&s.captions.contactSelectTab.imSecure, &s.captions.contactSelectTab.callSecure,
              &s.captions.contactSelectTab.vcallSecure, &s.captions.contactSelectTab.fileSecure,
              &s.captions.contactSelectTab.voicemessageSecure,
              &s.captions.contactSelectTab.videomessageSecure,
              &s.captions.contactSelectTab.locationSecure})
            QCOMPARE(*label, QString("Encrypted"));
        // Compared with the message itself instead of a literal, so the caption has to follow
        // whatever wording the message has.
        QCOMPARE(s.captions.welcomeTab.welcomeContentTxt, s.welcomeContentTxt);
        QVERIFY(s.welcomeContentTxt.contains("FREE.\n\nOzlet"));
    }

    void captionSlotsNameTheirControls() {
        FakePlatform fp;
        AppState s(fp.platform());
        setlanguage(s, "EN");
        // Slots share panels: the 150 slots spread over 27 distinct panel names, so a set does the
        // counting. With 70 slots of kind Label, the other 80 are of another kind.
        QSet<QString> panels;
        int labels = 0;
        for (const CaptionSlot& c : captionSlots(s)) {
            panels.insert(c.panel);
            if (c.kind == CaptionKind::Label)
                ++labels;
            if (c.panel == "jwcTab" && c.control == "cboxmyid") {
                QCOMPARE(c.kind, CaptionKind::Label);
                QCOMPARE(c.text, QString("Hide My Caller ID"));
            }
            if (c.panel == "profileTab" && c.control == "calleridTxt") {
                QCOMPARE(c.kind, CaptionKind::Text);
                QCOMPARE(c.text, QString("CallerID #:"));
            }
        }
        QCOMPARE(panels.size(), 27);
        QCOMPARE(labels, 70);
    }

    // With a saved login, setlanguage runs inside start-up before the text step: the messages
    // then hold the start-up texts while the captions are English.
    void savedLoginStartKeepsStartupMessages() {
        FakePlatform fp;
        AppState s(fp.platform());
        setlanguage(s, "EN");
        // The order matters: this overwrites the messages set by the line above but leaves the
        // captions alone, so the login button keeps its English text while the group call message
        // returns to its start-up wording. The later "EN" call brings the message back to "Group
        // Call".
        setStartupTexts(s);
        QCOMPARE(fillMsg(s.msgactCCall, "bob"), QString("Group call from bob, answer?"));
        QCOMPARE(s.captions.LoginTab.ButLogin, QString("Login"));
        setlanguage(s, "EN"); // the next login typed by hand
        QCOMPARE(fillMsg(s.msgactCCall, "bob"), QString("Group Call from bob, answer?"));
    }

    // The rows pin down a single pass over the text: a value that has been inserted is not scanned
    // again for placeholders. A null second value leaves %2 standing, whereas an empty first value
    // does replace %1, turning "[%1]" into "[]".
    void fillMsgInsertsOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("v1");
        QTest::addColumn<QString>("v2");
        QTest::addColumn<QString>("out");
        QTest::newRow("name") << "Delete contact %1?"
                              << "ann" << QString() << "Delete contact ann?";
        QTest::newRow("name holds %1") << "Delete contact %1?"
                                       << "a%1b" << QString() << "Delete contact a%1b?";
        // Replacing one placeholder after the other would first give "Block contact x%2?" and then
        // "Block contact xEVIL?", letting one value pull in the other.
        QTest::newRow("name holds %2") << "Block contact %1?"
                                       << "x%2"
                                       << "EVIL"
                                       << "Block contact x%2?";
        // Successive replacement would go from "lat=%2&lon=%2" to "lat=%1&lon=%1"; one pass keeps
        // each value in its own place.
        QTest::newRow("both") << "lat=%1&lon=%2"
                              << "%2"
                              << "%1"
                              << "lat=%2&lon=%1";
        QTest::newRow("no second value") << "a %1 b %2"
                                         << "x" << QString() << "a x b %2";
        QTest::newRow("every occurrence") << "%1 and %1"
                                          << "z" << QString() << "z and z";
        // Sequences that have a meaning in regular expression replacements must come out
        // unchanged. The doubled backslash is C++ escaping for a single one.
        QTest::newRow("regex specials") << "%1!"
                                        << "$1 \\1 .*" << QString() << "$1 \\1 .*!";
        QTest::newRow("markup kept as text")
            << "%1"
            << "<b>x</b>::<icall>exit</icall>" << QString() << "<b>x</b>::<icall>exit</icall>";
        // Just one digit is read after the percent sign, so this is %1 followed by a literal 0.
        // QString::arg would take it as placeholder number ten.
        QTest::newRow("%10") << "%10"
                             << "v" << QString() << "v0";
        QTest::newRow("trailing percent") << "100%"
                                          << "v" << QString() << "100%";
        QTest::newRow("empty value") << "[%1]"
                                     << "" << QString() << "[]";
    }
    void fillMsgInsertsOnce() {
        QFETCH(QString, text);
        QFETCH(QString, v1);
        QFETCH(QString, v2);
        QFETCH(QString, out);
        QCOMPARE(fillMsg(text, v1, v2), out);
    }
};

// Only strings and state are handled here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TextsTest)
#include "texts_test.moc"
