#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QtEndian>
#include <unistd.h>

namespace ozlet {

namespace {

constexpr int kLengthBytes = 4;

bool isPrivateFolder(const QString& path) {
    const QFileInfo folder(path);
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    return folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::getuid() &&
           (folder.permissions() & others) == 0;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, Timers& timers, QObject* parent)
    : QObject(parent), m_name(serverNameFor(key)), m_timers(timers) {
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

SingleInstance::~SingleInstance() {
    // The timers outlive us; none may fire into a gone object.
    for (const Connection& c : std::as_const(m_connections))
        m_timers.stop(c.timer);
    m_server.close();
}

QString SingleInstance::serverNameFor(const QString& key) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // Short, so the socket path stays within the system's limit whatever the storage folder.
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return folder + QLatin1String("/ozlet-") + QString::fromLatin1(digest);
}

QByteArray SingleInstance::encode(const QStringList& arguments) {
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << arguments;
    }
    QByteArray frame(kLengthBytes, '\0');
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

bool SingleInstance::decode(const QByteArray& bytes, QStringList* arguments) {
    if (bytes.size() < kLengthBytes || bytes.size() > kMaxMessage)
        return false;
    const quint32 length = qFromBigEndian<quint32>(bytes.constData());
    if (length != quint32(bytes.size() - kLengthBytes))
        return false;
    // The list's count comes first and the reader makes room for that many entries at once;
    // every entry takes at least its own 4-byte length, so a larger count is not one of ours.
    const QByteArray body = bytes.mid(kLengthBytes);
    if (body.size() < kLengthBytes ||
        qFromBigEndian<quint32>(body.constData()) > quint32(body.size() - kLengthBytes) / 4)
        return false;
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_4);
    QStringList list;
    in >> list;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    *arguments = list;
    return true;
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encode(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen() {
    if (m_server.isListening())
        return true;
    // Only our user may hand us arguments. In a folder only we can enter (the runtime folder of
    // a desktop session) the socket is out of others' reach already; elsewhere it gets
    // permissions of its own, which Qt sets through a temporary folder at more than a
    // millisecond of the start.
    m_server.setSocketOptions(isPrivateFolder(QFileInfo(m_name).absolutePath())
                                  ? QLocalServer::NoOptions
                                  : QLocalServer::UserAccessOption);
    if (m_server.listen(m_name))
        return true;
    // A socket file left by an instance that died; nobody answered on it, so take it over.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void SingleInstance::setLaunchArguments(const QStringList& arguments) {
    m_queued.append(arguments);
    if (m_handler)
        QTimer::singleShot(0, this, &SingleInstance::deliverQueued);
}

void SingleInstance::setHandler(Handler handler) {
    m_handler = std::move(handler);
    if (m_handler && !m_queued.isEmpty())
        QTimer::singleShot(0, this, &SingleInstance::deliverQueued);
}

void SingleInstance::deliverQueued() {
    while (m_handler && !m_queued.isEmpty())
        m_handler(m_queued.takeFirst());
}

void SingleInstance::onConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (m_connections.size() >= kMaxConnections) {
            socket->abort(); // a flood of starts is not served
            socket->deleteLater();
            continue;
        }
        Connection c;
        c.timer = m_timers.startOneShot(kMessageTimeoutMs, [this, socket] {
            auto it = m_connections.find(socket);
            if (it == m_connections.end())
                return;
            it->timer = 0;
            drop(socket, true);
        });
        m_connections.insert(socket, c);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket, false); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket* socket) {
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->buffer += socket->readAll();
    const QByteArray buffer = it->buffer;
    if (buffer.size() > kMaxMessage) {
        drop(socket, true); // not one of ours
        return;
    }
    if (buffer.size() < kLengthBytes ||
        qFromBigEndian<quint32>(buffer.constData()) != quint32(buffer.size() - kLengthBytes))
        return; // more to come
    drop(socket, false);
    QStringList arguments;
    if (decode(buffer, &arguments))
        received(arguments);
}

void SingleInstance::drop(QLocalSocket* socket, bool abort) {
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    m_timers.stop(it->timer);
    m_connections.erase(it);
    socket->disconnect(this);
    if (abort)
        socket->abort();
    else
        socket->disconnectFromServer();
    socket->deleteLater();
}

void SingleInstance::received(const QStringList& arguments) {
    if (m_window) {
        if (m_window->isMinimized())
            m_window->showNormal();
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        Q_EMIT windowRaised();
    }
    m_queued.append(arguments);
    deliverQueued();
}

} // namespace ozlet
