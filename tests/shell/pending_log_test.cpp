/*
 * Tests the log that records calls to operations still waiting for their owners. Calls are stored
 * in order with their arguments and can be looked up by stub name, and a handler set with onCall()
 * hears calls as they are recorded. Names must be registered first, which the two stub macros
 * below do; the last test shows that another name ends the process, so it runs the call in a child
 * process and inspects how that ended.
 */
#include <QTest>

#include "shell/pending_log.h"
#include "support/child_run.h"

using namespace ozlet;

namespace {

// Two operations that wait for their owners, as a pending.cpp registers them.
OZLET_PENDING_STUB(openshelf);
OZLET_PENDING_STUB(closeshelf);

} // namespace

class PendingLogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void callsAreReadByStub() {
        PendingLog log;
        QStringList heard;
        // Set before the first record() call. It must hear the closeshelf call and neither of the
        // openshelf calls.
        log.onCall(QStringLiteral("closeshelf"),
                   [&heard](const QStringList& args) { heard << args.join(u','); });
        log.record(QStringLiteral("openshelf"), {QStringLiteral("a")});
        log.record(QStringLiteral("closeshelf"), {QStringLiteral("b"), QStringLiteral("c")});
        log.record(QStringLiteral("openshelf"), {QStringLiteral("d")});

        QCOMPARE(log.count(QStringLiteral("openshelf")), 2);
        QCOMPARE(log.calls(QStringLiteral("openshelf")).last().args,
                 QStringList{QStringLiteral("d")});
        // The index counts through the whole log, not per stub: openshelf is at 0 and 2,
        // closeshelf at 1.
        QCOMPARE(log.indexOf(QStringLiteral("closeshelf")), 1);
        QCOMPARE(log.names({QStringLiteral("closeshelf")}),
                 QStringList{QStringLiteral("closeshelf")});
        QCOMPARE(heard, QStringList{QStringLiteral("b,c")});
        log.clear();
        QCOMPARE(log.indexOf(QStringLiteral("closeshelf")), -1);
    }

    // A name that is no registered stub (a real operation, a typo) ends the test at once.
    void anUnregisteredNameAborts_data() {
        QTest::addColumn<QString>("use");
        for (const char* use : {"count", "calls", "indexOf", "names", "onCall", "record"})
            QTest::newRow(use) << QString::fromLatin1(use);
    }
    void anUnregisteredNameAborts() {
        QFETCH(QString, use);
        // The child runs this same function again and takes this branch, while the parent skips it
        // and waits for the result below.
        if (test::inChild()) {
            PendingLog log;
            const QString name = QStringLiteral("logout");
            if (use == QLatin1String("count"))
                log.count(name);
            else if (use == QLatin1String("calls"))
                log.calls(name);
            else if (use == QLatin1String("indexOf"))
                log.indexOf(name);
            else if (use == QLatin1String("names"))
                log.names({QStringLiteral("openshelf"), name});
            else if (use == QLatin1String("onCall"))
                log.onCall(name, [](const QStringList&) {});
            else
                log.record(name);
            // Reached only if the call did not abort. The child then ends normally and the
            // parent's check for a crash fails.
            return;
        }
        const test::ChildEnd end = test::runInChild();
        QVERIFY2(end.crashed, qPrintable(end.output));
        QVERIFY2(end.output.contains(QStringLiteral("\"logout\" is not a registered stub")),
                 qPrintable(end.output));
    }
};

QTEST_GUILESS_MAIN(PendingLogTest)
#include "pending_log_test.moc"
