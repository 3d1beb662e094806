#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTest>

namespace ozlet::test {

// For behaviour that ends the process (a fatal message): the test function runs again in a
// child copy of this executable, where inChild() is true and the function does the fatal
// thing; the parent reads how the child ended.
inline bool inChild() {
    return qEnvironmentVariableIsSet("OZLET_TEST_CHILD");
}

struct ChildEnd {
    bool crashed = false; // ended by a signal (a fatal message aborts)
    int exitCode = 0;
    QString output; // standard output and error together
};

// Runs the current test function (and data row) in a child and waits for it.
inline ChildEnd runInChild() {
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag(); tag != nullptr && *tag != '\0')
        function += QLatin1Char(':') + QString::fromLatin1(tag);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OZLET_TEST_CHILD"), QStringLiteral("1"));
    // The abort is expected: no debugger stack dump, no core file.
    env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    ChildEnd end;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        end.output = QStringLiteral("the child did not end");
        return end;
    }
    end.crashed = child.exitStatus() == QProcess::CrashExit;
    end.exitCode = child.exitCode();
    end.output = QString::fromLocal8Bit(child.readAll());
    return end;
}

} // namespace ozlet::test
