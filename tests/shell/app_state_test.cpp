/*
 * Checks a freshly made AppState, the conversion toInt32 and the row container RecordList. The
 * state tests build an AppState over a FakePlatform and look at its unset members or at how it
 * ends when a service is absent. The list tests fill a RecordList row by row, then sort, change,
 * copy or search it and compare row numbers and field texts. Every test makes its own objects, so
 * nothing carries over from one to the next.
 */
#include <QTest>

#include "model/record_list.h"
#include "shell/app_state.h"
#include "support/child_run.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {
enum ListChange {
    None,
    Insert,
    Remove,
    ReplaceSameId,
    ReplaceNewId,
    SetId,
    SetOther,
    Sort,
    Assign
};
} // namespace

class AppStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A null text means that nothing was assigned, while an assigned empty text counts as set.
    // Comparing with "" is true for both, so code that needs the difference has to ask isNull().
    void unsetTextsAreNull() {
        FakePlatform fp;
        AppState s(fp.platform());
        QVERIFY(s.streamout.isNull());
        QVERIFY(s.streamout == QString("")); // why isNull() is needed everywhere
        s.streamout = QStringLiteral("");
        QVERIFY(!s.streamout.isNull());
    }

    void laterObjectsAreNoneUntilTheirOwnersMakeThem() {
        FakePlatform fp;
        AppState s(fp.platform());
        // The members point to different types; listing them as const void* lets one loop compare
        // them all with null.
        const QList<const void*> none = {s.contactList, s.phoneList, s.searchList,      s.chatsList,
                                         s.callsList,   s.groupList, s.groupManageList, s.msgList,
                                         s.smsList,     s.ns,        s.nsout,           s.LoginTab,
                                         s.SHSplash};
        for (const void* object : none)
            QCOMPARE(object, nullptr);
        QVERIFY(s.cam.isNull());
        QVERIFY(!s.mic);
    }

    // The services that always exist are checked once, when the state is made.
    void aMissingServiceStopsTheAppAtOnce_data() {
        QTest::addColumn<QString>("service");
        for (const char* name : {"clock", "timers", "files", "settings", "network", "alerts"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aMissingServiceStopsTheAppAtOnce() {
        QFETCH(QString, service);
        // The function has two halves. In the child process it takes one service away and builds
        // the state, which is expected to end the process; in the parent it starts that child and
        // judges how it ended, so the test program itself survives.
        if (test::inChild()) {
            FakePlatform fp;
            Platform& p = fp.platform();
            if (service == QLatin1String("clock"))
                p.clock = nullptr;
            else if (service == QLatin1String("timers"))
                p.timers = nullptr;
            else if (service == QLatin1String("files"))
                p.files = nullptr;
            else if (service == QLatin1String("settings"))
                p.settings = nullptr;
            else if (service == QLatin1String("network"))
                p.network = nullptr;
            else
                p.alerts = nullptr;
            // Reaching the return below means the constructor accepted the gap. The child then
            // ends normally and the parent's check of end.crashed fails.
            AppState s(p);
            return;
        }
        const test::ChildEnd end = test::runInChild();
        QVERIFY2(end.crashed, qPrintable(end.output));
        // The message has to name the service that was taken away, so a crash for another reason
        // does not pass.
        QVERIFY2(end.output.contains(QStringLiteral("the platform lacks ") + service),
                 qPrintable(end.output));
    }

    void toInt32Wraps_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("fraction") << 2.9 << 2;
        QTest::newRow("negative fraction") << -2.9 << -2;
        QTest::newRow("max") << 2147483647.0 << 2147483647;
        // 2^31 is one past the largest int and wraps to -2^31. The value is written as -2147483647
        // - 1 because 2147483648 does not fit an int, so its negation would have a wider type than
        // the column.
        QTest::newRow("past max") << 2147483648.0 << -2147483647 - 1;
        QTest::newRow("2^32") << 4294967296.0 << 0;
        // The fraction goes first, leaving 4294967301; taking off 2^32 = 4294967296 leaves 5.
        QTest::newRow("2^32 + 5.5") << 4294967301.5 << 5;
        QTest::newRow("below min") << -2147483649.0 << 2147483647;
        QTest::newRow("nan") << qQNaN() << 0;
    }
    void toInt32Wraps() {
        QFETCH(double, in);
        QFETCH(int, out);
        QCOMPARE(toInt32(in), out);
    }

    void stableSortKeepsEqualRowsInOrder() {
        RecordList l;
        l.append({{"n", "b"}, {"i", 1}});
        l.append({{"n", "A"}, {"i", 2}});
        l.append({{"n", "a"}, {"i", 3}});
        l.append({{"n", "B"}, {"i", 4}});
        // Ignoring case, A and a tie, and so do b and B. Ties keep the order of appending, so A
        // (2) stays before a (3) and b (1) before B (4).
        l.sortOn("n", SortCaseInsensitive);
        QStringList order;
        for (const auto& r : l.rows())
            order << r.str("i");
        QCOMPARE(order, QStringList({"2", "3", "1", "4"}));
        l.sortOn("i", SortNumeric | SortDescending);
        QCOMPARE(l.at(0).str("i"), QString("4"));
    }

    void numericSortAndByCode() {
        RecordList l;
        for (const char* v : {"10", "9", "100", "b", "B"})
            l.append({{"v", QString::fromLatin1(v)}});
        // Copied before the first sort, so both sorts start from the same unsorted rows.
        RecordList byCode = l;
        // By number the order starts 9, 10, 100, with the two texts that are no numbers after
        // them. Without options the texts compare by character code: 10, 100, 9, B, b.
        l.sortOn("v", SortNumeric);
        QCOMPARE(l.at(0).str("v"), QString("9"));
        QCOMPARE(l.at(2).str("v"), QString("100"));
        byCode.sortOn("v");
        QCOMPARE(byCode.at(0).str("v"), QString("10"));
        QCOMPARE(byCode.at(3).str("v"), QString("B"));
    }

    // The kept lookup answers as a fresh search of the list would, whatever changed since the
    // last lookup.
    void firstRowFollowsTheList_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("row");
        // The change is stored as an int, which the column can hold without registering the enum;
        // the test casts it back. Row numbers refer to the list after the change, starting from
        // the ids a, b, a, 7.
        QTest::newRow("unchanged") << int(None) << "b" << 1;
        QTest::newRow("first of two") << int(None) << "a" << 0;
        QTest::newRow("missing") << int(None) << "z" << -1;
        QTest::newRow("empty finds nothing") << int(None) << "" << -1;
        QTest::newRow("a number as text") << int(None) << "7" << 3;
        QTest::newRow("inserted in front") << int(Insert) << "b" << 2;
        QTest::newRow("removed in front") << int(Remove) << "b" << 0;
        QTest::newRow("replaced, same id") << int(ReplaceSameId) << "b" << 1;
        QTest::newRow("replaced, new id") << int(ReplaceNewId) << "b" << -1;
        QTest::newRow("replaced, new id found") << int(ReplaceNewId) << "n" << 1;
        QTest::newRow("id set") << int(SetId) << "n" << 1;
        QTest::newRow("other field set") << int(SetOther) << "b" << 1;
        // Sorting by n reverses the rows to 7, a, b, a, so b moves from row 1 to row 2.
        QTest::newRow("sorted") << int(Sort) << "b" << 2;
        QTest::newRow("assigned") << int(Assign) << "b" << 0;
    }
    void firstRowFollowsTheList() {
        QFETCH(int, change);
        QFETCH(QString, id);
        QFETCH(int, row);
        RecordList l;
        l.append({{"id", "a"}, {"n", "4"}});
        l.append({{"id", "b"}, {"n", "3"}});
        l.append({{"id", "a"}, {"n", "2"}});
        l.append({{"id", 7}, {"n", "1"}});
        // The first lookup keeps what it found; the change comes after it.
        QCOMPARE(l.firstRowWith("id", u"b"), 1);
        switch (ListChange(change)) {
        case Insert:
            l.insert(0, {{"id", "c"}});
            break;
        case Remove:
            l.removeAt(0);
            break;
        case ReplaceSameId:
            l.replace(1, {{"id", "b"}, {"n", "9"}});
            break;
        case ReplaceNewId:
            l.replace(1, {{"id", "n"}});
            break;
        case SetId:
            l.setField(1, "id", "n");
            break;
        case SetOther:
            l.setField(1, "n", "0");
            break;
        case Sort:
            l.sortOn("n");
            break;
        case Assign:
            l = RecordList(QList<Record>{Record{{"id", "b"}}});
            break;
        case None:
            break;
        }
        QCOMPARE(l.firstRowWith("id", id), row);
        // Asked twice on purpose: the first call has to notice the change, the second has to get
        // the same answer from whatever the first one kept.
        QCOMPARE(l.firstRowWith("id", id), row);
        // For a nonempty id, indexOf has to agree with the kept lookup. The empty id is checked
        // through firstRowWith alone.
        if (!id.isEmpty())
            QCOMPARE(l.indexOf("id", id), row);
    }

    void copiesAreIndependentAndViewsHearChanges() {
        RecordList a;
        int heard = 0;
        a.bind([&heard] { ++heard; });
        a.append({{"x", "1"}});
        RecordList b = a;
        // The view was bound to a before the copy. Changing b neither reaches a's rows nor calls
        // that view, so heard stays at the 1 from a's own append.
        b.setField(0, "x", "2");
        b.append({{"x", "3"}});
        QCOMPARE(a.at(0).str("x"), QString("1"));
        QCOMPARE(a.length(), 1);
        QCOMPARE(heard, 1);
        // Row numbers past the end are harmless: removing reports false, and reading gives a
        // record whose fields are null.
        QVERIFY(!a.removeAt(5));
        QVERIFY(a.at(7).str("x").isNull());
    }
};

QTEST_GUILESS_MAIN(AppStateTest)
#include "app_state_test.moc"
