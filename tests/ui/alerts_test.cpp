/*
 * Opens alerts and pick lists through StageAlerts on a real, shown stage and checks which
 * callbacks run, in what order and how often. Most tests follow one path: fill an Alert or
 * PickList whose callbacks write to a local log, open it for an id, answer it, then compare the
 * log and the open count. Answers come in as mouse taps through the viewport, as direct button
 * clicks, as keys sent to the window, or as calls to closeTop and dismiss. Controls are looked up
 * by object name inside the dialog of that id. Key tests must activate the window first, because
 * focus depends on it.
 */
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "ui/button.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/stage_alerts.h"
#include "ui/text_input.h"

using namespace ozlet;

namespace {

// Taps a control of an open dialog through the window, as a user would.
void tap(ui::Stage& stage, QWidget* control) {
    // A null control is recorded as a failure and returns before it is used. The return leaves
    // only this helper; the calling test goes on.
    QVERIFY(control != nullptr);
    // The centre is mapped from the control to its dialog, through the dialog's stage item to the
    // scene, and from there to the viewport. Going through the item takes in its place and scale,
    // so the tap lands on the control at whatever size the dialog is drawn.
    const QPointF centre =
        ui::itemOf(control->window())
            ->mapToScene(QPointF(control->mapTo(control->window(), control->rect().center())));
    QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, stage.mapFromScene(centre));
}

