/*
 * Drives the on-screen keyboard through target(), hide() and taps on its keys, and checks that
 * three texts stay in step: the keyboard's reference text with its caret cp(), the echo editor
 * inside the keyboard, and the target field. Time moves when a test advances the fixture's clock,
 * so a slide can be examined at its start, part way and at its end. Signals are logged as strings
 * in order of arrival, which lets tests compare whole sequences. A new target is ignored until the
 * closing slide has ended, so tests that open twice call settle() in between.
 */
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include "keyboard_test_support.h"
#include "screens/im_panel.h"
#include "support/app_fixture.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "widgets/keyboard_types.h"
#include "widgets/virtual_keyboard.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QString kCaption = QStringLiteral("PrivateKeys: Enter Message");

// The app with a chat input and the keyboard made and given the stage, as the chat does it.
struct KeyboardFixture : PanelsFixture {
    // Owned by its parent s.IMTab, so the fixture has no need to delete it. A test may still
    // delete it early, since a destroyed child removes itself from its parent.
    ui::TextInput* input = new ui::TextInput(s.IMTab);
    VirtualKeyBoard& vk = VirtualKeyBoard::getInstance(s);
    QStringList events;

    KeyboardFixture() {
        vk.init(stage);
        QObject::connect(&vk, &VirtualKeyBoard::closed, [this] { events << "close"; });
        QObject::connect(&vk, &VirtualKeyBoard::VKClosePressed,
                         [this] { events << "VKClosePressed"; });
        // The character follows a colon, so a key event that carries none is logged as "enter:".
        QObject::connect(&vk, &VirtualKeyBoard::keyBoardEvent, [this](const KeyBoardEvent& e) {
            events << e.type + QLatin1Char(':') + e.char_;
        });
        // The field is read inside the signal, which shows that the target already holds the final
        // text when a listener asks for it.
        QObject::connect(&vk, &VirtualKeyBoard::VKEnterPressed, [this] {
            events << "VKEnterPressed";
            sentText = input->text(); // what the chat would send
        });
        QObject::connect(&vk, &VirtualKeyBoard::VKEmotePressed,
                         [this] { events << "VKEmotePressed"; });
    }

    KeyBoardUI& view() const { return vk.keyboard(); }
    QPlainTextEdit* echo() const { return view().inputArea.targetField; }
    // Null until the first opening puts the view on the stage, so tests open the keyboard before
    // they read a position.
    ui::StageItem* item() const { return ui::itemOf(&view()); }
    void open(const QString& text, const QString& paste = QString(),
              const QString& type = QString()) {
        // The text has to be in the field before target(), which takes it over into the echo on
        // opening.
        input->setText(text);
        vk.target({input, kCaption, paste, type});
    }
    // Runs 20 ms beyond the slide's length, so that a slide begun just before has surely ended.
    void settle() { fp.clock.advance(VirtualKeyBoard::SlideMs + 20); }
    void tap(const QString& kid) {
        // A failed QVERIFY2 returns from this helper alone; the calling test carries on to its
        // next check.
        QVERIFY2(tapKey(view(), kid), qPrintable(kid));
        // Far shorter than a slide, so the keyboard is still active after a tap on a key that
        // closes it.
        fp.clock.advance(1);
    }
    void tapPaste() {
        tapHeaderKey(view(), view().pasteKey());
        fp.clock.advance(1);
    }
    // The user puts the caret into the echo text.
    void placeCaret(int at) {
        // textCursor() hands out a copy, so the move has no effect until the cursor is set back.
        QTextCursor c = echo()->textCursor();
        c.setPosition(at);
        echo()->setTextCursor(c);
    }
    QString sentText;
};

} // namespace

class VirtualKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneKeyboardPerApp() {
        KeyboardFixture f;
        QCOMPARE(&VirtualKeyBoard::getInstance(f.s), &f.vk);
        QVERIFY(!f.vk.isActive());
        QCOMPARE(f.vk.referenceText(), QStringLiteral(""));
        QCOMPARE(f.vk.pasteData(), QStringLiteral(""));
        QCOMPARE(f.item(), nullptr); // not on the stage until first shown
    }

    void openingShowsTheFieldAndTyping() {
        KeyboardFixture f;
        f.open(QStringLiteral("hello"));
        QVERIFY(f.vk.isActive());
        QCOMPARE(f.view().inputArea.fieldName.text(), kCaption);
        QCOMPARE(f.echo()->toPlainText(), QStringLiteral("hello"));
        // The caret opens behind the five characters with nothing selected, so x is appended and
        // does not replace the text.
        QCOMPARE(f.echo()->textCursor().position(), 5);
        QVERIFY(!f.echo()->textCursor().hasSelection());
        QCOMPARE(f.vk.cp(), 5);
        f.tap(QStringLiteral("x"));
        QCOMPARE(f.echo()->toPlainText(), QStringLiteral("hellox"));
        QCOMPARE(f.input->text(), QStringLiteral("hellox"));
        QCOMPARE(f.vk.referenceText(), QStringLiteral("hellox"));
        QCOMPARE(f.echo()->textCursor().position(), 6);
    }

    // The echo treats a lone line feed as no text, yet the target keeps it until a key really
    // changes something. The 1 then replaces the line feed; the result is "1", not a line feed
    // followed by 1.
    void aLoneLineFeedOpensEmpty() {
        KeyboardFixture f;
        f.open(QStringLiteral("\n"));
        QCOMPARE(f.echo()->toPlainText(), QStringLiteral(""));
        QCOMPARE(f.input->text(), QStringLiteral("\n"));
        f.tap(QStringLiteral("?123")); // a layout key writes nothing
        QCOMPARE(f.input->text(), QStringLiteral("\n"));
        f.tap(QStringLiteral("1"));
        QCOMPARE(f.input->text(), QStringLiteral("1"));
    }

    void typingAndDeletingAtTheStart() {
        KeyboardFixture f;
        f.open(QStringLiteral("abc"));
        // Opening left cp() at 3. The keyboard has to take over the echo's new caret, or x would
        // land behind c.
        f.placeCaret(0);
        f.tap(QStringLiteral("x"));
        f.tap(QStringLiteral("y"));
        QCOMPARE(f.input->text(), QStringLiteral("xyabc"));
        QCOMPARE(f.vk.cp(), 2);
        QCOMPARE(f.echo()->textCursor().position(), 2);
        // From "xyabc" with the caret at 2, the first delete removes y and the second x. The third
        // has nothing before the caret and must leave text and caret as they are.
        const QList<std::pair<QString, int>> afterDeletes = {
            {QStringLiteral("xabc"), 1}, {QStringLiteral("abc"), 0}, {QStringLiteral("abc"), 0}};
        for (const auto& [text, caret] : afterDeletes) {
            f.tap(QStringLiteral("{del}"));
            QCOMPARE(f.input->text(), text);
            QCOMPARE(f.echo()->toPlainText(), text);
            QCOMPARE(f.vk.cp(), caret);
        }
    }

    void spaceAndDeleteInTheMiddle() {
        KeyboardFixture f;
        f.open(QStringLiteral("ab"));
        // With the caret between a and b, the space gives "a b" and a caret of 2. The two deletes
        // then remove the space and the a, which leaves b behind a caret of 0.
        f.placeCaret(1);
        f.tap(QStringLiteral("{space}"));
        QCOMPARE(f.input->text(), QStringLiteral("a b"));
        f.tap(QStringLiteral("{del}"));
        f.tap(QStringLiteral("{del}"));
        QCOMPARE(f.input->text(), QStringLiteral("b"));
        QCOMPARE(f.vk.cp(), 0);
    }

    // Removing a single code unit would leave half of a surrogate pair behind the a, so one tap
    // has to take both.
    void deleteTakesAWholeCharacterBeyondTheBasicPlane() {
        KeyboardFixture f;
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two code units
        f.open(QStringLiteral("a") + smile);
        f.tap(QStringLiteral("{del}"));
        QCOMPARE(f.input->text(), QStringLiteral("a"));
    }

    // The spaces around pasted text depend on the caret: behind existing text there is one on both
    // sides, at the start of the text one after it, and in an empty field one before it. The caret
    // ends behind everything inserted: "ab" with the caret at 2 gains the four characters " hi ",
    // so cp is 6.
    void paste_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("cp");
        QTest::newRow("after text") << "ab" << 2 << "hi"
                                    << "ab hi " << 6;
        QTest::newRow("at the start") << "ab" << 0 << "hi"
                                      << "hi ab" << 3;
        QTest::newRow("empty text") << "" << 0 << "hi"
                                    << " hi" << 3;
        // A null and an empty paste text behave alike: the tap inserts no spaces and the caret
        // stays at 1.
        QTest::newRow("no paste text") << "ab" << 1 << QString() << "ab" << 1;
        QTest::newRow("empty paste text") << "ab" << 1 << ""
                                          << "ab" << 1;
    }
    void paste() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, paste);
        QFETCH(QString, result);
        QFETCH(int, cp);
        KeyboardFixture f;
        f.open(text, paste);
        QCOMPARE(f.vk.pasteData(), paste);
        f.placeCaret(caret);
        f.tapPaste();
        QCOMPARE(f.vk.referenceText(), result);
        QCOMPARE(f.vk.cp(), cp);
        QCOMPARE(f.input->text(), result); // the mirror runs also when nothing changed
        QCOMPARE(f.echo()->textCursor().position(), cp);
    }

    void textTypedStraightIntoTheEchoIsReplaced() {
        KeyboardFixture f;
        f.open(QStringLiteral("ab"));
        f.echo()->insertPlainText(QStringLiteral("zz"));
        // The insert leaves "abzz" in the echo, but keys edit the reference text, which is still
        // "ab". With the caret at 2 the c gives "abc", and rewriting the echo from that drops the
        // zz.
        f.placeCaret(2);
        f.tap(QStringLiteral("c"));
        QCOMPARE(f.input->text(), QStringLiteral("abc"));
        QCOMPARE(f.echo()->toPlainText(), QStringLiteral("abc"));
    }

    // The two closing signals come before the key's own event. The emoticon key also reports the
    // type "enter", so the last signal is what tells it from the enter key. The close key sends no
    // key event.
    void closingEvents_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("kid");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("enter") << KeyBoardTypes::ALPHABETS_LOWER << "enter"
                               << QStringList{"close", "VKClosePressed",
                                              "enter:", "VKEnterPressed"};
        QTest::newRow("emoticon") << KeyBoardTypes::NUMERIC << "{tab}"
                                  << QStringList{"close", "VKClosePressed",
                                                 "enter:", "VKEmotePressed"};
        QTest::newRow("close key")
            << KeyBoardTypes::ALPHABETS_LOWER << "back" << QStringList{"close", "VKClosePressed"};
    }
    void closingEvents() {
        QFETCH(QString, layout);
        QFETCH(QString, kid);
        QFETCH(QStringList, events);
        KeyboardFixture f;
        f.open(QStringLiteral("hello"), QString(), layout);
        f.settle();
        // The slash is typed before closing to show that the last edit reaches the target. It adds
        // nothing to the log, which is compared as a whole below.
        f.tap(QStringLiteral("/"));
        // "back" is not tapped by its id here; it selects the close key in the header.
        if (kid == QLatin1String("back"))
            tapHeaderKey(f.view(), f.view().closeKey());
        else
            f.tap(kid);
        QCOMPARE(f.events, events);
        if (kid == QLatin1String("enter"))
            QCOMPARE(f.sentText, QStringLiteral("hello/"));
        QCOMPARE(f.input->text(), QStringLiteral("hello/"));
        QVERIFY(f.vk.isActive()); // until the slide ends
        f.settle();
        QVERIFY(!f.vk.isActive());
        QCOMPARE(f.item()->y(), 850.0);
    }

    void restingPlaces_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<qreal>("y");
        QTest::newRow("letters") << KeyBoardTypes::ALPHABETS_LOWER << 210.0;
        QTest::newRow("numeric") << KeyBoardTypes::NUMERIC << 210.0;
        QTest::newRow("number pad") << KeyBoardTypes::NUMBER_PAD << 160.0;
    }
    // The keyboard starts at 800, fully transparent, and rises until its bottom edge is at 800: a
    // resting y of 210 means a height of 590, and 160 means 640. Closing takes it on to 850, so it
    // does not end where it began.
    void restingPlaces() {
        QFETCH(QString, layout);
        QFETCH(qreal, y);
        KeyboardFixture f;
        f.open(QStringLiteral(""), QString(), layout);
        QCOMPARE(f.item()->y(), 800.0);
        QCOMPARE(f.item()->opacity(), 0.0);
        f.fp.clock.advance(100);
        // A quartic ease-out: most of the way after a fifth of the time.
        const qreal moved = (800 - f.item()->y()) / (800 - y);
        // A fifth of the way through, the curve gives 1 - 0.8^4, about 0.59. For the letters that
        // is a y near 452.
        QVERIFY2(moved > 0.55 && moved < 0.65, qPrintable(QString::number(moved)));
        f.settle();
        QCOMPARE(f.item()->y(), y);
        QCOMPARE(f.item()->opacity(), 1.0);
        QCOMPARE(f.item()->y() + f.view().height(), 800.0);
        // The keyboard has to be stacked above the panel whose field it serves, or the panel could
        // cover its keys.
        QVERIFY(f.item()->zValue() > ui::itemOf(f.s.IMTab)->zValue());
        f.vk.hide();
        f.settle();
        QCOMPARE(f.item()->y(), 850.0);
        QCOMPARE(f.item()->opacity(), 0.0);
    }

    void aTargetWhileUpOrSlidingAwayIsIgnored() {
        KeyboardFixture f;
        auto* other = new ui::TextInput(f.s.IMTab);
        other->setText(QStringLiteral("other"));
        f.open(QStringLiteral("first"));
        f.vk.target({other, QStringLiteral("Other"), QString(), QString()});
        QCOMPARE(f.echo()->toPlainText(), QStringLiteral("first"));

        f.vk.hide();
        // One millisecond before its end the slide still counts, so the call is dropped whole:
        // text, caption and layout all stay as they were.
        f.fp.clock.advance(VirtualKeyBoard::SlideMs - 1);
        f.vk.target({other, QStringLiteral("Other"), QString(), KeyBoardTypes::NUMERIC});
        QCOMPARE(f.echo()->toPlainText(), QStringLiteral("first"));
        QCOMPARE(f.view().inputArea.fieldName.text(), kCaption);
        QCOMPARE(f.view().currentType(), KeyBoardTypes::ALPHABETS_LOWER);
        QCOMPARE(f.events, (QStringList{"close", "VKClosePressed"}));

        // This passes the end of the slide, after which the same field is accepted.
        f.settle();
        f.vk.target({other, QStringLiteral("Other"), QString(), QString()});
        QVERIFY(f.vk.isActive());
        QCOMPARE(f.echo()->toPlainText(), QStringLiteral("other"));
        f.tap(QStringLiteral("s"));
        QCOMPARE(other->text(), QStringLiteral("others"));
        // The earlier field is no longer written to once the keyboard has a new target.
        QCOMPARE(f.input->text(), QStringLiteral("first"));
    }

    void hideDuringTheSlideRestartsIt() {
        KeyboardFixture f;
        f.open(QStringLiteral("a"));
        f.settle();
        f.vk.hide();
        f.fp.clock.advance(200);
        const qreal partWay = f.item()->y();
        QVERIFY(partWay > 210 && partWay < 850);
        // A second hide() is not ignored: it sends both closing signals again and starts a full
        // slide from the current place.
        f.vk.hide();
        QCOMPARE(f.events, (QStringList{"close", "VKClosePressed", "close", "VKClosePressed"}));
        // The clock now stands at 200 + SlideMs - 16 since the first hide(), past that slide's
        // end, but 16 ms short of the second's. The 40 ms below carry it over.
        f.fp.clock.advance(VirtualKeyBoard::SlideMs - 16);
        QVERIFY(f.vk.isActive()); // the first slide's end no longer counts
        QVERIFY(f.item()->y() < 850);
        f.fp.clock.advance(40);
        QVERIFY(!f.vk.isActive());
        QCOMPARE(f.item()->y(), 850.0);
    }

    void theLayoutLastsAcrossOpenings() {
        KeyboardFixture f;
        f.open(QStringLiteral(""));
        f.tap(QStringLiteral("?123"));
        QVERIFY(f.events.isEmpty());
        QCOMPARE(f.input->text(), QStringLiteral(""));
        f.tap(QStringLiteral("enter"));
        f.settle();
        // An empty type keeps the layout that was showing, here the numeric one reached through
        // the ?123 key. A type that is given, as in the last opening, takes its place.
        f.open(QStringLiteral(""));
        QCOMPARE(f.view().currentType(), KeyBoardTypes::NUMERIC);
        QVERIFY(f.view().findKey(QStringLiteral("1")) != nullptr);
        f.settle();
        f.tap(QStringLiteral("enter"));
        f.settle();
        f.open(QStringLiteral(""), QString(), KeyBoardTypes::NUMBER_PAD);
        QCOMPARE(f.view().currentType(), KeyBoardTypes::NUMBER_PAD);
    }

    void aStageResize_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<qreal>("y");
        QTest::newRow("down") << false << 850.0;
        QTest::newRow("up, mid-slide") << true << 210.0;
    }
    // A resize does not wait for a running slide: 100 ms into the opening, y goes straight to its
    // resting 210. A keyboard that is down stays at 850.
    void aStageResize() {
        QFETCH(bool, up);
        QFETCH(qreal, y);
        KeyboardFixture f;
        // Qt holds back the resize event of a hidden widget until it is shown, so the stage must
        // be visible for the resize below to take effect at once.
        f.stage.show();
        f.open(QStringLiteral("a"));
        if (!up) {
            f.vk.hide();
            f.settle();
        } else {
            f.fp.clock.advance(100);
        }
        // Kept for comparing addresses; it must not be dereferenced after the resize, which makes
        // new keys.
        const IKey* before = f.view().findKey(QStringLiteral("q"));
        f.stage.resize(960, 800);
        QCOMPARE(f.item()->y(), y);
        QVERIFY(f.view().findKey(QStringLiteral("q")) != before); // rebuilt
        QCOMPARE(f.view().width(), 480);                          // the design stays 480 wide
    }

    void theEchoTakesTheTargetsMaskingAndAllowedCharacters() {
        KeyboardFixture f;
        // The allowed set has to stay with the field and not with the wrapper, because this
        // temporary is gone before target() reads the setting.
        TextField(f.input).setAllowedChars(QStringLiteral("0123456789"));
        f.input->setMasked(true);
        f.open(QStringLiteral("12"));
        const TextField echo(f.echo());
        QVERIFY(echo.isMasked());
        QCOMPARE(echo.allowedChars(), QStringLiteral("0123456789"));
        // The echo's document shows two bullets, while text() read through the wrapper gives the
        // real characters.
        QCOMPARE(f.echo()->toPlainText(), QString(2, QChar(0x2022)));
        // Keys are not filtered by the allowed set.
        f.tap(QStringLiteral("q"));
        QCOMPARE(f.input->text(), QStringLiteral("12q"));
        QCOMPARE(echo.text(), QStringLiteral("12q"));
        f.tap(QStringLiteral("enter"));
        f.settle();

        auto* plain = new ui::TextInput(f.s.IMTab);
        f.vk.target({plain, kCaption, QString(), QString()});
        // This target has neither setting, so opening must clear what the first one left on the
        // echo. Otherwise its text would still appear as bullets.
        QVERIFY(!echo.isMasked());
        QVERIFY(echo.allowedChars().isNull());
    }

    // A null target and a widget that is no text field are both turned down before the view is put
    // on the stage, which is why item() is still null.
    void aTargetWithoutATextFieldOpensNothing() {
        KeyboardFixture f;
        f.vk.target({nullptr, kCaption, QString(), QString()});
        QVERIFY(!f.vk.isActive());
        auto* label = new QWidget(f.s.IMTab);
        f.vk.target({label, kCaption, QString(), QString()});
        QVERIFY(!f.vk.isActive());
        QCOMPARE(f.item(), nullptr);
    }

    // Built without KeyboardFixture, whose constructor calls init(). Without a stage, resize() and
    // target() do nothing visible, but hide() still sends its closing signal, so a listener hears
    // it even when nothing was open.
    void beforeInitNothingShows() {
        FakePlatform fp;
        AppState s(fp.platform());
        VirtualKeyBoard& vk = VirtualKeyBoard::getInstance(s);
        QSignalSpy closed(&vk, &VirtualKeyBoard::VKClosePressed);
        ui::TextInput input;
        vk.resize();
        vk.target({&input, kCaption, QString(), QString()});
        QVERIFY(!vk.isActive());
        vk.hide();
        QCOMPARE(closed.count(), 1);
    }

    void aTargetFieldThatGoesAwayIsLetGo() {
        KeyboardFixture f;
        f.open(QStringLiteral("ab"));
        // The field is deleted while the keyboard is open. Typing goes on in the reference text,
        // and targetField() reads as null instead of pointing at the deleted widget.
        delete f.input;
        f.input = nullptr;
        f.tap(QStringLiteral("c"));
        QCOMPARE(f.vk.referenceText(), QStringLiteral("abc"));
        QCOMPARE(f.vk.targetField(), nullptr);
    }
};

QTEST_MAIN(VirtualKeyboardTest)
#include "virtual_keyboard_test.moc"
