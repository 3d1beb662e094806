#include <QTest>

#include "model/record_list.h"
#include "shell/app_state.h"
#include "support/child_run.h"
#include "support/fake_platform.h"

using namespace ozlet;

class AppStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
            AppState s(p);
            return;
        }
        const test::ChildEnd end = test::runInChild();
        QVERIFY2(end.crashed, qPrintable(end.output));
        QVERIFY2(end.output.contains(QStringLiteral("the platform lacks ") + service),
                 qPrintable(end.output));
    }

    void toInt32Wraps_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("fraction") << 2.9 << 2;
        QTest::newRow("negative fraction") << -2.9 << -2;
        QTest::newRow("max") << 2147483647.0 << 2147483647;
        QTest::newRow("past max") << 2147483648.0 << -2147483647 - 1;
        QTest::newRow("2^32") << 4294967296.0 << 0;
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
        RecordList byCode = l;
        l.sortOn("v", SortNumeric);
        QCOMPARE(l.at(0).str("v"), QString("9"));
        QCOMPARE(l.at(2).str("v"), QString("100"));
        byCode.sortOn("v");
        QCOMPARE(byCode.at(0).str("v"), QString("10"));
        QCOMPARE(byCode.at(3).str("v"), QString("B"));
    }

    void copiesAreIndependentAndViewsHearChanges() {
        RecordList a;
        int heard = 0;
        a.bind([&heard] { ++heard; });
        a.append({{"x", "1"}});
        RecordList b = a;
        b.setField(0, "x", "2");
        b.append({{"x", "3"}});
        QCOMPARE(a.at(0).str("x"), QString("1"));
        QCOMPARE(a.length(), 1);
        QCOMPARE(heard, 1);
        QVERIFY(!a.removeAt(5));
        QVERIFY(a.at(7).str("x").isNull());
    }
};

QTEST_GUILESS_MAIN(AppStateTest)
#include "app_state_test.moc"
