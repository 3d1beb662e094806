/*
 * Drives a ui::Stage, which shows a 480 by 800 design scaled into a window of another size, and
 * checks what ends up where and who gets the input. The tests that send touches or keys first show
 * the stage and wait for its window, then turn a design point into a window point with
 * mapFromScene and send the event to the stage's viewport, so the event passes through the same
 * scaling as a user's. Tests of geometry, stacking order, names and visibility need no window and
 * read the items directly. Widgets are handed to add as plain pointers and are not deleted here.
 */
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "ui/button.h"
#include "ui/stage.h"
#include "ui/text_input.h"

using namespace ozlet;

namespace {

// Remembers where touches land, in its own (design) coordinates.
class TouchPad : public QWidget {
public:
    // One entry per press, in the order they came. The points are local to the pad, so they equal
    // design coordinates only while the pad lies unturned at the stage's origin; the parked pad
    // further down is judged by its count alone.
    QList<QPointF> presses;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        presses.append(e->position());
        // QWidget's own handler ignores a press, which would then go on to the parent; accepting
        // it ends the journey here.
        e->accept();
    }
};

// The result is a whole window pixel, so mapping it back to the design can miss the point by a
// fraction of a pixel.
QPoint windowPoint(ui::Stage& stage, const QPointF& designPoint) {
    return stage.mapFromScene(designPoint);
}

} // namespace

class StageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensAtDesignSize() {
        ui::Stage stage;
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QCOMPARE(stage.size(), QSize(480, 800));
        // Viewport and stage being equally large means that neither a frame nor scroll bars take
        // space from the design. With the identity transform below, window and design pixels then
        // agree up to the last one, (479, 799).
        QCOMPARE(stage.viewport()->size(), QSize(480, 800));
        QCOMPARE(stage.transform(), QTransform());
        QCOMPARE(stage.mapToScene(QPoint(479, 799)), QPointF(479, 799));
    }

    // One factor for both axes, the smaller one, and the design in the window's middle.
    void scalesUniformlyAndCentres_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPoint>("origin"); // where the design's top-left corner lands
        QTest::newRow("480x800") << QSize(480, 800) << qreal(1) << QPoint(0, 0);
        QTest::newRow("960x800") << QSize(960, 800) << qreal(1) << QPoint(240, 0);
        // 960 / 480 = 2 and 1000 / 800 = 1.25, so the height decides. The design becomes 600 wide
        // and leaves (960 - 600) / 2 = 180 on either side.
        QTest::newRow("960x1000") << QSize(960, 1000) << qreal(1.25) << QPoint(180, 0);
        // Here the width decides: 300 / 480 = 0.625 against 900 / 800 = 1.125. The design is 800 *
        // 0.625 = 500 high, with (900 - 500) / 2 = 200 above it.
        QTest::newRow("300x900") << QSize(300, 900) << qreal(0.625) << QPoint(0, 200);
        QTest::newRow("240x400") << QSize(240, 400) << qreal(0.5) << QPoint(0, 0);
        QTest::newRow("480x1600") << QSize(480, 1600) << qreal(1) << QPoint(0, 400);
    }
    void scalesUniformlyAndCentres() {
        QFETCH(QSize, window);
        QFETCH(qreal, scale);
        QFETCH(QPoint, origin);

        ui::Stage stage;
        auto* pad = new TouchPad;
        pad->resize(480, 800);
        stage.add(pad, 0, 0);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        stage.resize(window);
        // A window may take its new size only after some events have run, so this retries; the
        // transform read too early would still belong to the old size.
        QTRY_COMPARE(stage.viewport()->size(), window);

        QCOMPARE(stage.transform().m11(), scale);
        QCOMPARE(stage.transform().m22(), scale);
        QCOMPARE(stage.designScale(), scale);
        QCOMPARE(stage.mapFromScene(QPointF(0, 0)), origin);
        const QRectF design = stage.designRectInWindow();
        QCOMPARE(design.topLeft(), QPointF(origin));
        QCOMPARE(design.size(), QSizeF(480 * scale, 800 * scale));
        // Centred: the margins on either side are equal within a pixel.
        QVERIFY(qAbs(design.left() - (window.width() - design.right())) <= 1);
        QVERIFY(qAbs(design.top() - (window.height() - design.bottom())) <= 1);

        // A touch lands on the design point under it.
        const QPointF target(240, 770);
        const QPoint click = stage.mapFromScene(target);
        // The click was rounded to whole window pixels, and one of those is 1 / scale design
        // units. The tolerance therefore grows as the stage shrinks: 4 units at scale 0.5, 1.6 at
        // 1.25.
        QVERIFY((stage.toDesign(click) - target).manhattanLength() <= 2 / scale);
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, click);
        QCOMPARE(pad->presses.size(), 1);
        QVERIFY2((pad->presses.first() - target).manhattanLength() <= 2 / scale,
                 qPrintable(QStringLiteral("touch at %1,%2")
                                .arg(pad->presses.first().x())
                                .arg(pad->presses.first().y())));
    }

    // Beside the design the window shows the background: an item parked past the design's
    // edge (a menu before it slides in) is neither seen nor touched there.
    void besideTheDesignNothingShowsOrTakesATouch() {
        ui::Stage stage;
        auto* parked = new TouchPad;
        parked->resize(200, 800);
        parked->setAutoFillBackground(true);
        QPalette pal = parked->palette();
        pal.setColor(QPalette::Window, Qt::red);
        parked->setPalette(pal);
        // The design ends at x 480, so the pad covers design x 480 to 680 and touches the design
        // only along its edge.
        stage.add(parked, 480, 0);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        stage.resize(960, 800);
        QTRY_COMPARE(stage.viewport()->size(), QSize(960, 800));

        // At 960 by 800 the scale is 1 and the design starts at x 240. Design x 520 is thus window
        // x 760, past the design's right edge at 720 but still inside the window and over the
        // parked pad.
        const QPoint beside = stage.mapFromScene(QPointF(520, 400));
        QVERIFY(beside.x() > 720);
        const QImage shot = stage.viewport()->grab().toImage();
        const QColor seen = shot.pixelColor(beside);
        // The pad's red is (255, 0, 0). Less red or a lot of green rules it out, so a white
        // background passes as well as a dark one.
        QVERIFY2(seen.red() < 250 || seen.green() > 200,
                 qPrintable(seen.name())); // the background, not the red item
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, beside);
        QCOMPARE(parked->presses.size(), 0);

        // Slid onto the design it shows and answers as usual.
        ui::itemOf(parked)->setX(280);
        // Moved from x 480 to 280, the pad now covers design x 280 to 480, and the click at 380
        // hits it. The count of 1 also confirms that the earlier click left nothing behind.
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {},
                          stage.mapFromScene(QPointF(380, 400)));
        QCOMPARE(parked->presses.size(), 1);
    }

    void theAppsOwnIcon() {
        const QIcon icon = ui::appIcon();
        QVERIFY(!icon.isNull());
        // QIcon may hand back a smaller pixmap than asked for, so the size is checked before
        // pixels at fixed places are read.
        const QImage big = icon.pixmap(QSize(64, 64)).toImage();
        QCOMPARE(big.size(), QSize(64, 64));
        // Drawn, not blank: the middle is opaque, the corners of the rounded plate clear.
        QCOMPARE(big.pixelColor(32, 32).alpha(), 255);
        QCOMPARE(big.pixelColor(0, 0).alpha(), 0);
    }

    // Two inputs share one panel, so the typed text has to find the one that was clicked and leave
    // the other empty.
    void textInputTakesFocusAndTyping() {
        ui::Stage stage;
        auto* panel = new QWidget;
        panel->resize(480, 800);
        auto* first = new ui::TextInput(panel);
        first->setGeometry(40, 200, 400, 60);
        auto* second = new ui::TextInput(panel);
        second->setGeometry(40, 300, 400, 60);
        stage.add(panel, 0, 0);
        stage.show();
        stage.activateWindow();
        // Keyboard focus needs an active window; being exposed is not enough, and hasFocus would
        // stay false without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&stage));
        stage.resize(960, 800); // the click goes through the scaling as well

        QSignalSpy focused(second, &ui::TextInput::focusedIn);
        // y 330 is inside the second input, which covers 300 to 360; the first ends at 260.
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {},
                          windowPoint(stage, QPointF(240, 330)));
        QTRY_VERIFY(second->hasFocus());
        QCOMPARE(focused.size(), 1);
        // The keys go to the viewport and not to the input, so the stage has to pass them on to
        // the focused widget within the panel.
        QTest::keyClicks(stage.viewport(), QStringLiteral("alice"));
        QCOMPARE(second->text(), QStringLiteral("alice"));
        QCOMPARE(first->text(), QString());
    }

    void enterReachesTheKeyHandler() {
        ui::Stage stage;
        auto* input = new ui::TextInput;
        input->resize(400, 60);
        stage.add(input, 40, 200);
        QList<int> codes;
        // The return value decides what becomes of the key: true keeps it from the input, false
        // lets it type.
        input->setKeyHandler([&](int code, QKeyEvent*) {
            codes.append(code);
            return code == 13; // Enter is taken; other keys type as usual
        });
        stage.show();
        stage.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stage));
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {},
                          windowPoint(stage, QPointF(240, 230)));
        QTRY_VERIFY(input->hasFocus());
        QTest::keyClicks(stage.viewport(), QStringLiteral("ab"));
        QTest::keyClick(stage.viewport(), Qt::Key_Return);
        // The codes are those of the typed characters: 'a' is 97, whereas Qt::Key_A would be 65.
        // Return arrives as 13 and leaves no trace in the text.
        QCOMPARE(codes, (QList<int>{'a', 'b', 13}));
        QCOMPARE(input->text(), QStringLiteral("ab"));
    }

    void buttonAnswersClicks_data() {
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<QPointF>("inside");
        QTest::addColumn<QPointF>("outside");
        // A 200 by 80 button at (300, 100); turned clockwise about its top-left corner it
        // covers x 220..300, y 100..300.
        QTest::newRow("upright") << qreal(0) << QPointF(400, 140) << QPointF(260, 200);
        // The two points change roles between the rows: (260, 200) lies left of the upright button
        // but inside the turned one, and (400, 140) the other way round. A hit test that ignored
        // the rotation would fail here.
        QTest::newRow("turned 90") << qreal(90) << QPointF(260, 200) << QPointF(400, 140);
    }
    void buttonAnswersClicks() {
        QFETCH(qreal, rotation);
        QFETCH(QPointF, inside);
        QFETCH(QPointF, outside);

        ui::Stage stage;
        auto* button = new ui::Button;
        button->resize(200, 80);
        button->setCaption(QStringLiteral("Go"));
        ui::StageItem* item = stage.add(button, 300, 100);
        item->setRotation(rotation);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        stage.resize(960, 800);
        QTRY_COMPARE(stage.viewport()->size(), QSize(960, 800));

        QSignalSpy clicked(button, &ui::Button::clicked);
        QSignalSpy released(button, &ui::Button::released);
        // The miss comes first, while both counts are still 0; one click and one release at the
        // end then belong to the hit alone.
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, windowPoint(stage, outside));
        QCOMPARE(clicked.size(), 0);
        QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, windowPoint(stage, inside));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(released.size(), 1);
    }

    void turnedLandscapeItemCoversTheScene() {
        ui::Stage stage;
        auto* view = new QWidget;
        view->resize(800, 480);
        ui::StageItem* item = stage.add(view, 480, 0);
        // Turned clockwise about its top-left corner at (480, 0), a local point (x, y) lands on
        // (480 - y, x). The far corner (800, 480) goes to (0, 800), so the 800 by 480 view fills
        // the upright design exactly.
        item->setRotation(90);
        QCOMPARE(item->sceneBoundingRect(), QRectF(0, 0, 480, 800));
        for (const QPointF& p : {QPointF(1, 1), QPointF(479, 1), QPointF(1, 799), QPointF(479, 799),
                                 QPointF(240, 400)})
            QCOMPARE(stage.designScene()->itemAt(p, QTransform()), item);
    }

    // From bottom to top the order starts as a, b, c. Raising a gives b, c, a; keeping c lowest
    // gives c, b, a; d joins on top, above the raised a, and then goes beneath c. The latest call
    // wins over earlier ones of its kind.
    void zOrder() {
        ui::Stage stage;
        auto* a = stage.add(new QWidget);
        auto* b = stage.add(new QWidget);
        auto* c = stage.add(new QWidget);
        QVERIFY(a->zValue() < b->zValue() && b->zValue() < c->zValue());
        a->raiseToTop();
        QVERIFY(a->zValue() > c->zValue());
        c->keepLowest();
        QVERIFY(c->zValue() < b->zValue());
        auto* d = stage.add(new QWidget);
        QVERIFY(d->zValue() > a->zValue());
        d->keepLowest();
        QVERIFY(d->zValue() < c->zValue());
    }

    void findsWidgetsByName() {
        ui::Stage stage;
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("LoginTab"));
        auto* child = new QWidget(panel);
        child->setObjectName(QStringLiteral("lusername"));
        stage.add(panel);
        QCOMPARE(stage.findByName(QStringLiteral("LoginTab")), panel);
        QCOMPARE(stage.findByName(QStringLiteral("lusername")), child);
        QCOMPARE(stage.findByName(QStringLiteral("nothing")), nullptr);
        QCOMPARE(ui::itemOf(panel)->widget(), panel);
        // The child is found by name although it was not added itself, but only the widget given
        // to add has an item of its own.
        QCOMPARE(ui::itemOf(child), nullptr);
    }

    void hidingTheWidgetHidesItsItem() {
        ui::Stage stage;
        auto* panel = new QWidget;
        ui::StageItem* item = stage.add(panel);
        panel->hide();
        QVERIFY(!item->isVisible());
        panel->show();
        QVERIFY(item->isVisible());
        item->setVisible(false);
        // isHidden tells the widget's own state, which does not depend on the stage being on
        // screen; here the stage is not shown at all.
        QVERIFY(panel->isHidden());
    }

    void signalsFirstShowOnce() {
        ui::Stage stage;
        // The spy has to exist before the first show, or the one signal would be missed and the
        // count would be 0.
        QSignalSpy first(&stage, &ui::Stage::firstShown);
        stage.show();
        stage.hide();
        stage.show();
        QCOMPARE(first.size(), 1);
    }
};

// Supplies main, which makes the application object and runs the private slots as tests. The moc
// file is included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(StageTest)
#include "stage_test.moc"
