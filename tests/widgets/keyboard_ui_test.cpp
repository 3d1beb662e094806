/*
 * Drives a keyboard view with synthetic pointer events and a clock that moves only when a test
 * advances it, then compares what the view shows and reports with fixed numbers. Most tests go
 * through ViewFixture, which gathers the text of each update the view signals and counts the
 * vibrations its fake device was asked for. A character key does its work after the release has
 * returned, so a test must advance the clock by a millisecond before it looks at the updates. The
 * geometry figures hold for a view 480 units wide; one test sets a wider stage before building.
 */
#include <QGraphicsScene>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "keyboard_test_support.h"
#include "platform/device_layer.h"
#include "support/fake_platform.h"
#include "ui/stage.h"
#include "widgets/keyboard_types.h"
#include "widgets/keyboard_ui.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// The platform comes before the view because the view is built from its clock and device, and
// members are destroyed in reverse order, so both outlive the view. The view is never shown: the
// pointer helpers send their events straight to it.
struct ViewFixture {
    FakePlatform fp;
    KeyBoardUI view{fp.clock, &fp.device};

    // The texts of all updates so far, oldest first.
    QStringList updates;
    ViewFixture() {
        // A failed QCOMPARE returns from the lambda only, so an event of another type is left out
        // of the list and marks the test failed. The lambda keeps this, so the fixture has to stay
        // where it was made.
        QObject::connect(&view, &KeyBoardUI::keyBoardEvent, [this](const KeyBoardEvent& e) {
            QCOMPARE(e.type, KeyBoardEvent::UPDATE);
            updates.append(e.char_);
        });
    }
    // Row 0 is the top one. An index past the last row throws instead of reading beyond the end.
    const KeyBoardUI::KeyRow& row(int i) const { return view.keyholder().rows.at(size_t(i)); }
    QList<qreal> rowTops() const {
        QList<qreal> tops;
        for (const auto& r : view.keyholder().rows)
            tops.append(r.pos.y());
        return tops;
    }
    // Taps a key and lets its deferred release act.
    void tap(const QString& kid) {
        // On a missing key this returns from tap alone: the clock stays put and the calling test
        // runs on, already marked as failed.
        QVERIFY2(tapKey(view, kid), qPrintable(kid));
        fp.clock.advance(1);
    }
    // Counts since the fixture was made, so a test that wants one key's share must tap nothing
    // else first.
    int vibrations() const { return fp.device.count(DeviceCommand::ShortVibrate); }
};

} // namespace

class KeyboardUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The view is left in the layout it has when new, so each of these texts must be found there.
    // The height is 80 whatever the width.
    void keySizesAt480_data() {
        QTest::addColumn<QString>("kid");
        QTest::addColumn<qreal>("width");
        QTest::newRow("letter") << "q" << 44.0;
        QTest::newRow("delete") << "{del}" << 44.0;
        QTest::newRow("?123") << "?123" << 55.0;
        QTest::newRow("enter") << "enter" << 82.0;
        QTest::newRow("space face") << "{space}" << 247.5;
    }
    void keySizesAt480() {
        QFETCH(QString, kid);
        QFETCH(qreal, width);
        ViewFixture f;
        const IKey* key = f.view.findKey(kid);
        QVERIFY(key != nullptr);
        QCOMPARE(key->drawnWidth(), width);
        QCOMPARE(key->drawnRect().height(), 80.0);
    }

    // Rows are centred, each by its own width: (480 - 467) / 2 = 6.5 and (480 - 420) / 2 = 30.
    // Letter keys are 44 wide and 47 apart, so ten of them take 9 * 47 + 44 = 467 and nine take 8
    // * 47 + 44 = 420.
    void rowsAt480() {
        ViewFixture f;
        QCOMPARE(f.row(0).drawnRect().width(), 467.0);
        QCOMPARE(f.row(0).pos.x(), 6.5);
        QCOMPARE(f.row(1).drawnRect().width(), 420.0);
        QCOMPARE(f.row(1).pos.x(), 30.0);
        QCOMPARE(f.row(2).drawnRect().width(), 420.0);
        QList<qreal> xs;
        for (const auto& k : f.row(3).keys)
            xs.append(k->pos().x());
        // Positions are relative to the row. The step of 250 from 105 to 355 holds the 247.5 wide
        // space face, and the steps of 47 are those of letter keys.
        QCOMPARE(xs, (QList<qreal>{1, 58, 105, 355, 402}));
        // The first face starts at 1 and the last, 82 wide, ends at 402 + 82 = 484, which leaves
        // 483 between them. That is wider than the view, so centring gives a negative start: (480
        // - 483) / 2 = -1.5.
        QCOMPARE(f.row(3).drawnRect().width(), 483.0);
        QCOMPARE(f.row(3).pos.x(), -1.5);
        // Keys 80 high with 10 between rows. The tops count from the key holder, so the last row
        // ends at 220 + 270 + 80 = 570 in the view.
        QCOMPARE(f.rowTops(), (QList<qreal>{0, 90, 180, 270}));
        QCOMPARE(f.view.keyholder().y, 220.0);
        // The background starts 20 above the key holder and reaches the view's lower edge: 200 +
        // 390 = 590.
        QCOMPARE(f.view.bgRect(), QRectF(0, 200, 480, 390));
        QCOMPARE(f.view.size(), QSize(480, 590));
    }

    // Building another layout on a live view also resizes it: the pad has five rows of 70 high
    // keys, 80 apart, and the height goes from 590 to 640.
    void numberPadAt480() {
        ViewFixture f;
        f.view.build(KeyBoardTypes::NUMBER_PAD);
        QCOMPARE(f.rowTops(), (QList<qreal>{0, 80, 160, 240, 320}));
        QCOMPARE(f.view.findKey(QStringLiteral("5"))->drawnRect().size(), QSizeF(55, 70));
        QCOMPARE(f.view.findKey(QStringLiteral("enter"))->drawnWidth(), 82.0);
        QCOMPARE(f.view.size(), QSize(480, 640));
    }

    // The editor sits 10 inside its background on every side: 10 + 10 = 20, 50 + 10 = 60, 460 - 20
    // = 440 and 140 - 20 = 120. The close key starts 40 before the right edge, the paste key 75
    // before that.
    void headerAt480() {
        ViewFixture f;
        QCOMPARE(f.view.inputArea.bg.width(), 480.0);
        QCOMPARE(f.view.inputArea.fieldBg, QRectF(10, 50, 460, 140));
        QCOMPARE(f.view.inputArea.targetField->geometry(), QRect(20, 60, 440, 120));
        QCOMPARE(f.view.closeKey().pos(), QPointF(440, 0));
        QCOMPARE(f.view.pasteKey().pos(), QPointF(365, 0));
        // Both texts are what a view shows until someone gives it others.
        QCOMPARE(f.view.inputArea.fieldName.text(), QStringLiteral("Input Field Name"));
        QCOMPARE(f.view.inputArea.targetField->toPlainText(), QStringLiteral("Input Field"));
    }

    void echoFieldIsARealEditor() {
        ViewFixture f;
        QPlainTextEdit* echo = f.view.inputArea.targetField;
        QCOMPARE(echo->font().family(), QStringLiteral("Arial"));
        QCOMPARE(echo->font().pixelSize(), 32);
        QVERIFY(!echo->font().bold());
        QCOMPARE(echo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!echo->isReadOnly());
        // With this attribute off, Qt does not offer the field to the system's input method,
        // although it stays editable.
        QVERIFY(!echo->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void aWiderStageWidensTheKeys() {
        FakePlatform fp;
        // Declared before the view, which keeps a plain pointer to it, so the stage is still there
        // when the view is destroyed.
        ui::Stage stage;
        stage.designScene()->setSceneRect(0, 0, 800, 1280);
        KeyBoardUI view(fp.clock);
        // Must be set before build, which takes the width from the stage. The 320 extra units make
        // each of ten letter keys 32 wider, 44 + 32 = 76, and the close key keeps its 40 from the
        // right edge: 800 - 40 = 760.
        view._stage = &stage;
        view.build();
        QCOMPARE(view.findKey(QStringLiteral("q"))->drawnWidth(), 76.0);
        QCOMPARE(view.inputArea.bg.width(), 800.0);
        QCOMPARE(view.closeKey().pos().x(), 760.0);
    }

    // The preview is centred over its key. The "a" key is centred at 30 + 22 = 52, and half of a
    // 90 wide preview before that is 7. The "q" key is centred at 6.5 + 22 = 28.5, which would
    // give -16.5, so the preview is held at 0.
    void previewPlace() {
        ViewFixture f;
        QVERIFY(f.view.keypopup().isHidden());
        const QPointF q = centreOf(f.view, *f.view.findKey(QStringLiteral("q")));
        pointer(&f.view, QEvent::MouseButtonPress, q);
        QVERIFY(!f.view.keypopup().isHidden());
        QCOMPARE(f.view.keypopup().text(), QStringLiteral("q"));
        // Left of the view's edge it stops at 0; its lower edge meets the key's top.
        QCOMPARE(f.view.keypopup().position(), QPointF(0, 130));
        // The clock is not advanced here, so the next press comes while the first preview is still
        // up and has to move it.
        pointer(&f.view, QEvent::MouseButtonRelease, q);

        const IKey* a = f.view.findKey(QStringLiteral("a"));
        pointer(&f.view, QEvent::MouseButtonPress, centreOf(f.view, *a));
        const QRectF key = f.view.rectInView(*a);
        QCOMPARE(f.view.keypopup().position(), QPointF(7, 220));
        QCOMPARE(f.view.keypopup().position().x() + KeyPopup::Size / 2, key.center().x());
    }

    // Having a preview is not the same as typing a character: ALT has one although it only
    // rebuilds a layout, while ABC and ?123 have none.
    void whichKeysPreview_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("kid");
        QTest::addColumn<bool>("shows");
        const QString lower = KeyBoardTypes::ALPHABETS_LOWER;
        const QString numeric = KeyBoardTypes::NUMERIC;
        const QString alt = KeyBoardTypes::NUMERIC_ALT;
        for (const char* k : {"{del}", "{shift}", "{space}", "enter", "?123"})
            QTest::newRow(k) << lower << k << false;
        QTest::newRow("{tab}") << numeric << "{tab}" << false;
        QTest::newRow("ABC") << numeric << "ABC" << false;
        QTest::newRow("ALT") << alt << "ALT" << true;
        QTest::newRow("/") << lower << "/" << true;
        QTest::newRow(".") << lower << "." << true;
        QTest::newRow(",") << alt << "," << true;
        QTest::newRow("digit") << numeric << "7" << true;
    }
    void whichKeysPreview() {
        QFETCH(QString, layout);
        QFETCH(QString, kid);
        QFETCH(bool, shows);
        ViewFixture f;
        f.view.build(layout);
        // A press without a release or any clock time: the preview has to appear within the press
        // itself.
        pointer(&f.view, QEvent::MouseButtonPress, centreOf(f.view, *f.view.findKey(kid)));
        QCOMPARE(!f.view.keypopup().isHidden(), shows);
        if (shows)
            QCOMPARE(f.view.keypopup().text(), kid);
    }

    // The preview goes 200 ms after the last press. "q" is pressed at 0 and "w" at 150; at 349 the
    // preview is still there and at 350 it is gone. The first press alone would have hidden it at
    // 200, so the second must have replaced that wait.
    void previewHidesAfterTheLastPress() {
        ViewFixture f;
        f.tap(QStringLiteral("q"));
        f.fp.clock.advance(149);
        f.tap(QStringLiteral("w"));
        f.fp.clock.advance(198);
        QVERIFY(!f.view.keypopup().isHidden());
        QCOMPARE(f.view.keypopup().text(), QStringLiteral("w"));
        f.fp.clock.advance(1);
        QVERIFY(f.view.keypopup().isHidden());
    }

    void layoutKeys_data() {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("layout");
        QTest::newRow("shift") << QStringList{"{shift}"} << KeyBoardTypes::ALPHABETS_UPPER;
        QTest::newRow("shift twice")
            << QStringList{"{shift}", "{shift}"} << KeyBoardTypes::ALPHABETS_LOWER;
        QTest::newRow("numbers") << QStringList{"?123"} << KeyBoardTypes::NUMERIC;
        // ABC leads to the small letters even when the capitals were showing before the numbers.
        QTest::newRow("capitals, numbers, letters")
            << QStringList{"{shift}", "?123", "ABC"} << KeyBoardTypes::ALPHABETS_LOWER;
    }
    void layoutKeys() {
        QFETCH(QStringList, taps);
        QFETCH(QString, layout);
        ViewFixture f;
        for (const QString& k : taps)
            f.tap(k);
        QCOMPARE(f.view.currentType(), layout);
        // The type name alone could change without the keys, so the first key is compared with the
        // layout's own table too.
        QCOMPARE(f.row(0).keys.front()->kid(), KeyBoardTypes::layout(layout).at(0).at(0).c);
        QVERIFY(f.updates.isEmpty());
    }

    void altBuildsTheSameLayoutAgain() {
        ViewFixture f;
        f.view.build(KeyBoardTypes::NUMERIC_ALT);
        const IKey* before = f.view.findKey(QStringLiteral("~"));
        // The rebuild happens inside this call, when tap advances the clock and the deferred
        // release acts.
        f.tap(QStringLiteral("ALT"));
        QCOMPARE(f.view.currentType(), KeyBoardTypes::NUMERIC_ALT);
        QVERIFY(f.view.findKey(QStringLiteral("~")) != before); // new faces
        QVERIFY(f.updates.isEmpty());
    }

    void aLayoutNameOutsideTheFiveKeepsTheLayout() {
        ViewFixture f;
        f.view.build(KeyBoardTypes::NUMERIC);
        // An unknown name is ignored as a whole: neither the type nor the keys change, and the
        // view is not left empty.
        f.view.build(QStringLiteral("qwertz"));
        QCOMPARE(f.view.currentType(), KeyBoardTypes::NUMERIC);
        QCOMPARE(f.row(0).keys.size(), size_t(10));
    }

    // Vibration follows another rule than the preview: "/", "." and "," have a preview but do not
    // vibrate.
    void onlyLightKeysVibrate_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("kid");
        QTest::addColumn<int>("vibrations");
        const QString lower = KeyBoardTypes::ALPHABETS_LOWER;
        QTest::newRow("letter") << lower << "q" << 1;
        QTest::newRow("pad digit") << KeyBoardTypes::NUMBER_PAD << "5" << 1;
        QTest::newRow("symbol") << KeyBoardTypes::NUMERIC_ALT << "\u00A9" << 1;
        for (const char* k : {"/", ".", "{del}", "{shift}", "{space}", "enter", "?123"})
            QTest::newRow(k) << lower << k << 0;
        QTest::newRow(",") << KeyBoardTypes::NUMERIC_ALT << "," << 0;
        QTest::newRow("{tab}") << KeyBoardTypes::NUMERIC << "{tab}" << 0;
    }
    void onlyLightKeysVibrate() {
        QFETCH(QString, layout);
        QFETCH(QString, kid);
        QFETCH(int, vibrations);
        ViewFixture f;
        f.view.build(layout);
        f.tap(kid);
        QCOMPARE(f.vibrations(), vibrations);
    }

    // The header keys are reached through their own accessors. Paste waits for the clock as the
    // layout's keys do, whereas close signals within the release.
    void headerKeysNeitherVibrateNorPreview() {
        ViewFixture f;
        QSignalSpy closes(&f.view, &KeyBoardUI::closeRequested);
        tapHeaderKey(f.view, f.view.pasteKey());
        QVERIFY(f.updates.isEmpty()); // a millisecond later
        f.fp.clock.advance(1);
        QCOMPARE(f.updates, QStringList{QStringLiteral("paste")});
        tapHeaderKey(f.view, f.view.closeKey());
        QCOMPARE(closes.count(), 1); // at once
        f.fp.clock.advance(1);
        // Still just the paste: closing adds no update, not even a deferred one.
        QCOMPARE(f.updates.size(), 1);
        QCOMPARE(f.vibrations(), 0);
        QVERIFY(f.view.keypopup().isHidden());
    }

    // The release decides which key acts, not the press: pressed on "q" and let go on "w", the
    // view reports "w" alone.
    void aKeyActsOnTheReleaseOverIt() {
        ViewFixture f;
        const IKey* q = f.view.findKey(QStringLiteral("q"));
        const IKey* w = f.view.findKey(QStringLiteral("w"));
        pointer(&f.view, QEvent::MouseButtonPress, centreOf(f.view, *q));
        QVERIFY(q->isPressed());
        QVERIFY(f.updates.isEmpty());
        pointer(&f.view, QEvent::MouseMove, centreOf(f.view, *w));
        QVERIFY(!q->isPressed()); // the pressed face left with the pointer
        pointer(&f.view, QEvent::MouseButtonRelease, centreOf(f.view, *w));
        f.fp.clock.advance(1);
        QCOMPARE(f.updates, QStringList{QStringLiteral("w")});

        // Released between keys: nothing.
        pointer(&f.view, QEvent::MouseButtonPress, centreOf(f.view, *q));
        const QRectF rq = f.view.rectInView(*q);
        // Letter keys stand 3 apart (47 - 44), so 1.5 past the right edge is the middle of the gap
        // and belongs to neither key.
        const QPointF gap(rq.right() + 1.5, rq.center().y());
        pointer(&f.view, QEvent::MouseMove, gap);
        pointer(&f.view, QEvent::MouseButtonRelease, gap);
        f.fp.clock.advance(1);
        QCOMPARE(f.updates.size(), 1);
        QVERIFY(!q->isPressed());
    }

    void everyCharacterKeyReportsItsText() {
        ViewFixture f;
        for (const QString& layout : {KeyBoardTypes::ALPHABETS_UPPER, KeyBoardTypes::NUMERIC,
                                      KeyBoardTypes::NUMERIC_ALT, KeyBoardTypes::NUMBER_PAD}) {
            f.view.build(layout);
            // Cleared for each layout, since expected starts empty each time too.
            f.updates.clear();
            QStringList expected;
            for (const KeyRowSpec& row : KeyBoardTypes::layout(layout)) {
                for (const KeySpec& k : row) {
                    // Keys marked "L" are the ones that report their own text. The others are left
                    // alone here, as a layout key would swap the rows while the loop is still
                    // tapping them.
                    if (k.t == QLatin1String("L")) {
                        expected.append(k.c);
                        f.tap(k.c);
                    }
                }
            }
            QCOMPARE(f.updates, expected);
            // No character key may change the layout, or the next taps would look for their keys
            // in the wrong one.
            QCOMPARE(f.view.currentType(), layout);
        }
    }
};

// Widgets need a QApplication, which this macro creates. The include after it brings in the
// meta-object code for a Q_OBJECT class declared in a source file.
QTEST_MAIN(KeyboardUiTest)
#include "keyboard_ui_test.moc"
