#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <memory>

class QNetworkAccessManager;
class QTcpSocket;

namespace ozlet::test {

// What the fake server does with one request.
struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    bool closeWithoutAnswer = false; // drop the connection, send nothing
    bool hold = false;               // keep the request open until released
    QByteArray location;             // a Location header, for redirects
    bool endless = false;            // after the headers, body bytes until the client goes
    qint64 declaredLength = -1;      // the Content-Length an endless answer claims; -1: none
    qint64 stallAfter = -1;          // send only this many body bytes, then keep it open

    static FakeReply answer(const QString& text, int status = 200);
    static FakeReply failure(int status);
    static FakeReply close();
    // A redirect (301, 302, 303, 307, 308) to location.
    static FakeReply redirect(int status, const QString& location);
    // An answer that never ends: body bytes for as long as the client reads them, with no
    // Content-Length, or with the one given.
    static FakeReply endlessAnswer(qint64 declaredLength = -1);
    // Held until release*(); then does what `then` says.
    static FakeReply held(const FakeReply& then);
    static FakeReply held(); // then 200 with an empty body
    // body's Content-Length, but only its first `sent` bytes; the connection then stays open.
    static FakeReply stalled(const QByteArray& body, qint64 sent);
};

// One part of a multipart form body as the server read it: its name, its file name (null for a
// text part), its length and SHA-256, and its bytes while they stay small.
struct FakePart {
    QString name;
    QString fileName;
    qint64 size = 0;
    QByteArray sha256;
    QByteArray bytes;  // the first kKeptBytes only
    bool whole = true; // bytes holds all of the part
    static constexpr qint64 kKeptBytes = 4 * 1024 * 1024;
};

// One request as the server saw it. Pairs are decoded ("+" as a blank, percent escapes)
// and kept in their order.
struct FakeRequest {
    int index = 0; // arrival order, from 0
    QByteArray method;
    QString path;      // decoded, without the query
    QByteArray target; // the raw request target (a proxy's absolute form included)
    QByteArray rawQuery;
    QList<QPair<QString, QString>> query;
    QList<QPair<QString, QString>> form; // a form-encoded body, else empty
    QByteArray body;                     // empty for a multipart body: see parts
    QList<FakePart> parts;               // a multipart form body, read as it arrived
    bool multipartComplete = false;      // the body ended with its closing boundary
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 bodyBytesSent = 0; // of the reply, so far
    bool answered = false;    // a reply (or a close on demand) went out
    bool abandoned = false;   // the client closed before any reply
    bool closed = false;      // the connection has ended, by either side

    QByteArray header(const QByteArray& name) const; // case-insensitive; null when absent
    QString queryValue(const QString& name) const;   // first value; null when absent
    QString formValue(const QString& name) const;
    const FakePart* part(const QString& name) const; // the first of that name; null when absent
    QString partValue(const QString& name) const;    // a part's text; null when absent
    QStringList partNames() const;
};

// A small HTTP/1.1 operator server on 127.0.0.1 with a free port. Every connection carries
// one request and is closed after the reply. A request in a proxy's absolute form
// ("GET http://host/path") is taken as one for its path, so that the server can also stand for
// a host reached by name (routeHostTo).
//
// A script key that starts with "/" matches the exact path; any other key matches the last
// path segment ("clientlogin.php"). Each key has a queue of replies; when it is empty the
// standing reply for the key is used, else 200 with an empty body.
//
// No TLS: an https URL to it fails in the client's handshake (the server answers the
// unreadable request with 400). The client retries an idempotent GET itself when the
// connection closes without an answer, so give a GET a standing close (setStanding).
class FakeOperatorServer : public QObject {
    Q_OBJECT
public:
    explicit FakeOperatorServer(QObject* parent = nullptr);
    ~FakeOperatorServer() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString baseUrl() const; // "http://127.0.0.1:<port>/"
    QString url(const QString& path) const { return baseUrl() + path; }
    // The same server named as host (see routeHostTo).
    QString urlAs(const QString& host, const QString& path) const;

    void enqueue(const QString& script, const FakeReply& reply);
    void answer(const QString& script, const QString& text) {
        enqueue(script, FakeReply::answer(text));
    }
    void fail(const QString& script, int status) { enqueue(script, FakeReply::failure(status)); }
    void closeWithoutAnswer(const QString& script) { enqueue(script, FakeReply::close()); }
    void hold(const QString& script, const FakeReply& then = FakeReply()) {
        enqueue(script, FakeReply::held(then));
    }
    void setStanding(const QString& script, const FakeReply& reply);
    void clearStanding(const QString& script);

    const QList<FakeRequest>& requests() const { return m_requests; }
    // Every byte the server has read from its connections so far.
    qint64 bytesReceived() const { return m_bytesIn; }
    int requestCount() const { return int(m_requests.size()); }
    QList<FakeRequest> requestsTo(const QString& script) const;

    // Held requests still open, oldest first.
    QList<int> heldRequests() const;
    int heldCount() const { return int(heldRequests().size()); }
    // Send the reply a held request was waiting with (or `reply`); false when the request is
    // not held or its client has gone.
    bool release(int requestIndex);
    bool release(int requestIndex, const FakeReply& reply);
    bool releaseNext();
    void releaseAll();

Q_SIGNALS:
    void requestReceived(int index);
    void requestAbandoned(int index);

private:
    struct MultipartReader;
    struct Connection {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        // A multipart body is read as it arrives, never held whole.
        std::shared_ptr<MultipartReader> multipart;
        FakeRequest partial;
        qint64 bodyLeft = 0;
        int request = -1; // index once a whole request arrived
        bool rejected = false;
        FakeReply pending;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void onDisconnected(QTcpSocket* socket);
    bool parse(Connection& c);
    bool feedMultipart(Connection& c);
    void finishRequest(Connection& c, FakeRequest r);
    FakeReply nextReply(const QString& path);
    void respond(Connection& c, const FakeReply& reply);
    void reject(Connection& c);
    void respondRaw(QTcpSocket* socket, int status, const QByteArray& body,
                    const QByteArray& contentType, const QByteArray& extraHeaders = QByteArray());
    void startEndless(QTcpSocket* socket, int request, const FakeReply& reply);
    void feedEndless(QTcpSocket* socket, int request);
    static bool keyMatches(const QString& key, const QString& path);

    QTcpServer m_server;
    QHash<QTcpSocket*, Connection> m_connections;
    QList<QPair<QString, QList<FakeReply>>> m_queues;
    QList<QPair<QString, FakeReply>> m_standing;
    QList<FakeRequest> m_requests;
    qint64 m_bytesIn = 0;
};

// Makes a network manager of a test reach server when it asks for host, as a resolver that
// knew the name would: the name is no loopback host to the app, yet nothing leaves the machine.
// Every other host is reached directly. Works offline; the manager owns what it is given.
void routeHostTo(QNetworkAccessManager& network, const QString& host,
                 const FakeOperatorServer& server);

// routeHostTo, then one GET by that name, waited for: true once the server saw it. A test that
// shows a request never went there first shows that it could have.
bool routeAndProbe(QNetworkAccessManager& network, const QString& host, FakeOperatorServer& server);

// A host name for routeHostTo.
inline QString elsewhereHost() {
    return QStringLiteral("operator-two.test");
}

} // namespace ozlet::test
