/*
 * Plays a running instance and the later starts that hand it their arguments over a local socket,
 * all in one process and one thread. Later starts are either a second SingleInstance on the same
 * key, using handOver, or bare sockets that send an encoded message whole or in parts. Socket
 * traffic moves only when the event loop runs, while the time limit follows a ManualClock, so a
 * test has to drive both.
 */
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/single_instance.h"
#include "support/manual_clock.h"

using namespace ozlet;

namespace {

QStringList argumentsOf(int n) {
    return {QStringLiteral("ozlet://%1").arg(n)};
}

// The running instance with what its handler got.
struct Running {
    // The order of these members matters: the instance is built from the key and the clock and
    // must be destroyed before them. A folder of its own as key keeps each Running apart from
    // others.
    QTemporaryDir key;
    ManualClock clock;
    SingleInstance instance{key.path(), clock};
    QList<QStringList> got;

    Running() {
        instance.listen();
        // The handler captures this, so a Running has to stay at the address where it was built.
        instance.setHandler([this](const QStringList& arguments) { got.append(arguments); });
    }

    // Waits up to a second and returns the socket whether or not it connected, so callers check
    // its state. Connected is the client's view only; the server may accept, or turn the client
    // away, later.
    std::unique_ptr<QLocalSocket> connectClient() {
        auto client = std::make_unique<QLocalSocket>();
        client->connectToServer(instance.serverName());
        client->waitForConnected(1000);
        return client;
    }
};

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only its user reaches the socket: through a folder nobody else may enter (the runtime
    // folder a desktop session gives), or else by the socket's own permissions.
    void onlyItsUserReachesTheSocket() {
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        // Set before Running is built, because the socket's place is chosen from it, and put back
        // right after so that other tests see the old value.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        Running running;
        // A null result means the variable was unset, which differs from set but empty.
        if (before.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", before);
        const QFileInfo socket(running.instance.serverName());
        QCOMPARE(socket.absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());
        QVERIFY(socket.exists());
        constexpr QFileDevice::Permissions others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFileInfo folder(socket.absolutePath());
        // Either barrier is enough: no access for group and others on the folder, or none on the
        // socket.
        QVERIFY((folder.permissions() & others) == 0 || (socket.permissions() & others) == 0);
        auto client = running.connectClient();
        QCOMPARE(client->state(), QLocalSocket::ConnectedState);
    }

    void aFloodOfStartsIsServedEightAtATime() {
        Running running;
        QVERIFY(running.instance.isListening());
        std::vector<std::unique_ptr<QLocalSocket>> clients;
        for (int i = 0; i < 9; ++i) {
            clients.push_back(running.connectClient());
            QCOMPARE(clients.back()->state(), QLocalSocket::ConnectedState);
        }
        // The ninth client connects at first and is then turned away, while the eight before it
        // stay open.
        QTRY_COMPARE(clients[8]->state(), QLocalSocket::UnconnectedState);
        QCOMPARE(running.instance.openConnections(), SingleInstance::kMaxConnections);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(clients[i]->state(), QLocalSocket::ConnectedState);
            clients[i]->write(SingleInstance::encode(argumentsOf(i)));
            clients[i]->flush();
        }
        // Only the set of messages is checked, since the order in which the sockets are served is
        // not fixed.
        QTRY_COMPARE(running.got.size(), 8);
        for (int i = 0; i < 8; ++i)
            QVERIFY(running.got.contains(argumentsOf(i)));
        QTRY_COMPARE(running.instance.openConnections(), 0);

        // Served starts make room for the next ones.
        SingleInstance later(running.key.path(), running.clock);
        QVERIFY(later.handOver(argumentsOf(9)));
        QTRY_COMPARE(running.got.size(), 9);
        QCOMPARE(running.got.last(), argumentsOf(9));
    }

    // Another start brings the running window up: out of the task bar, on top and active.
    void anotherStartBringsTheWindowUp_data() {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("behind another window") << false;
        QTest::newRow("minimised") << true;
    }
    void anotherStartBringsTheWindowUp() {
        QFETCH(bool, minimised);
        Running running;
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget other;
        other.show();
        // Takes the focus away first, so the window becoming active later must come from the
        // second start.
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        if (minimised) {
            window.showMinimized();
            QTRY_VERIFY(window.isMinimized());
        }
        running.instance.setWindow(&window);
        QSignalSpy raised(&running.instance, &SingleInstance::windowRaised);

        SingleInstance later(running.key.path(), running.clock);
        QVERIFY(later.handOver(argumentsOf(3)));
        QTRY_COMPARE(raised.size(), 1);
        QTRY_VERIFY(window.isActiveWindow());
        QVERIFY(!window.isMinimized());
        QVERIFY(!other.isActiveWindow());
        QCOMPARE(running.got, QList<QStringList>{argumentsOf(3)});
    }

    void aSlowStartIsDroppedAfterTwoSeconds_data() {
        QTest::addColumn<bool>("half"); // sent first: half the message, or nothing
        QTest::addColumn<bool>("restInTime");
        QTest::newRow("nothing") << false << false;
        QTest::newRow("half a message") << true << false;
        QTest::newRow("the rest in time") << true << true;
    }

    void aSlowStartIsDroppedAfterTwoSeconds() {
        QFETCH(bool, half);
        QFETCH(bool, restInTime);
        Running running;
        const QByteArray message = SingleInstance::encode(argumentsOf(7));
        // With nothing to send first this is 0: left(0) is empty and mid(0) is the whole message.
        const qsizetype sentFirst = half ? message.size() / 2 : 0;
        auto client = running.connectClient();
        // The server must have accepted before the clock moves, because the two seconds are
        // measured from there.
        QTRY_COMPARE(running.instance.openConnections(), 1);
        client->write(message.left(sentFirst));
        client->flush();
        running.clock.advance(1999);
        // Lets the server read the half message at 1999 ms. The drop still comes 1 ms later, so a
        // partial message does not renew the limit.
        QCoreApplication::processEvents();
        QCOMPARE(client->state(), QLocalSocket::ConnectedState);
        if (restInTime) {
            client->write(message.mid(sentFirst));
            client->flush();
            QTRY_COMPARE(running.got, QList<QStringList>{argumentsOf(7)});
            running.clock.advance(1);
            QTRY_COMPARE(running.instance.openConnections(), 0);
            return;
        }
        running.clock.advance(1);
        // The server drops the connection inside advance, so this needs no wait; the client learns
        // of it through the event loop.
        QCOMPARE(running.instance.openConnections(), 0);
        QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
        // What comes after the drop is not taken.
        client->write(message.mid(sentFirst));
        QCoreApplication::processEvents();
        QVERIFY(running.got.isEmpty());
        // A dropped connection must not leave its timer behind on the clock.
        QCOMPARE(running.clock.activeCount(), 0);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
