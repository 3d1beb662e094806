/*
 * Checks the animator and the screen fade against a fake clock, which is handed to the animator
 * for both of its constructor arguments. Each test starts one or more animations, moves the clock
 * forward by hand and reads the value from the stage item or widget, so nothing waits for real
 * time. Values change only on frames 16 ms apart. Where a test compares exactly, the times are
 * therefore multiples of 16 or lie past the end of the animation.
 */
#include <QTest>
#include <cmath>

#include "shell/app_state.h"
#include "shell/fade.h"
#include "support/fake_platform.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/screen_panel.h"
#include "ui/stage.h"

using namespace ozlet;

namespace {
// The curve the fades are expected to follow: 0 at the start, 1 - 1/32 = 0.96875 half-way, and
// exactly 1 from the end on, where the formula alone would stop just short.
double outExpo(double t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
}
} // namespace

class AnimatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fadeInOverTwoSeconds_data() {
        QTest::addColumn<qint64>("at");
        // Frames fall every 16 ms, so these are frame times.
        for (qint64 t : {0, 16, 160, 480, 1008, 1504, 1984, 2000, 2400})
            QTest::addRow("%lld ms", t) << t;
    }
    void fadeInOverTwoSeconds() {
        QFETCH(qint64, at);
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        // fadeinout is given only the state, so the animator has to be set there before the call.
        s.animator = &animator;
        auto* panel = new ui::ScreenPanel(QStringLiteral("contactTab"));
        ui::StageItem* item = stage.add(panel);

        // A fade starts from the alpha the item has. From 0 to 1 the expected alpha is the curve
        // itself: at 160 ms, 1 - 2^-0.8 is about 0.426.
        item->setAlpha(0);
        fadeinout(s, panel, QStringLiteral("in"));
        fp.clock.advance(at);
        QVERIFY2(qAbs(item->alpha() - outExpo(at / 2000.0)) < 1e-9,
                 qPrintable(QString::number(item->alpha())));
        // The frame at 2000 ms already ends the animation, so that row expects it not to be
        // running.
        QCOMPARE(animator.isRunning(panel, ui::Prop::Alpha), at < 2000);
    }

    void fadeTargets_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("end");
        QTest::newRow("in") << QStringLiteral("in") << 1.0;
        // Fading out stops at a quarter and does not hide the panel. An unknown type ends where
        // "in" does.
        QTest::newRow("out") << QStringLiteral("out") << 0.25;
        QTest::newRow("other") << QStringLiteral("sideways") << 1.0;
    }
    void fadeTargets() {
        QFETCH(QString, type);
        QFETCH(double, end);
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        s.animator = &animator;
        auto* panel = new ui::ScreenPanel(QStringLiteral("groupTab"));
        stage.add(panel)->setAlpha(0.5);
        fadeinout(s, panel, type);
        fp.clock.advance(1000);
        // For "out" this is 0.5 - 0.25 * 0.96875, about 0.258. The clock stops at 1000 ms, between
        // the frames at 992 and 1008, so the value seen is slightly older and the check allows
        // 0.01.
        const double mid = 0.5 + (end - 0.5) * outExpo(0.5);
        QVERIFY(qAbs(ui::itemOf(panel)->alpha() - mid) < 0.01);
        fp.clock.advance(1000);
        // Exact, so the last frame must set the end value itself and not a rounded result of the
        // curve.
        QCOMPARE(ui::itemOf(panel)->alpha(), end);
    }

    void newAnimationReplacesTheRunningOne() {
        FakePlatform fp;
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        auto* w = new QWidget;
        ui::StageItem* item = stage.add(w, 0, 0);
        int firstDone = 0, secondDone = 0;
        animator.animate(w, ui::Prop::X, 100, 1000,
                         {0, QEasingCurve::Linear, [&] { ++firstDone; }});
        // 496 ms is 31 frames, which puts x near 49.6.
        fp.clock.advance(496);
        QVERIFY(item->x() > 40 && item->x() < 60);
        // The item is the same target as the widget on it.
        animator.animate(item, ui::Prop::X, 0, 1000,
                         {0, QEasingCurve::Linear, [&] { ++secondDone; }});
        fp.clock.advance(2000);
        QCOMPARE(item->x(), 0.0);
        // The replaced animation never reports that it is done; only the one that took its place
        // does.
        QCOMPARE(firstDone, 0);
        QCOMPARE(secondDone, 1);
        QCOMPARE(animator.runningCount(), 0);
    }

    void otherPropertiesRunSideBySide() {
        FakePlatform fp;
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        auto* w = new QWidget;
        ui::StageItem* item = stage.add(w, 0, 0);
        const QEasingCurve linear(QEasingCurve::Linear);
        animator.animate(w, ui::Prop::Y, 400, 800, {0, linear, {}});
        animator.animate(w, ui::Prop::Rotation, 90, 800, {0, linear, {}});
        animator.animate(w, ui::Prop::Scale, 2, 800, {0, linear, {}});
        // 25 frames, exactly half of 800 ms. Each value is half-way from its own start: scale goes
        // from 1 to 2, hence 1.5.
        fp.clock.advance(400);
        QCOMPARE(item->y(), 200.0);
        QCOMPARE(item->rotation(), 45.0);
        QCOMPARE(item->scale(), 1.5);
        fp.clock.advance(400);
        QCOMPARE(item->y(), 400.0);
        QCOMPARE(item->rotation(), 90.0);
        QCOMPARE(item->scale(), 2.0);
    }

    void delayWaitsAndStartsFromTheValueThen() {
        FakePlatform fp;
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        auto* w = new QWidget;
        ui::StageItem* item = stage.add(w, 10, 0);
        bool done = false;
        animator.animate(w, ui::Prop::X, 110, 400,
                         {1000, QEasingCurve::Linear, [&] { done = true; }});
        // The last frame before the delay of 1000 ms is over.
        fp.clock.advance(992);
        QCOMPARE(item->x(), 10.0);
        item->setX(20);        // moved meanwhile: the animation starts from here
        fp.clock.advance(208); // 1200: half-way
        // 20 + (110 - 20) / 2 = 65. A start value taken when animate was called would give 60.
        QCOMPARE(item->x(), 65.0);
        QVERIFY(!done);
        fp.clock.advance(208); // the first frame past the end
        QCOMPARE(item->x(), 110.0);
        QVERIFY(done);
    }

    // Speed 0 drops the delay as well as the duration: the value is set inside the call in spite
    // of the 500 ms delay.
    void speedFactorZeroIsInstant() {
        FakePlatform fp;
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        animator.setSpeed(0);
        auto* w = new QWidget;
        ui::StageItem* item = stage.add(w);
        int done = 0;
        animator.animate(w, ui::Prop::Alpha, 0.25, 2000,
                         {500, QEasingCurve::OutExpo, [&] { ++done; }});
        QCOMPARE(item->alpha(), 0.25); // at once
        QCOMPARE(done, 0);             // the callback follows on the next turn
        // Moving the clock by nothing is enough to run the waiting callback.
        fp.clock.advance(0);
        QCOMPARE(done, 1);
    }

    void speedFactorScalesTime() {
        FakePlatform fp;
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        animator.setSpeed(4);
        auto* w = new QWidget;
        ui::StageItem* item = stage.add(w);
        animator.animate(w, ui::Prop::X, 100, 2000, {0, QEasingCurve::Linear, {}});
        fp.clock.advance(256);
        // At speed 4, 256 ms count as 1024 of 2000, so x is 51.2. The next step reaches 2048, past
        // the end.
        QCOMPARE(item->x(), 51.2);
        fp.clock.advance(256);
        QCOMPARE(item->x(), 100.0);
    }

    void widgetInsideAPanelMovesAndResizes() {
        FakePlatform fp;
        ui::Animator animator(fp.clock, fp.clock);
        ui::ScreenPanel panel(QStringLiteral("IMTab"));
        // A child of a panel has no stage item of its own, so its widget geometry is animated. X
        // and width run at once on one rectangle, and neither may overwrite what the other has
        // set.
        auto* child = new QWidget(&panel);
        child->setGeometry(0, 0, 100, 50);
        const QEasingCurve linear(QEasingCurve::Linear);
        animator.animate(child, ui::Prop::X, 200, 160, {0, linear, {}});
        animator.animate(child, ui::Prop::Width, 300, 160, {0, linear, {}});
        fp.clock.advance(160);
        QCOMPARE(child->geometry(), QRect(200, 0, 300, 50));
    }

    void tintBlends() {
        FakePlatform fp;
        ui::Animator animator(fp.clock, fp.clock);
        ui::Button b;
        b.setTint(QColor(0, 0, 0));
        animator.animateTint(&b, QColor(200, 100, 0), 160, {0, QEasingCurve::Linear, {}});
        fp.clock.advance(80);
        // Half-way after five frames, with each colour channel blended by itself.
        QCOMPARE(b.tint().red(), 100);
        QCOMPARE(b.tint().green(), 50);
        fp.clock.advance(80);
        QCOMPARE(b.tint(), QColor(200, 100, 0));
    }

    void deletedTargetEndsItsAnimation() {
        FakePlatform fp;
        ui::Stage stage;
        ui::Animator animator(fp.clock, fp.clock);
        auto* w = new QWidget;
        stage.add(w);
        bool done = false;
        animator.animate(w, ui::Prop::X, 100, 500, {0, QEasingCurve::Linear, [&] { done = true; }});
        // The animation was started on the widget, but it has to end when the item that carries
        // the widget goes. The clock then runs well past the 500 ms, so a callback still waiting
        // would show.
        delete ui::itemOf(w);
        fp.clock.advance(1000);
        QCOMPARE(animator.runningCount(), 0);
        QVERIFY(!done);
        QCOMPARE(fp.clock.activeCount(), 0); // the frame timer stops with the last animation
    }
};

QTEST_MAIN(AnimatorTest)
#include "animator_test.moc"
