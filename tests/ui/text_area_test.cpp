#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "ui/text_area.h"

using namespace ozlet;

namespace {

// A text area with a long text on a window of its own.
struct Area {
    ui::TextArea area;
    Area() {
        area.resize(300, 200);
        QString html;
        for (int i = 0; i < 200; ++i)
            html += QStringLiteral("<p>Line %1</p>").arg(i);
        area.setHtml(html);
        area.show();
    }
    int position() const { return area.scrollPosition(); }

    void send(QEvent::Type type, int y, Qt::MouseButtons buttons) {
        const QPointF at(100, y);
        QMouseEvent event(type, at, area.viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(area.viewport(), &event);
    }
    void press(int y) { send(QEvent::MouseButtonPress, y, Qt::LeftButton); }
    void move(int y) { send(QEvent::MouseMove, y, Qt::LeftButton); }
    void release(int y) { send(QEvent::MouseButtonRelease, y, Qt::NoButton); }
};

} // namespace

class TextAreaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A drag moves the text by the finger's steps at once; the release throws it on by six times
    // the running mean of the steps.
    void aDragScrollsAndFlings() {
        Area a;
        QVERIFY(QTest::qWaitForWindowExposed(&a.area));
        QVERIFY(a.area.maxScrollPosition() > 1000);
        a.press(180);
        QCOMPARE(a.area.velocity(), 0.0);
        a.move(140);
        QCOMPARE(a.position(), 40);
        QCOMPARE(a.area.velocity(), 20.0);
        a.move(120);
        QCOMPARE(a.position(), 60);
        QCOMPARE(a.area.velocity(), 20.0);
        a.move(130); // a step back
        QCOMPARE(a.position(), 50);
        QCOMPARE(a.area.velocity(), 5.0);
        a.release(130);
        QCOMPARE(a.position(), 80);
    }

    // At either end the text stops and the throw is lost.
    void theEndsClampTheTextAndStopTheThrow() {
        Area a;
        QVERIFY(QTest::qWaitForWindowExposed(&a.area));
        a.press(50);
        a.move(150); // down from the top: nothing above
        QCOMPARE(a.position(), 0);
        QCOMPARE(a.area.velocity(), 0.0);
        a.release(150);
        QCOMPARE(a.position(), 0);

        const int max = a.area.maxScrollPosition();
        a.area.verticalScrollBar()->setValue(max - 10);
        a.press(150);
        a.move(100);
        QCOMPARE(a.position(), max);
        QCOMPARE(a.area.velocity(), 0.0);
        a.release(100);
        QCOMPARE(a.position(), max);
    }

    // A move without a press, and a double click, select nothing and scroll nothing.
    void noSelection() {
        Area a;
        QVERIFY(QTest::qWaitForWindowExposed(&a.area));
        a.move(20);
        QCOMPARE(a.position(), 0);
        QTest::mouseDClick(a.area.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(!a.area.textCursor().hasSelection());
        QCOMPARE(a.area.textInteractionFlags(), Qt::NoTextInteraction);
    }

    void theWheelScrolls() {
        Area a;
        QVERIFY(QTest::qWaitForWindowExposed(&a.area));
        const QPointF at(100, 100);
        QWheelEvent wheel(at, a.area.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(a.area.viewport(), &wheel);
        QVERIFY(a.position() > 0);
    }
};

QTEST_MAIN(TextAreaTest)
#include "text_area_test.moc"
