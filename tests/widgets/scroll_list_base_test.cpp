#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "support/finger.h"
#include "support/manual_clock.h"
#include "ui/screen_panel.h"
#include "ui/stage.h"
#include "widgets/plain_row.h"

using namespace ozlet;

namespace {

const QString Label = QStringLiteral("label");
constexpr int ListH = 626;
constexpr int RowH = 90;

struct Selection {
    int index, x, y;
    bool operator==(const Selection& o) const { return index == o.index && x == o.x && y == o.y; }
};

RecordList names(int count) {
    RecordList list;
    for (int i = 0; i < count; ++i)
        list.append(Record{{Label, QStringLiteral("Row %1").arg(i)}});
    return list;
}

ListParams holdList() {
    return ListParams{200, 1, false};
}

ListParams contactList() {
    return ListParams{150, 4, true};
}

// A list of plain rows in a shown panel, on the manual clock; mouse events go to the list.
struct Fixture {
    explicit Fixture(int rows, ListParams params = holdList(), bool place = true)
        : panel(QStringLiteral("groupTab")) {
        list = new PlainScrollList(clock, clock, 480, ListH, RowH, names(rows), Label, params,
                                   [this](int i, int x, int y) {
                                       selections.append({i, x, y});
                                   });
        if (place)
            list->placeIn(&panel, 0, 78);
        else
            list->setParent(nullptr);
        panel.show();
    }
    ~Fixture() {
        list->destroy();
        delete list;
    }

    // A finger's press and release; mousePress and mouseRelease are the desktop mouse's.
    void press(int x, int y) { test::fingerPress(list, QPoint(x, y)); }
    void move(int x, int y) { QTest::mouseMove(list, QPoint(x, y)); }
    void release(int x, int y) { test::fingerRelease(list, QPoint(x, y)); }
    void mousePress(int x, int y) { QTest::mousePress(list, Qt::LeftButton, {}, QPoint(x, y)); }
    void mouseRelease(int x, int y) { QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(x, y)); }
    // One move every 20 ms along the way.
    void dragTo(int x, int y) {
        clock.advance(20);
        move(x, y);
    }
    void wheel(QPoint angle, QPoint pixel = {}) {
        QWheelEvent e(QPointF(240, 300), list->mapToGlobal(QPointF(240, 300)), pixel, angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &e);
    }
    void scrollToEnd() {
        wheel({}, QPoint(0, -100000));
        clock.advance(2000);
    }
    QImage shot() const { return list->grab().toImage(); }

    ManualClock clock;
    ui::ScreenPanel panel;
    PlainScrollList* list = nullptr;
    QList<Selection> selections;
};

// The scroll bar of a list of 30 rows: 626 * 626 / 2700 high, travelling the rest.
const double BarH = 626.0 * 626.0 / 2700.0;
const double BarTravel = 626.0 - BarH;

} // namespace

Q_DECLARE_METATYPE(QList<QPoint>)

class ScrollListBaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dragStretchesAtHalfRateAndSettles_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fromEnd");
        QTest::addColumn<int>("drag");
        QTest::addColumn<double>("stretched"); // relative to the resting position
        QTest::newRow("top, down by 100") << 30 << false << 100 << 50.0;
        QTest::newRow("end, up by 100") << 30 << true << -100 << -50.0;
        QTest::newRow("short, down by 100") << 3 << false << 100 << 50.0;
        QTest::newRow("short, up by 100") << 3 << false << -100 << -50.0;
    }
    void dragStretchesAtHalfRateAndSettles() {
        QFETCH(int, rows);
        QFETCH(bool, fromEnd);
        QFETCH(int, drag);
        QFETCH(double, stretched);
        Fixture f(rows);
        if (fromEnd)
            f.scrollToEnd();
        const double rest = f.list->contentY();
        const bool tall = rows * RowH > ListH;
        QCOMPARE(rest, fromEnd ? f.list->listEndY : 0.0);

        f.press(240, 200);
        f.dragTo(240, 200 + drag / 2);
        f.dragTo(240, 200 + drag);
        QCOMPARE(f.list->contentY(), rest + stretched);
        QCOMPARE(f.list->isDragging(), true);
        f.release(240, 200 + drag);
        for (int i = 0; i < 150; ++i) {
            f.clock.advance(16);
            if (!tall)
                QCOMPARE(f.list->barAlpha(), 0.0);
        }
        QCOMPARE(f.list->contentY(), rest);
        QCOMPARE(f.list->isFlinging(), false);
        QCOMPARE(f.list->barAlpha(), 0.0);
        QCOMPARE(f.list->barHeight() > 0, tall);
        QCOMPARE(f.clock.activeCount(), 0);
    }

    // The fling leaves at the release velocity times the member's factor: after a steady
    // drag of 1000 px/s the first frame moves the content about 16 px further, 64 px at four.
    void flingGoesOnAtTheReleaseVelocity_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("factor 1") << 1.0;
        QTest::newRow("factor 4") << 4.0;
    }
    void flingGoesOnAtTheReleaseVelocity() {
        QFETCH(double, factor);
        Fixture f(100, ListParams{200, factor, false});
        f.press(240, 500);
        for (int y = 480; y >= 300; y -= 20)
            f.dragTo(240, y);
        f.release(240, 300);
        const double released = f.list->contentY();
        QCOMPARE(released, -200.0);
        f.clock.advance(16);
        const double frame = released - f.list->contentY();
        QVERIFY2(std::abs(frame - 16 * factor) < 1.6 * factor, qPrintable(QString::number(frame)));
        f.clock.advance(2000);
        QVERIFY(!f.list->isFlinging());
        QVERIFY(f.list->contentY() < released - 50 * factor);
    }

    void leavingEndsTheDrag_data() {
        QTest::addColumn<QPoint>("exit");
        QTest::addColumn<int>("direction"); // of the drag, and so of the fling
        QTest::newRow("over the top") << QPoint(240, -5) << -1;
        QTest::newRow("past the right edge") << QPoint(485, 240) << -1;
        QTest::newRow("past the left edge") << QPoint(-5, 240) << -1;
        QTest::newRow("below the bottom") << QPoint(240, ListH + 5) << 1;
    }
    void leavingEndsTheDrag() {
        QFETCH(QPoint, exit);
        QFETCH(int, direction);
        Fixture f(60);
        f.wheel({}, QPoint(0, -1500));
        f.clock.advance(2000);
        f.press(240, 300);
        f.dragTo(240, 290);
        f.dragTo(240, 280);
        f.dragTo(exit.x(), exit.y());
        QCOMPARE(f.list->isDragging(), false);
        QCOMPARE(f.list->isFlinging(), true);
        const double left = f.list->contentY();

        // Back inside, the finger moves nothing: only the fling does.
        f.move(240, 300);
        f.move(240, 100);
        QCOMPARE(f.list->contentY(), left);
        QCOMPARE(f.list->isDragging(), false);
        f.clock.advance(3000);
        const double settled = f.list->contentY();
        QVERIFY2((settled - left) * direction > 10, qPrintable(QString::number(settled - left)));
        f.release(240, 100);
        f.clock.advance(3000);
        QCOMPARE(f.list->contentY(), settled);
        QCOMPARE(f.clock.activeCount(), 0);
    }

    void holdSelectsByVerticalTravel_data() {
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<bool>("selects");
        QTest::newRow("19 down") << QPoint(0, 19) << true;
        QTest::newRow("19 up") << QPoint(0, -19) << true;
        QTest::newRow("20 down") << QPoint(0, 20) << false;
        QTest::newRow("20 up") << QPoint(0, -20) << false;
        QTest::newRow("200 sideways") << QPoint(200, 0) << true;
        QTest::newRow("out of the list sideways") << QPoint(-300, 10) << true;
    }
    void holdSelectsByVerticalTravel() {
        QFETCH(QPoint, travel);
        QFETCH(bool, selects);
        Fixture f(30);
        f.press(240, 300);
        f.clock.advance(100);
        f.move(240 + travel.x(), 300 + travel.y());
        f.clock.advance(99);
        QVERIFY(f.selections.isEmpty());
        f.clock.advance(1);
        // Row 3 holds y 270 to 360; the press point is in the row.
        QCOMPARE(f.selections, (selects ? QList<Selection>{{3, 240, 30}} : QList<Selection>{}));
        QCOMPARE(f.list->row(3)->tinted(), selects);
    }

    void onlyThePositionAtTheTickCounts_data() {
        QTest::addColumn<int>("back");
        QTest::addColumn<bool>("selects");
        QTest::newRow("back within 19") << 319 << true;
        QTest::newRow("back to 20") << 320 << false;
    }
    void onlyThePositionAtTheTickCounts() {
        QFETCH(int, back);
        QFETCH(bool, selects);
        Fixture f(30);
        f.press(240, 300);
        f.dragTo(240, 320);
        f.dragTo(240, 340);
        f.dragTo(240, back);
        f.clock.advance(140);
        QCOMPARE(f.selections.size(), selects ? 1 : 0);
    }

    void releaseOnTheRowBeforeTheDelaySelectsNothing() {
        Fixture f(30);
        f.press(100, 100);
        f.clock.advance(199);
        f.release(100, 100);
        f.clock.advance(1000);
        QVERIFY(f.selections.isEmpty());
        QVERIFY(f.list->row(1)->listensForPresses());
        // The next press holds again.
        f.press(100, 100);
        f.clock.advance(200);
        QCOMPARE(f.selections, (QList<Selection>{{1, 100, 10}}));
    }

    // A desktop click is shorter than any hold: a mouse press and release on one row without a
    // move selects it at the release, as the hold would have; a finger's short press, a mouse
    // drag and a release off the row do not.
    void aMouseClickSelectsAtTheRelease_data() {
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<bool>("selects");
        QTest::newRow("mouse click") << true << QList<QPoint>{} << QPoint(100, 100) << true;
        QTest::newRow("mouse click, a pixel of jitter")
            << true << QList<QPoint>{{101, 101}} << QPoint(101, 101) << true;
        QTest::newRow("finger, short press")
            << false << QList<QPoint>{} << QPoint(100, 100) << false;
        QTest::newRow("mouse drag")
            << true << QList<QPoint>{{100, 130}, {100, 160}} << QPoint(100, 160) << false;
        QTest::newRow("mouse drag and back")
            << true << QList<QPoint>{{100, 140}, {100, 100}} << QPoint(100, 100) << false;
        QTest::newRow("mouse released on another row")
            << true << QList<QPoint>{} << QPoint(100, 300) << false;
    }
    void aMouseClickSelectsAtTheRelease() {
        QFETCH(bool, mouse);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QPoint, releaseAt);
        QFETCH(bool, selects);
        Fixture f(30);
        if (mouse)
            f.mousePress(100, 100);
        else
            f.press(100, 100);
        for (const QPoint& p : moves) {
            f.clock.advance(10);
            f.move(p.x(), p.y());
        }
        f.clock.advance(80 - 10 * int(moves.size()));
        if (mouse)
            f.mouseRelease(releaseAt.x(), releaseAt.y());
        else
            f.release(releaseAt.x(), releaseAt.y());
        const QList<Selection> expected =
            selects ? QList<Selection>{{1, 100, 10}} : QList<Selection>{};
        QCOMPARE(f.selections, expected);
        // The hold timer does not select a second time, nor after a refused click.
        f.clock.advance(1000);
        QCOMPARE(f.selections.size(), selects ? 1 : 0);
        QVERIFY(f.list->row(1)->listensForPresses());
        QCOMPARE(f.list->row(1)->tinted(), false);
    }

    // A release off the pressed row frees the row for its next press, untinted; the hold
    // timer runs on and the pointer's last position decides.
    void releaseOffThePressedRow_data() {
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<bool>("selectsFirst");
        // At the top the content follows at half rate, so the finger ends over row 4.
        QTest::newRow("over the next row, far") << QList<QPoint>{{240, 400}, {240, 500}} << false;
        QTest::newRow("out of the list, near") << QList<QPoint>{{-10, 305}} << true;
    }
    void releaseOffThePressedRow() {
        QFETCH(QList<QPoint>, moves);
        QFETCH(bool, selectsFirst);
        Fixture f(30);
        f.press(240, 300);
        for (const QPoint& p : moves)
            f.dragTo(p.x(), p.y());
        f.release(moves.last().x(), moves.last().y());
        QVERIFY(f.list->row(3)->listensForPresses());
        QCOMPARE(f.list->row(3)->tinted(), false);
        f.clock.advance(2000);
        QCOMPARE(f.selections.size(), selectsFirst ? 1 : 0);
        QCOMPARE(f.list->contentY(), 0.0);

        f.selections.clear();
        f.press(240, 300);
        f.clock.advance(200);
        QCOMPARE(f.selections, (QList<Selection>{{3, 240, 30}}));
    }

    // A release that never came (the list was hidden under the finger) does not lock the list.
    void pressAfterALostReleaseStartsAfresh() {
        Fixture f(30);
        f.press(240, 300);
        f.dragTo(240, 200);
        f.clock.advance(1000);
        QVERIFY(f.selections.isEmpty());
        f.list->hide();
        f.list->show();
        f.press(100, 100);
        QVERIFY(f.list->row(3)->listensForPresses());
        f.clock.advance(200);
        const double at = f.list->contentY();
        QCOMPARE(at, -100.0);
        QCOMPARE(f.selections, (QList<Selection>{{2, 100, 20}}));
        f.dragTo(100, 150);
        QCOMPARE(f.list->contentY(), at + 50);
    }

    void tickAfterTheListWentSelectsNothing_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("destroyed") << true;
        QTest::newRow("taken out of its panel") << false;
    }
    void tickAfterTheListWentSelectsNothing() {
        QFETCH(bool, destroyed);
        Fixture f(30);
        f.press(240, 300);
        f.clock.advance(100);
        if (destroyed)
            f.list->destroy();
        else
            f.list->takeOut();
        f.clock.advance(500);
        QVERIFY(f.selections.isEmpty());
        QCOMPARE(f.list->touchTimer, 0u);
    }

    void pressMidFlingStopsAndKeepsTheBar() {
        Fixture f(100);
        f.press(240, 500);
        f.dragTo(240, 450);
        f.dragTo(240, 400);
        f.dragTo(240, 350);
        f.release(240, 350);
        f.clock.advance(600);
        QVERIFY(f.list->isFlinging());
        QCOMPARE(f.list->barAlpha(), 1.0);

        f.press(240, 300);
        QVERIFY(!f.list->isFlinging());
        const double held = f.list->contentY();
        f.clock.advance(500);
        QCOMPARE(f.list->contentY(), held);
        QCOMPARE(f.list->barAlpha(), 1.0);

        f.release(240, 300);
        f.clock.advance(250);
        QCOMPARE(f.list->barAlpha(), 1.0);
        f.clock.advance(300); // the still fling took 0.3 s; the fade is half way
        QVERIFY2(f.list->barAlpha() > 0.2 && f.list->barAlpha() < 0.8,
                 qPrintable(QString::number(f.list->barAlpha())));
        f.clock.advance(300);
        QCOMPARE(f.list->barAlpha(), 0.0);
        QCOMPARE(f.list->contentY(), held);
        QCOMPARE(f.clock.activeCount(), 0);
    }

    void pressOffTheRowsStartsNothing_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pressY");
        QTest::newRow("empty list") << 0 << 100;
        QTest::newRow("below the last of three rows") << 3 << 400;
    }
    void pressOffTheRowsStartsNothing() {
        QFETCH(int, rows);
        QFETCH(int, pressY);
        Fixture f(rows);
        f.press(240, pressY);
        f.dragTo(240, pressY + 100);
        QCOMPARE(f.list->isDragging(), false);
        QCOMPARE(f.list->contentY(), 0.0);
        f.release(240, pressY + 100);
        f.clock.advance(1000);
        QVERIFY(f.selections.isEmpty());
        QCOMPARE(f.clock.activeCount(), 0);
    }

    void emptyListIsWhiteOnly() {
        Fixture f(0);
        const QImage image = f.shot();
        QCOMPARE(image.size(), QSize(480, ListH));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
    }

    // The rows are drawn where the content stands: a held row's tint moves with the finger.
    void rowsArePaintedWhereTheyStand() {
        const QColor tint(0xCF, 0xDC, 0xE3);
        Fixture f(30);
        f.press(240, 300);
        f.clock.advance(200);
        QCOMPARE(f.selections.size(), 1);
        QCOMPARE(f.shot().pixelColor(400, 315), tint);
        f.dragTo(240, 255);
        f.dragTo(240, 210);
        QCOMPARE(f.list->contentY(), -90.0);
        const QImage moved = f.shot();
        QCOMPARE(moved.pixelColor(400, 225), tint);
        QCOMPARE(moved.pixelColor(400, 315), QColor(Qt::white));
    }

    void barFollowsTheContent_data() {
        QTest::addColumn<bool>("fromEnd");
        QTest::addColumn<int>("pressY");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<double>("barY");
        QTest::addColumn<double>("barHeight");
        const double mid = 200.0 / 2074.0 * BarTravel;
        QTest::newRow("in the range") << false << 300 << QList<QPoint>{{240, 100}} << mid << BarH;
        QTest::newRow("stretched at the top")
            << false << 300 << QList<QPoint>{{240, 400}} << 0.0 << BarH - 25;
        QTest::newRow("out of the top stretch in one move")
            << false << 300 << QList<QPoint>{{240, 400}, {240, 100}} << mid << BarH;
        const double below = 2124.0 / 2074.0 * BarTravel;
        QTest::newRow("stretched at the end")
            << true << 300 << QList<QPoint>{{240, 200}} << below << 626.0 - below;
        QTest::newRow("too short to draw keeps the last drawing")
            << false << 10 << QList<QPoint>{{240, 300}, {240, 600}} << 0.0 << BarH - 72.5;
    }
    void barFollowsTheContent() {
        QFETCH(bool, fromEnd);
        QFETCH(int, pressY);
        QFETCH(QList<QPoint>, moves);
        QFETCH(double, barY);
        QFETCH(double, barHeight);
        Fixture f(30);
        QCOMPARE(f.list->listEndY, -2074.0);
        QCOMPARE(f.list->barMaxDistance, BarTravel);
        if (fromEnd)
            f.scrollToEnd();
        f.press(240, pressY);
        for (const QPoint& p : moves)
            f.dragTo(p.x(), p.y());
        QVERIFY2(qAbs(f.list->barY() - barY) < 1e-9, qPrintable(QString::number(f.list->barY())));
        QVERIFY2(qAbs(f.list->barHeight() - barHeight) < 1e-9,
                 qPrintable(QString::number(f.list->barHeight())));
    }

    void scrollToTakesOnlyPositionsInsideTheRange_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("taken");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("positive") << 50 << false;
        QTest::newRow("the end") << -2074 << false;
        QTest::newRow("past the end") << -2500 << false;
        QTest::newRow("just inside the end") << -2073 << true;
        QTest::newRow("inside") << -100 << true;
    }
    void scrollToTakesOnlyPositionsInsideTheRange() {
        QFETCH(int, pos);
        QFETCH(bool, taken);
        Fixture f(30, contactList());
        QVERIFY(std::isnan(f.list->yPos));
        f.list->scrollTo(pos);
        QCOMPARE(f.list->contentY(), taken ? double(pos) : 0.0);
        if (taken)
            QCOMPARE(f.list->yPos, double(pos));
        else
            QVERIFY(std::isnan(f.list->yPos));
    }

    void contactListIgnoresMovesAtThePressHeight() {
        Fixture f(30, contactList());
        f.press(240, 300);
        f.dragTo(300, 300);
        QVERIFY(std::isnan(f.list->yPos));
        QCOMPARE(f.list->barAlpha(), 0.0);
        f.dragTo(300, 250);
        QCOMPARE(f.list->yPos, -50.0);
    }

    void destroyCompletesInEveryState_data() {
        QTest::addColumn<QString>("state");
        for (const char* s : {"never placed", "idle", "dragging", "flinging", "hold running",
                              "wheel fade pending", "out of its panel while dragging"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void destroyCompletesInEveryState() {
        QFETCH(QString, state);
        Fixture f(30, holdList(), state != QLatin1String("never placed"));
        if (state == QLatin1String("dragging") || state.startsWith(QLatin1String("out"))) {
            f.press(240, 300);
            f.dragTo(240, 200);
        } else if (state == QLatin1String("flinging")) {
            f.press(240, 300);
            f.dragTo(240, 200);
            f.release(240, 200);
            QVERIFY(f.list->isFlinging());
        } else if (state == QLatin1String("hold running")) {
            f.press(240, 300);
            QVERIFY(f.list->touchTimer != 0);
        } else if (state == QLatin1String("wheel fade pending")) {
            f.wheel(QPoint(0, -120));
        }
        if (state.startsWith(QLatin1String("out")))
            f.list->takeOut();

        f.list->destroy();
        QCOMPARE(f.clock.activeCount(), 0);
        QCOMPARE(f.list->isDragging(), false);
        QCOMPARE(f.list->rowCount(), 0);
        QCOMPARE(f.list->selectedButton, nullptr);
        f.move(240, 100);
        f.release(240, 100);
        f.press(240, 100);
        f.wheel(QPoint(0, -120));
        f.clock.advance(3000);
        QVERIFY(f.selections.isEmpty());
        QCOMPARE(f.clock.activeCount(), 0);
        f.list->destroy();
        if (state == QLatin1String("never placed")) {
            f.list->placeIn(&f.panel, 0, 78);
            QCOMPARE(f.list->isBuilt(), false);
        }
    }

    void wheelScrollsWithinTheEnds_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("start");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<double>("expected");
        QTest::newRow("a notch down") << 30 << 0 << QPoint(0, -120) << QPoint() << -90.0;
        QTest::newRow("a notch up at the top") << 30 << 0 << QPoint(0, 120) << QPoint() << 0.0;
        QTest::newRow("a notch up") << 30 << -1000 << QPoint(0, 120) << QPoint() << -910.0;
        QTest::newRow("a notch down at the end")
            << 30 << -2074 << QPoint(0, -120) << QPoint() << -2074.0;
        QTest::newRow("near the end") << 30 << -2000 << QPoint(0, -120) << QPoint() << -2074.0;
        QTest::newRow("touchpad pixels") << 30 << 0 << QPoint(0, -40) << QPoint(0, -37) << -37.0;
        QTest::newRow("short list") << 3 << 0 << QPoint(0, -120) << QPoint() << 0.0;
    }
    void wheelScrollsWithinTheEnds() {
        QFETCH(int, rows);
        QFETCH(int, start);
        QFETCH(QPoint, angle);
        QFETCH(QPoint, pixels);
        QFETCH(double, expected);
        Fixture f(rows);
        if (start != 0) {
            f.wheel({}, QPoint(0, start));
            f.clock.advance(2000);
            QCOMPARE(f.list->contentY(), double(start));
        }
        f.wheel(angle, pixels);
        QCOMPARE(f.list->contentY(), expected);
        QCOMPARE(f.list->barAlpha(), rows * RowH > ListH ? 1.0 : 0.0);
    }

    void wheelStopsAFlingAndFadesTheBarAfterItsLastStep() {
        Fixture f(100);
        f.press(240, 500);
        f.dragTo(240, 400);
        f.dragTo(240, 300);
        f.release(240, 300);
        f.clock.advance(100);
        QVERIFY(f.list->isFlinging());
        f.wheel(QPoint(0, -120));
        QVERIFY(!f.list->isFlinging());
        const double after = f.list->contentY();
        f.clock.advance(300);
        f.wheel(QPoint(0, -120));
        QCOMPARE(f.list->contentY(), after - 90);
        f.clock.advance(499);
        QCOMPARE(f.list->barAlpha(), 1.0);
        f.clock.advance(260);
        QVERIFY(f.list->barAlpha() > 0.2 && f.list->barAlpha() < 0.8);
        f.clock.advance(300);
        QCOMPARE(f.list->barAlpha(), 0.0);
        QCOMPARE(f.list->contentY(), after - 90);
        QVERIFY(f.selections.isEmpty());
        QCOMPARE(f.clock.activeCount(), 0);
    }

    // Through the window at twice the design size: distances stay design pixels.
    void scaledWindowKeepsDesignDistances_data() {
        QTest::addColumn<int>("travel"); // design pixels
        QTest::addColumn<bool>("selects");
        QTest::newRow("19") << 19 << true;
        QTest::newRow("20") << 20 << false;
    }
    void scaledWindowKeepsDesignDistances() {
        QFETCH(int, travel);
        QFETCH(bool, selects);
        ManualClock clock;
        QList<Selection> selections;
        ui::Stage stage;
        auto* panel = new ui::ScreenPanel(QStringLiteral("groupTab"));
        stage.add(panel);
        auto* list = new PlainScrollList(clock, clock, 480, ListH, RowH, names(30), Label,
                                         holdList(), [&](int i, int x, int y) {
                                             selections.append({i, x, y});
                                         });
        list->placeIn(panel, 0, 78);
        stage.resize(960, 1600);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QCOMPARE(stage.transform().m22(), 2.0);
        QWidget* view = stage.viewport();
        auto at = [&](int x, int y) { return stage.mapFromScene(QPointF(x, 78 + y)); };

        QTest::mousePress(view, Qt::LeftButton, {}, at(240, 300));
        clock.advance(20);
        QTest::mouseMove(view, at(240, 300 + travel));
        QCOMPARE(list->contentY(), double(travel) / 2);
        clock.advance(180);
        QCOMPARE(selections, (selects ? QList<Selection>{{3, 240, 30}} : QList<Selection>{}));

        // Leaving the list's rectangle by a few design pixels below ends the drag.
        QTest::mouseMove(view, at(240, ListH - 10));
        QVERIFY(list->isDragging());
        QTest::mouseMove(view, at(240, ListH + 3));
        QVERIFY(!list->isDragging());
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(240, ListH + 3));
        list->destroy();
    }
};

QTEST_MAIN(ScrollListBaseTest)
#include "scroll_list_base_test.moc"
