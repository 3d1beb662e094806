#include <QTest>

#include "model/log_pick_fields.h"
#include "row_list_fixture.h"
#include "screens/logsdelete_panel.h"
#include "widgets/picker_rows.h"

using namespace ozlet;
namespace lf = logpickfield;

namespace {

const QString Select = QStringLiteral("selectmsgfromlist");

struct MessagesFixture : test::RowListFixture<ScrollListMessages> {
    void addLine(const QString& msg, bool checked = false) {
        records.append(Record{{lf::checked, checked},
                              {lf::User, QStringLiteral("bob: (at 10:00) ")},
                              {lf::Msg, msg},
                              {lf::EMsg, msg}});
    }
};

// What the deletion request carries for a log line: the sender before the first ":", the
// message after the first ") ", and the characters between them.
struct Request {
    QString user;
    QString message;
    qint32 distance;
};
Request requestFor(const QString& line) {
    const qsizetype open = line.indexOf(u'(');
    const qsizetype close = line.indexOf(u')');
    return {line.left(line.indexOf(u':')), line.mid(line.indexOf(QStringLiteral(") ")) + 2),
            qint32(close - open + 4)};
}

} // namespace

class PickerRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aHoldRightOf380TogglesTheBox_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("x 381") << 381 << 200 << true;
        QTest::newRow("x 380") << 380 << 200 << false;
        QTest::newRow("lifted after 100 ms") << 450 << 100 << false;
    }
    void aHoldRightOf380TogglesTheBox() {
        QFETCH(int, x);
        QFETCH(int, ms);
        QFETCH(bool, toggles);
        MessagesFixture f;
        f.addLine(QStringLiteral("hello"));
        f.addLine(QStringLiteral("again"), true);
        f.build(690);
        f.press(x, 90 + 40);
        f.fp.clock.advance(ms);
        QCOMPARE(f.row(1)->tinted(), ms >= 200);
        f.release(x, 90 + 40);
        QCOMPARE(f.row(1)->checked(), !toggles);
        QCOMPARE(f.row(0)->checked(), false);
        const QList<QStringList> expected =
            toggles ? QList<QStringList>{{"1", QString::number(x), "40"}} : QList<QStringList>{};
        QCOMPARE(f.reports(Select), expected);
        // The box stands inside the row, ticked in blue or clear in white.
        const QColor box = f.shot().pixelColor(405 + 5, 90 + 30 + 15);
        QCOMPARE(box.blue() > 200 && box.red() < 100, !toggles);
    }

    void theMessageIsCut_data() {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("shown");
        QTest::newRow("111 ASCII") << QString(111, u'a') << QString(110, u'a') + " ...";
        QTest::newRow("110 ASCII") << QString(110, u'a') << QString(110, u'a');
        QTest::newRow("60 above U+00FF")
            << QString(60, QChar(0x4E2D)) << QString(60, QChar(0x4E2D)) + " ...";
        QTest::newRow("100 above U+00FF")
            << QString(100, QChar(0x4E2D)) << QString(10, QChar(0x4E2D)) + " ...";
    }
    void theMessageIsCut() {
        QFETCH(QString, msg);
        QFETCH(QString, shown);
        MessagesFixture f;
        f.addLine(msg);
        f.build(690);
        QCOMPARE(f.row(0)->message(), shown);
        QCOMPARE(f.row(0)->user(), QStringLiteral("bob: (at 10:00) "));
    }

    void closingEmptiesTheListAndHidesTheScreen() {
        test::PanelsFixture f;
        f.s.dploglist.append(Record{{lf::Msg, QStringLiteral("hello")}});
        f.s.dploglist.append(Record{{lf::Msg, QStringLiteral("again")}});
        f.s.logsdeleteTab->show();
        closelogdelete(f.s);
        QVERIFY(f.s.dploglist.isEmpty());
        QVERIFY(f.s.logsdeleteTab->isHidden());
    }

    void removingAReceivedLine_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("line"); // the line the peer asks to delete
        QTest::addColumn<QString>("after");
        const QString a1 = QStringLiteral("alice: (at 9:00) hi");
        const QString b = QStringLiteral("bob: (at 10:00) hello");
        const QString a2 = QStringLiteral("alice: (at 11:00) bye");
        QTest::newRow("the middle of three") << a1 + '\n' + b + '\n' + a2 << b << a1 + '\n' + a2;
        QTest::newRow("the first line") << b + '\n' + a2 << b << a2;
        QTest::newRow("a one-line log") << b << b << "";
        QTest::newRow("the same text twice, the other sender first")
            << "alice: (at 10:00) hello\n" + b + '\n' + b << b << "alice: (at 10:00) hello\n" + b;
        QTest::newRow("the same line twice") << b + '\n' + b << b << b;
        QTest::newRow("too near the start") << "hello\n" + a2 << b << "hello\n" + a2;
        QTest::newRow("no such line") << a1 + '\n' + a2 << b << a1 + '\n' + a2;
        // A line of the user's own whose name ends in the sender's stays.
        QTest::newRow("a longer sender name")
            << a1 + "\njimbob: (at 10:00) hello" << b << a1 + "\njimbob: (at 10:00) hello";
        QTest::newRow("a longer sender name, then the sender's line")
            << "jimbob: (at 10:00) hello\n" + b << b << "jimbob: (at 10:00) hello";
        // A message that only begins a longer line does not splice it into the one before.
        QTest::newRow("the start of a longer line")
            << a1 + '\n' + b + " world\n" + a2 << b << a1 + '\n' + b + " world\n" + a2;
    }
    void removingAReceivedLine() {
        QFETCH(QString, log);
        QFETCH(QString, line);
        QFETCH(QString, after);
        const Request r = requestFor(line);
        QCOMPARE(deletemsgentryIncoming(log, r.user, r.message, r.distance), after);
    }

    void theMessageEndsAtItsFirstNul_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("removed");
        QTest::newRow("cut at U+0000") << QStringLiteral("hello") + QChar(u'\0') + "junk" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty before U+0000") << QString(QChar(u'\0')) + "hello" << false;
    }
    void theMessageEndsAtItsFirstNul() {
        QFETCH(QString, message);
        QFETCH(bool, removed);
        const QString log = QStringLiteral("alice: (at 9:00) hi\nbob: (at 10:00) hello");
        const QString out = deletemsgentryIncoming(log, QStringLiteral("bob"), message, 13);
        QCOMPARE(out, removed ? QStringLiteral("alice: (at 9:00) hi") : log);
    }
};

QTEST_MAIN(PickerRowsTest)
#include "picker_rows_test.moc"