// The result is null when the dialog is gone, and also when it has no child of that name and type.
// Tests use the second case to show that a button was not made.
template <class T> T* part(StageAlerts& alerts, int id, const char* name) {
    QWidget* d = alerts.dialog(id);
    return d == nullptr ? nullptr : d->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class AlertsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test function and each data row, so no
    // dialog or focus carries over from one to the next.
    void init() {
        stage = new ui::Stage;
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(960, 800); // dialogs scale with the window too
        alerts = new StageAlerts(*stage);
    }
    void cleanup() {
        // The alerts were built on a reference to the stage, so they go first.
        delete alerts;
        delete stage;
    }

    void twoAlertsKeepTheirOwnCallbacks() {
        QStringList log;
        Alerts::Alert a;
        a.text = QStringLiteral("first");
        a.secondLabel = QStringLiteral("More Info ...");
        a.onOk = [&] { log << QStringLiteral("ok A"); };
        a.onSecond = [&] { log << QStringLiteral("second A"); };
        a.onClosed = [&] { log << QStringLiteral("closed A"); };
        // The copy keeps the second label, so both alerts have two buttons. All three callbacks
        // are then replaced; one left over from the copy would log under A's name.
        Alerts::Alert b = a;
        b.text = QStringLiteral("second");
        b.onOk = [&] { log << QStringLiteral("ok B"); };
        b.onSecond = [&] { log << QStringLiteral("second B"); };
        b.onClosed = [&] { log << QStringLiteral("closed B"); };

        const int idA = alerts->alert(a);
        const int idB = alerts->alert(b);
        QCOMPARE(alerts->openCount(), 2);
        QCOMPARE(alerts->topId(), idB);
        QVERIFY(ui::itemOf(alerts->dialog(idB))->zValue() >
                ui::itemOf(alerts->dialog(idA))->zValue());

        // B lies on top: a tap on its second button reaches B only.
        tap(*stage, part<ui::Button>(*alerts, idB, "alertSecond"));
        // The log holds a single entry, which also shows that onClosed does not run when a button
        // has answered.
        QCOMPARE(log, QStringList{QStringLiteral("second B")});
        QVERIFY(!alerts->isOpen(idB));
        QVERIFY(alerts->isOpen(idA));

        tap(*stage, part<ui::Button>(*alerts, idA, "alertOk"));
        QCOMPARE(log, (QStringList{QStringLiteral("second B"), QStringLiteral("ok A")}));
        QCOMPARE(alerts->openCount(), 0);
    }

    // The buttons are clicked directly rather than tapped, since the upper dialog may cover the
    // lower one. A is answered first while B is still open, so a callback looked up by "the top
    // alert" instead of by its own id would log the wrong name.
    void buttonsOfALowerAlertStillAnswerForIt() {
        QStringList log;
        Alerts::Alert a;
        a.secondLabel = QStringLiteral("No");
        a.onOk = [&] { log << QStringLiteral("ok A"); };
        a.onSecond = [&] { log << QStringLiteral("second A"); };
        Alerts::Alert b;
        b.secondLabel = QStringLiteral("No");
        b.onOk = [&] { log << QStringLiteral("ok B"); };
        b.onSecond = [&] { log << QStringLiteral("second B"); };
        const int idA = alerts->alert(a);
        const int idB = alerts->alert(b);
        part<ui::Button>(*alerts, idA, "alertSecond")->click();
        part<ui::Button>(*alerts, idB, "alertOk")->click();
        QCOMPARE(log, (QStringList{QStringLiteral("second A"), QStringLiteral("ok B")}));
    }

    void eachCallbackRunsOnce() {
        int oks = 0;
        Alerts::Alert a;
        a.onOk = [&] { ++oks; };
        const int id = alerts->alert(a);
        // The pointer is used again after the click that closes the alert, so a dialog must not be
        // destroyed from within its own button's click.
        auto* ok = part<ui::Button>(*alerts, id, "alertOk");
        ok->click();
        ok->click(); // a second tap before the dialog is gone does nothing
        QCOMPARE(oks, 1);
        // False means that no dialog was left to close.
        QVERIFY(!alerts->closeTop());
    }

    void defaultsAndOneButton() {
        Alerts::Alert a;
        a.text = QStringLiteral("Enter username and password.");
        const int id = alerts->alert(a);
        // Neither a title nor an Ok label was set, so both texts are the defaults.
        QCOMPARE(part<ui::Label>(*alerts, id, "alertTitle")->text(), QStringLiteral("Message"));
        QCOMPARE(part<ui::Button>(*alerts, id, "alertOk")->caption(), QStringLiteral("Ok"));
        // An empty second label gives no second button at all, not a hidden one.
        QCOMPARE(part<ui::Button>(*alerts, id, "alertSecond"), nullptr);
    }

    void textIsPlainUnlessTheAppMarksItsOwnHtml_data() {
        QTest::addColumn<bool>("html");
        QTest::newRow("outside text") << false;
        QTest::newRow("own html") << true;
    }
    void textIsPlainUnlessTheAppMarksItsOwnHtml() {
        QFETCH(bool, html);
        Alerts::Alert a;
        // Both rows use the same markup and expect text() to hand it back unchanged. Only the html
        // flag may decide whether the tags are interpreted.
        a.text = QStringLiteral("<b>bob</b><img src=x>");
        a.html = html;
        const int id = alerts->alert(a);
        auto* text = part<ui::Label>(*alerts, id, "alertText");
        QCOMPARE(text->textFormat(), html ? Qt::RichText : Qt::PlainText);
        QCOMPARE(text->text(), a.text);
    }

    void backKeyClosesTheTopDialogWithoutAButton() {
        QStringList log;
        Alerts::Alert a;
        a.onOk = [&] { log << QStringLiteral("ok"); };
        a.onClosed = [&] { log << QStringLiteral("closed"); };
        alerts->alert(a);
        // closeTop reports whether it closed something: true here, and false below once no dialog
        // is open. It runs onClosed but none of the button callbacks.
        QVERIFY(alerts->closeTop());
        QCOMPARE(log, QStringList{QStringLiteral("closed")});
        QVERIFY(!alerts->closeTop());
    }

    void dismissRunsNothing() {
        bool any = false;
        Alerts::Alert a;
        // One callback serves all three roles, so a single flag catches whichever of them runs.
        a.onOk = a.onSecond = a.onClosed = [&] { any = true; };
        const int id = alerts->alert(a);
        alerts->dismiss(id);
        QVERIFY(!alerts->isOpen(id));
        // The id stops resolving as soon as dismiss returns, with no turn of the event loop in
        // between.
        QVERIFY(alerts->dialog(id) == nullptr);
        QVERIFY(!any);
    }

    void pickListReturnsTheChosenIndex() {
        // A list of optionals keeps "called with no choice" apart from "never called", and also
        // shows a second call.
        QList<std::optional<int>> got;
        Alerts::PickList list;
        list.title = QStringLiteral("Choose Language");
        list.rows = {QStringLiteral("English"), QStringLiteral("Czech"), QStringLiteral("Other")};
        list.onChosen = [&](std::optional<int> i) { got.append(i); };
        const int id = alerts->pickList(list);
        QCOMPARE(part<ui::Label>(*alerts, id, "pickTitle")->text(),
                 QStringLiteral("Choose Language"));
        // Row names count from 0, as the reported index does: pickRow1 is the second row, and the
        // tap on pickRow2 must report 2.
        QCOMPARE(part<ui::Button>(*alerts, id, "pickRow1")->caption(), QStringLiteral("Czech"));
        tap(*stage, part<ui::Button>(*alerts, id, "pickRow2"));
        QCOMPARE(got, (QList<std::optional<int>>{2}));
        QVERIFY(!alerts->isOpen(id));
    }

    void pickListCancelAndBackReturnNone() {
        QList<std::optional<int>> got;
        Alerts::PickList list;
        list.rows = {QStringLiteral("A"), QStringLiteral("B")};
        list.onChosen = [&](std::optional<int> i) { got.append(i); };
        const int first = alerts->pickList(list);
        tap(*stage, part<ui::Button>(*alerts, first, "pickCancel"));
        alerts->pickList(list);
        QVERIFY(alerts->closeTop());
        // The callback runs once for each list, with an empty optional both for Cancel and for
        // closing from outside. Unlike an alert, a pick list has no separate callback for being
        // closed.
        QCOMPARE(got, (QList<std::optional<int>>{std::nullopt, std::nullopt}));
        QCOMPARE(alerts->openCount(), 0);
    }

    // The keyboard works an open alert: it starts on Ok; Enter or Space presses the button with
    // the focus, Tab and the arrows move between the two, Escape closes as the back key does.
    void alertByKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << "ok";
        QTest::newRow("keypad Enter") << QList<int>{Qt::Key_Enter} << "ok";
        QTest::newRow("Space") << QList<int>{Qt::Key_Space} << "ok";
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << "closed";
        QTest::newRow("Tab Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << "second";
        QTest::newRow("Tab Tab Enter")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << "ok";
        // The arrows do not go round as Tab does. Two Tabs come back to Ok, but Right from Ok
        // stays on Ok, and Left is the way to the second button.
        QTest::newRow("Left Space") << QList<int>{Qt::Key_Left, Qt::Key_Space} << "second";
        QTest::newRow("Right Enter") << QList<int>{Qt::Key_Right, Qt::Key_Return} << "ok";
    }
    void alertByKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, outcome);
        // A widget in an inactive window does not have the focus, so the check below would fail
        // without this.
        activate();
        QStringList log;
        Alerts::Alert a;
        a.text = QStringLiteral("Delete contact bob?");
        a.secondLabel = QStringLiteral("Cancel");
        a.onOk = [&] { log << QStringLiteral("ok"); };
        a.onSecond = [&] { log << QStringLiteral("second"); };
        a.onClosed = [&] { log << QStringLiteral("closed"); };
        const int id = alerts->alert(a);
        QVERIFY(part<ui::Button>(*alerts, id, "alertOk")->hasFocus());
        // Keys go to the window and not to a chosen widget, so the focus decides which button gets
        // them.
        for (int key : keys)
            QTest::keyClick(stage->windowHandle(), Qt::Key(key));
        QCOMPARE(log, QStringList{outcome});
        QCOMPARE(alerts->openCount(), 0);
    }

    // While a dialog is open nothing typed reaches the screen behind it; once it closes the
    // focus is back where it was.
    void anAlertHoldsTheKeyboardAndGivesItBack() {
        activate();
        auto* panel = new QWidget;
        panel->resize(480, 800);
        auto* input = new ui::TextInput(panel);
        // The centre of this field is at 240, 130 in the panel, which is the point clicked once
        // the alerts are open.
        input->setGeometry(40, 100, 400, 60);
        stage->add(panel);
        input->setFocus();
        // Focus may arrive only after some events have been handled, so this waits. The alerts
        // must open while the input has it, or there would be nothing to give back.
        QTRY_VERIFY(input->hasFocus());

        int oks = 0;
        Alerts::Alert a;
        a.onOk = [&] { ++oks; };
        alerts->alert(a);
        alerts->alert(a);
        // A click on the window does not hand the keys back to the input behind.
        QTest::mouseClick(stage->viewport(), Qt::LeftButton, {},
                          stage->mapFromScene(QPointF(240, 130)));
        QTest::keyClicks(stage, QStringLiteral("ab"));
        // The alert has one button, so Tab must neither reach the input nor stop the next Return
        // from pressing Ok.
        QTest::keyClick(stage->windowHandle(), Qt::Key_Tab);
        QCOMPARE(input->text(), QString());
        QTest::keyClick(stage->windowHandle(), Qt::Key_Return);
        QCOMPARE(oks, 1);
        QCOMPARE(alerts->openCount(), 1);
        QTest::keyClick(stage->windowHandle(), Qt::Key_Return); // the one below has the keys
        QCOMPARE(oks, 2);
        QCOMPARE(alerts->openCount(), 0);

        // Checked without waiting: the focus has to be back by the time the last alert has closed.
        QVERIFY(input->hasFocus());
        QTest::keyClicks(stage, QStringLiteral("cd"));
        QCOMPARE(input->text(), QStringLiteral("cd"));
    }

    // In a pick list the arrows move a highlight over the rows, on to Cancel, and Enter
    // chooses; a row moved to in a long list is scrolled into sight.
    void pickListByKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<std::optional<int>>("chosen");
        // The first row has the highlight from the start, so Enter alone gives 0 and two Downs
        // give 2.
        QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << std::optional<int>(0);
        QTest::newRow("Down Down Enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << std::optional<int>(2);
        QTest::newRow("Up stays on the first")
            << QList<int>{Qt::Key_Up, Qt::Key_Return} << std::optional<int>(0);
        QTest::newRow("Down Up Space")
            << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Space} << std::optional<int>(0);
        QTest::newRow("past the rows to Cancel")
            << QList<int>{Qt::Key_End, Qt::Key_Return} << std::optional<int>();
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << std::optional<int>();
        // End goes to Cancel, which comes after the last row, and Tab from there comes round to
        // row 0. Up on the first row does not go round.
        QTest::newRow("Tab wraps")
            << QList<int>{Qt::Key_End, Qt::Key_Tab, Qt::Key_Return} << std::optional<int>(0);
    }
    void pickListByKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(std::optional<int>, chosen);
        activate();
        QList<std::optional<int>> got;
        Alerts::PickList list;
        list.title = QStringLiteral("Your Home Country");
        list.rows = {QStringLiteral("Albania"), QStringLiteral("Belgium"), QStringLiteral("Chile"),
                     QStringLiteral("Denmark")};
        list.onChosen = [&](std::optional<int> i) { got.append(i); };
        alerts->pickList(list);
        for (int key : keys)
            QTest::keyClick(stage->windowHandle(), Qt::Key(key));
        // Comparing the whole list shows that the callback ran exactly once, also when the choice
        // is empty.
        QCOMPARE(got, QList<std::optional<int>>{chosen});
        QCOMPARE(alerts->openCount(), 0);
    }

    void aLongPickListScrollsToTheHighlight() {
        activate();
        std::optional<int> got;
        Alerts::PickList list;
        for (int i = 0; i < 30; ++i)
            list.rows << QStringLiteral("Country %1").arg(i);
        list.onChosen = [&](std::optional<int> i) { got = i; };
        const int id = alerts->pickList(list);
        auto* area = part<QScrollArea>(*alerts, id, "pickScroll");
        // From row 0, twenty Downs reach row 20 of 30.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(stage->windowHandle(), Qt::Key_Down);
        auto* row = part<ui::Button>(*alerts, id, "pickRow20");
        QVERIFY(row->hasFocus());
        // Measured against the viewport and not the scrolled content, so the value changes with
        // scrolling. The whole row must fit between 0 and the viewport's height; a row cut off at
        // either edge fails.
        const int top = row->mapTo(area->viewport(), QPoint(0, 0)).y();
        QVERIFY2(top >= 0 && top + row->height() <= area->viewport()->height(),
                 qPrintable(QStringLiteral("row at %1").arg(top)));
        QTest::keyClick(stage->windowHandle(), Qt::Key_Return);
        QCOMPARE(got, std::optional<int>(20));
    }

    void dialogsStayAboveEverything() {
        auto* screen = new QWidget;
        screen->resize(480, 800);
        ui::StageItem* item = stage->add(screen);
        // An alert with every field at its default still opens a dialog.
        const int id = alerts->alert({});
        item->raiseToTop(); // a screen raised later still stays below the dialog
        QVERIFY(ui::itemOf(alerts->dialog(id))->zValue() > item->zValue());
    }

private:
    void activate() {
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage));
    }

    // Both are made anew by init and deleted by cleanup, so a test must not keep them or delete
    // them itself.
    ui::Stage* stage = nullptr;
    StageAlerts* alerts = nullptr;
};

QTEST_MAIN(AlertsTest)
#include "alerts_test.moc"
