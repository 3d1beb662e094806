/*
 * Tests the D-Bus notifier and screen inhibitor against fake services on a private bus. One
 * dbus-daemon is started for the whole run, and each test gets fresh fakes, registered on a
 * "server" connection, while the code under test uses a separate "client" connection. Replies and
 * signals arrive through the event loop, so the tests wait with the QTRY macros before they read
 * the fakes' state directly.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/dbus_notifier.h"
#include "platform/desktop_device_layer.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {

// A notification server on the private bus: it keeps what would be on screen.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString icon, summary, body;
        QVariantMap hints;
        int expire = 0;
    };
    // Keyed by id, with an entry leaving when it is closed or dismissed, so the size is the number
    // on screen at this moment.
    QMap<uint, Shown> shown;
    int notifyCalls = 0;
    // Markup is on by default, so a body has to arrive escaped. A test that wants a plain server
    // changes this before it builds its notifier.
    QStringList caps = {QStringLiteral("body"), QStringLiteral("body-markup")};

public Q_SLOTS:
    // Callers reach this slot over the bus by its name and argument types, so neither these nor
    // their order can change freely, even for the unused arguments.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int expire) {
        Q_UNUSED(app);
        Q_UNUSED(actions);
        ++notifyCalls;
        // An id is reused only while its notification is still shown; a closed one gets a new id.
        // Counting starts at 1, which leaves 0 to mean "replaces nothing".
        const uint id = (replaces != 0 && shown.contains(replaces)) ? replaces : ++m_last;
        shown.insert(id, {icon, summary, body, hints, expire});
        return id;
    }
    void CloseNotification(uint id) {
        // Reason 3 stands for a close asked for by CloseNotification, and 2 in dismiss for one by
        // the user. An id that is not shown sends no signal.
        if (shown.remove(id) > 0)
            Q_EMIT NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() { return caps; }

public:
    // The user dismissed it.
    void dismiss(uint id) {
        shown.remove(id);
        Q_EMIT NotificationClosed(id, 2);
    }
    QStringList summaries() const {
        QStringList out;
        for (const Shown& s : shown)
            out.append(s.summary);
        // Sorted by text, so that expected lists do not depend on the order of the ids.
        out.sort();
        return out;
    }

Q_SIGNALS:
    void NotificationClosed(uint id, uint reason);

private:
    uint m_last = 0;
};

// Tells open inhibits from finished ones: held has the cookies still out, while released records
// each UnInhibit call, even one with a cookie that was not held. A double release therefore shows
// in its size.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QList<uint> held;
    QList<uint> released;
    int wakes = 0;

public Q_SLOTS:
    uint Inhibit(const QString& app, const QString& reason) {
        Q_UNUSED(app);
        Q_UNUSED(reason);
        held.append(++m_last);
        return m_last;
    }
    void UnInhibit(uint cookie) {
        held.removeAll(cookie);
        released.append(cookie);
    }
    void SimulateUserActivity() { ++wakes; }

private:
    uint m_last = 100;
};

Notification note(const QString& kind, const QString& title, const QString& body = "b") {
    Notification n;
    n.kind = kind;
    n.title = title;
    n.body = body;
    return n;
}

} // namespace

class DBusServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        // With --nofork the daemon stays the child process that cleanupTestCase can terminate, and
        // --print-address=1 writes the bus address to standard output, where it is read below.
        m_daemon.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
             QStringLiteral("--print-address=1"),
             QStringLiteral("--address=unix:path=") + m_dir.path() + QStringLiteral("/bus")});
        m_daemon.start();
        // A skip in initTestCase skips the whole class, so a machine without the daemon does not
        // fail.
        if (!m_daemon.waitForStarted(5000))
            QSKIP("no dbus-daemon");
        QVERIFY(m_daemon.waitForReadyRead(10000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    void init() {
        m_server = std::make_unique<FakeNotificationServer>();
        m_saver = std::make_unique<FakeScreenSaver>();
        QDBusConnection bus = server();
        QVERIFY(bus.isConnected());
        // The object goes on the bus before the service name, so a client that sees the name also
        // finds the object. Signals are exported too, or NotificationClosed would not leave this
        // process.
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_server.get(),
                                   QDBusConnection::ExportAllSlots |
                                       QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), m_saver.get(),
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }

    // Takes the names and objects off the bus before the fakes are destroyed. One test also calls
    // this itself to take the services away.
    void cleanup() {
        QDBusConnection bus = server();
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        m_server.reset();
        m_saver.reset();
    }

    // The second post is made while the first has no id yet, so it cannot name what it replaces. A
    // single "Bob" at the end shows that the two were still joined; "Cid" then covers the case
    // with a known id.
    void newerPostOfAKindReplacesTheShownOne() {
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        n.post(note("info", "Ann"));
        n.post(note("info", "Bob")); // before the first one's id has come back
        QTRY_VERIFY(!n.busy());
        QCOMPARE(m_server->summaries(), QStringList{"Bob"});
        QCOMPARE(m_server->shown.size(), 1);
        n.post(note("info", "Cid"));
        QTRY_VERIFY(!n.busy());
        QCOMPARE(m_server->summaries(), QStringList{"Cid"});
        QCOMPARE(n.idOf("info"), m_server->shown.firstKey());
    }

    void oneNotificationPerKind() {
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        for (const char* kind : {"message", "info", "alert", "error", "flag", "document"})
            n.post(note(kind, kind));
        QTRY_VERIFY(!n.busy());
        QCOMPARE(m_server->shown.size(), 6);
        for (const char* kind : {"info", "alert", "error", "document"})
            n.cancel(kind);
        QTRY_COMPARE(m_server->summaries(), (QStringList{"flag", "message"}));
        n.cancelAll();
        QTRY_VERIFY(m_server->shown.isEmpty());
        n.cancel("info"); // not shown: ignored
    }

    // There is no id to close when the cancel comes, so it has to take effect once the reply
    // brings one. The close is a further call, hence the separate wait for an empty screen.
    void cancelWhileThePostIsOnItsWay() {
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        n.post(note("alert", "Incoming call"));
        n.cancel("alert");
        QTRY_VERIFY(!n.busy());
        QTRY_VERIFY(m_server->shown.isEmpty());
        QCOMPARE(n.idOf("alert"), 0u);
    }

    void theOngoingNotification() {
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        Notification ongoing = note("message", "Ozlet by Quomar\u00ae");
        ongoing.ongoing = true;
        ongoing.autoCancel = false;
        ongoing.sound = false;
        ongoing.icon = "message";
        n.post(ongoing);
        QTRY_VERIFY(!n.busy());
        QCOMPARE(m_server->shown.size(), 1);
        const FakeNotificationServer::Shown shown = m_server->shown.first();
        // An expire time of 0 asks the server never to let the notification run out.
        QCOMPARE(shown.expire, 0);
        QVERIFY(shown.hints.value("resident").toBool());
        QVERIFY(shown.hints.value("suppress-sound").toBool());
        QCOMPARE(shown.icon, DBusNotifier::iconName("message"));
    }

    void outsideTextIsNotMarkup() {
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        n.post(note("info", "Ann", "<a href=\"http://x.test\">tap</a> & <b>win</b>"));
        QTRY_VERIFY(!n.busy());
        QCOMPARE(m_server->shown.first().body,
                 QStringLiteral("&lt;a href=&quot;http://x.test&quot;&gt;tap&lt;/a&gt; &amp; "
                                "&lt;b&gt;win&lt;/b&gt;"));
    }

    // The notifier must have learnt the capabilities before the post, hence the wait for them.
    // Without body-markup, escaping would put a visible "&lt;" on screen.
    void plainServerGetsTheTextAsItIs() {
        m_server->caps = {QStringLiteral("body")};
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        QTRY_VERIFY(n.capabilitiesKnown());
        n.post(note("info", "Ann", "1 < 2 & 3"));
        QTRY_VERIFY(!n.busy());
        QCOMPARE(m_server->shown.first().body, QStringLiteral("1 < 2 & 3"));
    }

    void dismissedByTheUser() {
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        n.post(note("flag", "Contact request"));
        QTRY_VERIFY(!n.busy());
        const uint id = n.idOf("flag");
        QVERIFY(id != 0);
        m_server->dismiss(id);
        // The notifier learns of the dismissal by signal, and its id for the kind then falls back
        // to 0. The next post of that kind starts a new notification.
        QTRY_COMPARE(n.idOf("flag"), 0u);
        n.post(note("flag", "Another request"));
        QTRY_VERIFY(!n.busy());
        QCOMPARE(m_server->summaries(), QStringList{"Another request"});
    }

    void noServiceDropsEverything() {
        cleanup(); // the bus stays, the services go
        DBusNotifier n(client());
        QVERIFY(n.obtain());
        n.post(note("info", "Ann"));
        n.post(note("info", "Bob"));
        n.cancel("info");
        // The pending calls end only when their errors come back, so this waits longer than the
        // five seconds a plain QTRY_VERIFY allows.
        QTRY_VERIFY_WITH_TIMEOUT(!n.busy(), 30000);
        QCOMPARE(n.idOf("info"), 0u);
        // Puts the services back, as cleanup runs once more after the test and expects them.
        init();
    }

    // A connection name that was never opened gives an unconnected QDBusConnection. Nothing may
    // stay pending on it, so busy() is checked without a wait.
    void noBusDropsEverything() {
        DBusNotifier n(QDBusConnection(QStringLiteral("no such bus")));
        QVERIFY(!n.obtain());
        n.post(note("info", "Ann"));
        n.cancel("info");
        n.cancelAll();
        QVERIFY(!n.busy());
    }

    void wakeLockInhibitsAndReleases() {
        DBusScreenInhibitor inhibitor(client());
        inhibitor.wake();
        inhibitor.inhibit();
        QTRY_VERIFY(inhibitor.holding());
        QCOMPARE(m_saver->held.size(), 1);
        QTRY_COMPARE(m_saver->wakes, 1);
        inhibitor.inhibit(); // already held: no second inhibit
        inhibitor.release();
        QTRY_VERIFY(m_saver->held.isEmpty());
        QCOMPARE(m_saver->released.size(), 1);
        QVERIFY(!inhibitor.holding());
    }

    // A call keeps the screen awake over the bus and lets it go at its end.
    void keepAwakeOverTheBus() {
        // The layer gets references to the platform's parts and a pointer to the inhibitor, so
        // both are declared first and outlive it.
        FakePlatform fp;
        DBusScreenInhibitor inhibitor(client());
        DesktopDeviceLayer layer(fp.clock, fp.settings, &inhibitor);
        layer.keepScreenAwake(true);
        QTRY_COMPARE(m_saver->held.size(), 1);
        layer.keepScreenAwake(false);
        QTRY_VERIFY(m_saver->held.isEmpty());
        QCOMPARE(m_saver->released.size(), 1);
    }

    void releaseBeforeTheCookieArrives() {
        DBusScreenInhibitor inhibitor(client());
        inhibitor.inhibit();
        inhibitor.release();
        // Waits on the released list because held is also empty before the inhibit arrives, so a
        // wait on held could pass at once.
        QTRY_COMPARE(m_saver->released.size(), 1);
        QVERIFY(m_saver->held.isEmpty());
        QVERIFY(!inhibitor.holding());
    }

private:
    // The first call under a name connects and later ones return the same connection. The two
    // names keep both ends apart, so that calls pass through the daemon.
    QDBusConnection server() {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("server"));
    }
    QDBusConnection client() {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("client"));
    }

    // Declared before the daemon and so destroyed after it: the directory with the bus socket
    // outlasts the process that uses it.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<FakeScreenSaver> m_saver;
};

QTEST_GUILESS_MAIN(DBusServicesTest)
#include "dbus_services_test.moc"
