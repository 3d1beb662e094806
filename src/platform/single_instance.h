#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "platform/invocations.h"
#include "platform/platform.h"

class QLocalSocket;
class QWidget;

namespace ozlet {

// One running app per user and storage folder on a desktop. A second start hands its arguments
// to the running one over a local socket and ends; the running one treats them as an
// invocation and brings its window up. The running one serves at most kMaxConnections starts
// at once (a start beyond them is refused) and closes a connection that has not sent one whole
// message within kMessageTimeoutMs.
class SingleInstance : public QObject, public Invocations {
    Q_OBJECT
public:
    // key tells installs apart (the storage folder); the socket lives in the user's runtime
    // folder and only the same user may connect to it. timers time out slow connections.
    SingleInstance(const QString& key, Timers& timers, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket path for a key.
    static QString serverNameFor(const QString& key);

    // Hands the arguments to a running instance; true when one took them. Waits at most
    // timeoutMs for it (called before the app's own event loop runs).
    bool handOver(const QStringList& arguments, int timeoutMs = 1000);
    // Starts taking invocations from later starts; false when the socket cannot be made.
    bool listen();
    bool isListening() const { return m_server.isListening(); }
    QString serverName() const { return m_name; }

    // The launch's own arguments, delivered once the handler is installed.
    void setLaunchArguments(const QStringList& arguments);
    // The window to bring up when another start hands over.
    void setWindow(QWidget* window) { m_window = window; }

    void setHandler(Handler handler) override;

    // The wire form of one hand-over: a length-prefixed QDataStream of the list; at most
    // kMaxMessage bytes.
    static QByteArray encode(const QStringList& arguments);
    // Nothing for a message that is cut short, too long or not one list.
    static bool decode(const QByteArray& bytes, QStringList* arguments);
    static constexpr int kMaxMessage = 64 * 1024;
    static constexpr int kMaxConnections = 8;
    static constexpr int kMessageTimeoutMs = 2000;

    // Connections taken and not yet closed.
    int openConnections() const { return int(m_connections.size()); }

Q_SIGNALS:
    // The window was brought up for another start.
    void windowRaised();

private:
    struct Connection {
        QByteArray buffer;
        quint32 timer = 0;
    };

    void onConnection();
    void onReadyRead(QLocalSocket* socket);
    // Stops serving the socket; it goes once control is back in the event loop.
    void drop(QLocalSocket* socket, bool abort);
    void received(const QStringList& arguments);
    void deliverQueued();

    QString m_name;
    Timers& m_timers;
    QLocalServer m_server;
    QHash<QLocalSocket*, Connection> m_connections;
    Handler m_handler;
    QList<QStringList> m_queued;
    QPointer<QWidget> m_window;
};

} // namespace ozlet
