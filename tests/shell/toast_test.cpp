/*
 * Drives displaytoast against a fixture whose clock moves only when a test advances it, so fades
 * and timers can be checked to the millisecond. A toast fades in at once; when its length is over,
 * the fade timer starts the fade-out and the hide timer, which hides the banner 2000 ms later.
 * Both timer ids and the panel live in the shared state, so a newer toast takes over from one
 * still showing. The other tests cover placement, sizing to the text, cutting, and drawing of the
 * plate.
 */
#include <QFontMetrics>
#include <QTest>

#include "screens/toast_panel.h"
#include "shell/app_state.h"
#include "shell/toast.h"
#include "support/app_fixture.h"
#include "ui/animator.h"
#include "ui/label.h"
#include "ui/stage.h"

using namespace ozlet;

namespace {

using Fixture = test::PanelsFixture;

double alphaOf(QWidget* w) {
    return ui::Animator::read(w, ui::Prop::Alpha);
}

} // namespace

class ToastTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lengths are matched exactly; an unknown code, including a lower-case one, falls back to the
    // 3000 ms of "S".
    void toastLengths_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("ms");
        QTest::newRow("VS") << "VS" << 1000;
        QTest::newRow("S") << "S" << 3000;
        QTest::newRow("M") << "M" << 6000;
        QTest::newRow("L") << "L" << 9000;
        QTest::newRow("XL") << "XL" << 15000;
        QTest::newRow("other") << "XXL" << 3000;
        QTest::newRow("lower case") << "vs" << 3000;
    }
    void toastLengths() {
        QFETCH(QString, length);
        QFETCH(int, ms);
        Fixture f;
        displaytoast(f.s, QStringLiteral("Saved"), length);
        // Stopping one millisecond short and then stepping over the limit proves the exact moment.
        // An id of 0 means that no timer is pending, so at the limit the fade id clears and the
        // hide id takes a value. For "VS" that happens at 1000 ms, with hiding at 3000 ms.
        f.fp.clock.advance(ms - 1);
        QVERIFY(f.s.toastfadetimer != 0);
        f.fp.clock.advance(1);
        QCOMPARE(f.s.toastfadetimer, 0u);
        QVERIFY(f.s.toasthidetimer != 0);
        QVERIFY(f.s.toastTab->isVisible());
        f.fp.clock.advance(2000);
        QVERIFY(!f.s.toastTab->isVisible());
    }

    void veryShortToastFadesAtOneSecondAndHidesAtThree() {
        Fixture f;
        ToastPanel* t = f.s.toastTab;
        displaytoast(f.s, QStringLiteral("Copied"), QStringLiteral("VS"));
        QVERIFY(t->isVisible());
        QCOMPARE(t->toastTitle->text(), QStringLiteral("Copied"));
        QCOMPARE(alphaOf(t), 0.0);
        f.fp.clock.advance(500);
        const double mid = alphaOf(t);
        QVERIFY(mid > 0.5 && mid < 0.95);
        // Running total: 500 + 496 = 996 ms, still rising; 204 more makes 1200 ms, already
        // falling; 1799 more makes 2999 ms, the last moment at which the panel is visible.
        f.fp.clock.advance(496); // the last frame before 1 s
        const double before = alphaOf(t);
        QVERIFY(before > mid);
        f.fp.clock.advance(204);
        QVERIFY2(alphaOf(t) < before, qPrintable(QString::number(alphaOf(t))));
        f.fp.clock.advance(1799); // 2999 ms
        QVERIFY(t->isVisible());
        f.fp.clock.advance(1);
        QVERIFY(!t->isVisible());
        // The panel is hidden by its timer and the alpha is driven by the animator, so the clock
        // moves on a little before the alpha is expected to be exactly 0.
        f.fp.clock.advance(16);
        QCOMPARE(alphaOf(t), 0.0);
    }

    void newerToastCancelsOlderFade() {
        Fixture f;
        ToastPanel* t = f.s.toastTab;
        displaytoast(f.s, QStringLiteral("First"), QStringLiteral("S"));
        // Alone, the first toast would start to fade at 3000 ms and hide at 5000 ms. The second
        // one, shown at 2000 ms with a length of 15000 ms, moves these to 17000 and 19000 ms.
        f.fp.clock.advance(2000);
        displaytoast(f.s, QStringLiteral("Second"), QStringLiteral("XL"));
        QCOMPARE(t->toastTitle->text(), QStringLiteral("Second"));
        QCOMPARE(alphaOf(t), 0.0); // fades in again from transparent
        f.fp.clock.advance(1008);  // 3 s
        const double at3 = alphaOf(t);
        f.fp.clock.advance(496);
        // At 3504 ms the alpha must still be climbing; a fade left over from the first toast would
        // have been pulling it down since 3000 ms.
        QVERIFY2(alphaOf(t) > at3, qPrintable(QString::number(alphaOf(t))));
        f.fp.clock.advance(2000); // past where the first toast would have hidden
        QVERIFY(t->isVisible());
        QVERIFY(qAbs(alphaOf(t) - 0.95) < 1e-6);
        // The clock stands at 2000 + 1008 + 496 + 2000 = 5504 ms, so this stops at 16999 ms, one
        // millisecond before the fade-out.
        f.fp.clock.advance(17000 - 5504 - 1);
        QVERIFY(qAbs(alphaOf(t) - 0.95) < 1e-6);
        f.fp.clock.advance(2001); // 19 s: faded out and hidden
        QVERIFY(!t->isVisible());
    }

    void emptyToastChangesNothing() {
        Fixture f;
        ToastPanel* t = f.s.toastTab;
        displaytoast(f.s, QString());
        QVERIFY(!t->isVisible());
        QCOMPARE(f.fp.clock.activeCount(), 0);

        displaytoast(f.s, QStringLiteral("Kept"), QStringLiteral("M"));
        f.fp.clock.advance(3000);
        // The timer id is kept because an unchanged id shows that the pending timer was left
        // alone, not cancelled and started again.
        const quint32 fade = f.s.toastfadetimer;
        const double alpha = alphaOf(t);
        // Length, top and mode all differ from those of the toast on show, so the checks below
        // would notice if the empty text were rejected only after some of them had been applied.
        displaytoast(f.s, QStringLiteral(""), QStringLiteral("VS"), 100, QStringLiteral("L"));
        QCOMPARE(t->toastTitle->text(), QStringLiteral("Kept"));
        QCOMPARE(f.s.toastfadetimer, fade);
        QCOMPARE(alphaOf(t), alpha);
        QCOMPARE(t->item()->rotation(), 0.0);
        f.fp.clock.advance(3000);
        QCOMPARE(f.s.toastfadetimer, 0u); // the M toast fades at 6 s as it would have
    }

    void toastModes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("top");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("rotation");
        QTest::newRow("portrait default") << "P" << 597 << 597.0 << 0.0;
        QTest::newRow("portrait higher") << "P" << 300 << 300.0 << 0.0;
        // In mode "L" the passed top of 597 has no effect: the banner is turned by 90 degrees and
        // placed at y 279.
        QTest::newRow("landscape ignores top") << "L" << 597 << 279.0 << 90.0;
    }
    void toastModes() {
        QFETCH(QString, mode);
        QFETCH(int, top);
        QFETCH(double, y);
        QFETCH(double, rotation);
        Fixture f;
        displaytoast(f.s, QStringLiteral("Hi"), QStringLiteral("S"), top, mode);
        ui::StageItem* item = f.s.toastTab->item();
        QCOMPARE(item->y(), y);
        QCOMPARE(item->rotation(), rotation);
        // Turned or not, the banner lies inside the window.
        const QRectF onStage = item->mapRectToScene(item->boundingRect());
        // Once the item is rotated, its own position and size no longer tell which area it covers,
        // so its bounds are mapped to the scene first.
        QVERIFY2(QRectF(0, 0, 480, 800).contains(onStage), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                          .arg(onStage.x())
                                                                          .arg(onStage.y())
                                                                          .arg(onStage.width())
                                                                          .arg(onStage.height())));

        // Another mode keeps what the banner has.
        displaytoast(f.s, QStringLiteral("Again"), QStringLiteral("S"), 10, QStringLiteral("Q"));
        // "Q" is neither of the known modes, so the top of 10 is ignored as well: a banner at 300
        // stays at 300.
        QCOMPARE(item->y(), y);
        QCOMPARE(item->rotation(), rotation);
    }

    // The banner takes the size of its text: a short one hugs it, a longer one wraps within
    // the banner's width, each line inside the plate with room around it.
    void toastSizesToItsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("one word") << "Saved" << 1;
        QTest::newRow("one line") << "No program to open this link." << 1;
        QTest::newRow("four lines")
            << "Error connecting to network. Check your network connection, then try again "
               "later or ask your operator for help."
            << 4;
        QTest::newRow("own breaks") << "first\nsecond" << 2;
    }
    void toastSizesToItsText() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        Fixture f;
        ToastPanel* t = f.s.toastTab;
        displaytoast(f.s, text);
        ui::Label* label = t->toastTitle;
        QCOMPARE(label->text(), text); // nothing cut
        const int lineHeight = QFontMetrics(label->font()).lineSpacing();
        // Rounding lets the height differ a little from a whole multiple of the line spacing while
        // still giving the number of lines.
        QCOMPARE(qRound(label->height() / double(lineHeight)), lines);
        // The text fits its box and the box its plate, with the padding all round.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        QCOMPARE(label->geometry(),
                 QRect(ToastPanel::PadX, ToastPanel::PadY, t->width() - 2 * ToastPanel::PadX,
                       t->height() - 2 * ToastPanel::PadY));
        QVERIFY(t->width() <= ToastPanel::MaxWidth);
        // A single line must leave the plate narrower than its maximum; a wrapped text may use the
        // full width.
        if (lines == 1)
            QVERIFY(t->width() < ToastPanel::MaxWidth);
        // Centred across the window.
        QCOMPARE(t->item()->x(), qreal((480 - t->width()) / 2));
        QVERIFY(t->item()->y() + t->height() <= 800);
    }

    // Past five lines the text is cut and ends in "...".
    void aLongToastIsCutAtFiveLines() {
        Fixture f;
        QString text;
        // Numbered words make each part of the text distinct, so the shown part can be recognised
        // as a true beginning of it.
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        displaytoast(f.s, text.trimmed(), QStringLiteral("L"));
        ui::Label* label = f.s.toastTab->toastTitle;
        const QString shown = label->text();
        QVERIFY2(shown.endsWith(QLatin1String("...")), qPrintable(shown));
        QVERIFY(text.startsWith(shown.chopped(3)));
        // A lower bound, since a text cut far too early would also end in dots and match the
        // beginning.
        QVERIFY(shown.size() > 60);
        const int lineHeight = QFontMetrics(label->font()).lineSpacing();
        QCOMPARE(qRound(label->height() / double(lineHeight)), ToastPanel::MaxLines);
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        // As much as fits: one character more would not have.
        qsizetype k = shown.size() - 3 + 1;
        // Trailing blanks are trimmed, so one more character may change nothing: after "word20"
        // the next one is a blank. k moves on until the trimmed text really grows, here to "word20
        // w".
        while (text.left(k).trimmed() == shown.chopped(3))
            ++k;
        // Set on the label directly, bypassing the cutting in displaytoast; at the unchanged width
        // the longer text must need more than the allowed lines.
        label->setText(text.left(k).trimmed() + QStringLiteral("..."));
        QVERIFY(label->heightForWidth(label->width()) > ToastPanel::MaxLines * lineHeight);
    }

    // A dark plate with rounded corners: the corners stay clear.
    void thePlateHasRoundedCorners() {
        Fixture f;
        displaytoast(f.s, QStringLiteral("Saved"));
        // The panel is grabbed while its fade-in still stands at alpha 0, yet an opaque pixel is
        // expected below, so the image shows the plate itself without the fade.
        const QImage plate = f.s.toastTab->grab().toImage();
        QCOMPARE(plate.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(plate.pixelColor(plate.width() - 1, plate.height() - 1).alpha(), 0);
        // Sampled one radius in from the left, where the corner's curve has ended and the plate
        // must be fully opaque near its top edge.
        QCOMPARE(plate.pixelColor(ToastPanel::Radius, 2).alpha(), 255);
    }

    // Toast texts can carry names typed by others, so tags have to appear as written instead of
    // being rendered as markup.
    void toastShowsTextPlain() {
        Fixture f;
        displaytoast(f.s, QStringLiteral("<b>bob</b> joined"));
        QVERIFY(!f.s.toastTab->toastTitle->isHtml());
        QCOMPARE(f.s.toastTab->toastTitle->text(), QStringLiteral("<b>bob</b> joined"));
    }
};

// Real widgets are created and drawn here, so the tests need a full application object.
QTEST_MAIN(ToastTest)
#include "toast_test.moc"
