/*
 * Serves HTTP on a free loopback port with the replies a test has scripted, and records the
 * requests it can parse. Bytes from a socket go through parse(), and piece by piece through
 * MultipartReader for form uploads, to finishRequest(), which stores the request. nextReply() then
 * picks the answer, and respond() writes it at once or when the test releases a held one. A
 * request's index in m_requests ties it to its connection, so entries must keep their places.
 * Sockets work by signals, so the test has to run the event loop. The helpers at the end send
 * named hosts here by way of a proxy.
 */
#include "fake_server.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

namespace ozlet::test {

namespace {

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qsizetype kMaxBodyBytes = 16 * 1024 * 1024;
// Higher than the plain limit because multipart bodies are hashed as they stream in and only the
// start of each part is kept.
constexpr qint64 kMaxMultipartBytes = 256 * 1024 * 1024;
constexpr qint64 kEndlessChunk = 64 * 1024;
constexpr qint64 kEndlessQueued = 256 * 1024; // written ahead of what the client took

QString formDecode(QByteArray bytes) {
    // Plus signs go first, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}

QList<QPair<QString, QString>> decodePairs(const QByteArray& encoded) {
    QList<QPair<QString, QString>> pairs;
    // Splitting an empty array still gives one empty item, which would turn into a pair without a
    // name.
    if (encoded.isEmpty())
        return pairs;
    for (const QByteArray& item : encoded.split('&')) {
        // Only the first equals sign separates: "c=x=y" gives c with the value "x=y", while a bare
        // "b" gets a null value.
        const qsizetype eq = item.indexOf('=');
        if (eq < 0)
            pairs.append({formDecode(item), QString()});
        else
            pairs.append({formDecode(item.left(eq)), formDecode(item.mid(eq + 1))});
    }
    return pairs;
}

// The first of several equal names wins. A null result means the name is absent; a name without a
// value gives an empty string that is not null.
QString firstValue(const QList<QPair<QString, QString>>& pairs, const QString& name) {
    for (const auto& pair : pairs) {
        if (pair.first == name)
            return pair.second.isNull() ? QLatin1String("") : pair.second;
    }
    return QString();
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

FakeReply FakeReply::answer(const QString& text, int status) {
    FakeReply reply;
    reply.status = status;
    // Encoded before it is measured, so Content-Length counts bytes: a single "é" counts as 2.
    reply.body = text.toUtf8();
    return reply;
}

FakeReply FakeReply::failure(int status) {
    FakeReply reply;
    reply.status = status;
    return reply;
}

FakeReply FakeReply::close() {
    FakeReply reply;
    reply.closeWithoutAnswer = true;
    return reply;
}

FakeReply FakeReply::redirect(int status, const QString& location) {
    FakeReply reply;
    reply.status = status;
    reply.location = location.toUtf8();
    return reply;
}

// A negative length sends no Content-Length and goes on until the client leaves; otherwise the
// body ends after exactly that many bytes.
FakeReply FakeReply::endlessAnswer(qint64 declaredLength) {
    FakeReply reply;
    reply.endless = true;
    reply.declaredLength = declaredLength;
    return reply;
}

FakeReply FakeReply::held() {
    return held(FakeReply());
}

// The given reply is what release() sends later, unless the test passes another one there.
FakeReply FakeReply::held(const FakeReply& then) {
    FakeReply reply = then;
    reply.hold = true;
    return reply;
}

// Null when absent, which parse() relies on to tell a missing Content-Length from an unreadable
// one.
QByteArray FakeRequest::header(const QByteArray& name) const {
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

QString FakeRequest::queryValue(const QString& name) const {
    return firstValue(query, name);
}

QString FakeRequest::formValue(const QString& name) const {
    return firstValue(form, name);
}

// The pointer leads into this request's own list, so it must not outlive the request or a change
// to its parts.
const FakePart* FakeRequest::part(const QString& name) const {
    for (const FakePart& p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// Holds only the bytes that were kept, so a part whose `whole` is false comes back cut short.
QString FakeRequest::partValue(const QString& name) const {
    const FakePart* p = part(name);
    return p ? QString::fromUtf8(p->bytes) : QString();
}

QStringList FakeRequest::partNames() const {
    QStringList names;
    for (const FakePart& p : parts)
        names.append(p.name);
    return names;
}

// Reads a multipart/form-data body piece by piece, keeping a little more than a boundary.
struct FakeOperatorServer::MultipartReader {
    // Runs from Preamble to AfterBoundary, then through Headers and Body back to AfterBoundary for
    // each part, until a closing "--" leads to Done. A state that lacks the bytes to decide
    // returns, and the next feed() resumes there.
    enum class State { Preamble, AfterBoundary, Headers, Body, Done };

    // The first boundary may open the body, so it is sought without a line break. Later ones
    // include the break before them, which belongs to the delimiter and must not count as part
    // content.
    explicit MultipartReader(const QByteArray& boundary)
        : first("--" + boundary), delimiter("\r\n--" + boundary) {}

    void feed(const QByteArray& data, QList<FakePart>& parts) {
        pending += data;
        for (;;) {
            switch (state) {
            case State::Preamble: {
                const qsizetype at = pending.indexOf(first);
                if (at < 0) {
                    // A boundary may be split between two reads, so its possible beginning has to
                    // stay.
                    keepTail(first.size());
                    return;
                }
                pending.remove(0, at + first.size());
                state = State::AfterBoundary;
                break;
            }
            case State::AfterBoundary:
                // Two bytes are needed to tell the closing "--" from the line break before another
                // part.
                if (pending.size() < 2)
                    return;
                if (pending.startsWith("--")) {
                    state = State::Done;
                    pending.clear();
                    return;
                }
                pending.remove(0, pending.startsWith("\r\n") ? 2 : 0);
                state = State::Headers;
                break;
            case State::Headers: {
                const qsizetype end = pending.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                // The part joins the list before its body arrives, and Body writes to
                // parts.last(), so the caller must pass the same list on every feed.
                parts.append(headersOf(pending.left(end)));
                hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
                pending.remove(0, end + 4);
                state = State::Body;
                break;
            }
            case State::Body: {
                const qsizetype at = pending.indexOf(delimiter);
                if (at < 0) {
                    // The last bytes may be the start of a delimiter, so they are held back. With
                    // a 7-byte delimiter and 20 pending bytes, 13 are taken and 7 wait for the
                    // next read.
                    const qsizetype safe = pending.size() - delimiter.size();
                    if (safe > 0) {
                        take(pending.left(safe), parts.last());
                        pending.remove(0, safe);
                    }
                    return;
                }
                take(pending.left(at), parts.last());
                parts.last().sha256 = hash->result().toHex();
                pending.remove(0, at + delimiter.size());
                state = State::AfterBoundary;
                break;
            }
            case State::Done:
                pending.clear();
                return;
            }
        }
    }

    static FakePart headersOf(const QByteArray& block) {
        FakePart part;
        for (const QByteArray& line : block.split('\n')) {
            const QByteArray l = line.trimmed();
            if (!l.toLower().startsWith("content-disposition:"))
                continue;
            part.name = QString::fromUtf8(paramOf(l, "name"));
            const QByteArray file = paramOf(l, "filename");
            if (!file.isNull())
                part.fileName = QString::fromUtf8(file);
        }
        return part;
    }

    // A quoted parameter of a header line; null when absent.
    static QByteArray paramOf(const QByteArray& line, const QByteArray& name) {
        // The leading "; " keeps "name" from matching inside "filename". It also means that the
        // parameter must follow a semicolon and exactly one space, with its value in quotes.
        const QByteArray key = "; " + name + "=\"";
        const qsizetype at = line.indexOf(key);
        if (at < 0)
            return QByteArray();
        const qsizetype from = at + key.size();
        const qsizetype end = line.indexOf('"', from);
        if (end < 0)
            return QByteArray();
        const QByteArray value = line.mid(from, end - from);
        // An empty value is made non-null, so that filename="" still differs from no filename at
        // all.
        return value.isNull() ? QByteArray("") : value;
    }

    // Size and hash cover all the bytes, while only the first kKeptBytes are stored. With room for
    // 10 and 25 arriving, 10 are kept, size grows by 25 and whole turns false; a part that just
    // fills the room stays whole.
    void take(const QByteArray& bytes, FakePart& part) {
        part.size += bytes.size();
        hash->addData(bytes);
        const qint64 room = FakePart::kKeptBytes - part.bytes.size();
        if (room >= bytes.size()) {
            part.bytes += bytes;
        } else {
            part.bytes += bytes.left(qMax<qint64>(0, room));
            part.whole = false;
        }
    }

    void keepTail(qsizetype n) {
        if (pending.size() > n)
            pending.remove(0, pending.size() - n);
    }

    QByteArray first;
    QByteArray delimiter;
    QByteArray pending;
    State state = State::Preamble;
    // Belongs to the part being read and is made anew for each one; null until the first part's
    // headers are complete.
    std::unique_ptr<QCryptographicHash> hash;
};

FakeOperatorServer::FakeOperatorServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &FakeOperatorServer::onNewConnection);
    // Port 0 lets the system choose a free one, so several servers can run side by side.
    m_server.listen(QHostAddress::LocalHost, 0);
}

FakeOperatorServer::~FakeOperatorServer() {
    m_server.close();
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (it->socket) {
            // Must come before abort(), which emits disconnected: onDisconnected() would erase the
            // entry from the map this loop is walking.
            it->socket->disconnect(this);
            it->socket->abort();
        }
    }
}

QString FakeOperatorServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

// The path is given without a leading slash, since the pattern already ends in one.
QString FakeOperatorServer::urlAs(const QString& host, const QString& path) const {
    return QStringLiteral("http://%1:%2/").arg(host).arg(port()) + path;
}

// Replies under one key are used up in the order they were added, one for each request.
void FakeOperatorServer::enqueue(const QString& script, const FakeReply& reply) {
    for (auto& queue : m_queues) {
        if (queue.first == script) {
            queue.second.append(reply);
            return;
        }
    }
    m_queues.append({script, {reply}});
}

void FakeOperatorServer::setStanding(const QString& script, const FakeReply& reply) {
    clearStanding(script);
    m_standing.append({script, reply});
}

void FakeOperatorServer::clearStanding(const QString& script) {
    m_standing.removeIf([&script](const auto& s) { return s.first == script; });
}

QList<FakeRequest> FakeOperatorServer::requestsTo(const QString& script) const {
    QList<FakeRequest> out;
    for (const auto& r : m_requests) {
        if (keyMatches(script, r.path))
            out.append(r);
    }
    return out;
}

QList<int> FakeOperatorServer::heldRequests() const {
    QList<int> held;
    for (const auto& c : m_connections) {
        if (c.socket && c.request >= 0 && c.pending.hold && !m_requests[c.request].answered)
            held.append(c.request);
    }
    // The map is keyed by socket, which says nothing about arrival; sorted indexes let
    // releaseNext() take the oldest.
    std::sort(held.begin(), held.end());
    return held;
}

// False when the request is not held, was already answered, or its client has gone, since
// onDisconnected() drops the connection.
bool FakeOperatorServer::release(int requestIndex) {
    for (auto& c : m_connections) {
        if (c.request == requestIndex && c.pending.hold && c.socket) {
            FakeReply reply = c.pending;
            reply.hold = false;
            respond(c, reply);
            return true;
        }
    }
    return false;
}

bool FakeOperatorServer::release(int requestIndex, const FakeReply& reply) {
    for (auto& c : m_connections) {
        if (c.request == requestIndex && c.pending.hold && c.socket) {
            FakeReply now = reply;
            now.hold = false;
            respond(c, now);
            return true;
        }
    }
    return false;
}

bool FakeOperatorServer::releaseNext() {
    const QList<int> held = heldRequests();
    return !held.isEmpty() && release(held.first());
}

void FakeOperatorServer::releaseAll() {
    for (int index : heldRequests())
        release(index);
}

// A key with a leading slash must equal the whole path; any other is compared with the last
// segment. "login.php" matches "/a/login.php" and "/b/login.php", but "/a/login.php" matches only
// the former.
bool FakeOperatorServer::keyMatches(const QString& key, const QString& path) {
    if (key.startsWith(QLatin1Char('/')))
        return key == path;
    return path.section(QLatin1Char('/'), -1) == key;
}

FakeReply FakeOperatorServer::nextReply(const QString& path) {
    // Exact paths before last-segment keys.
    for (bool exact : {true, false}) {
        for (auto& queue : m_queues) {
            // A used-up queue is passed over, so the request falls through to a less exact key and
            // then to the standing replies.
            if (queue.first.startsWith(QLatin1Char('/')) == exact &&
                keyMatches(queue.first, path) && !queue.second.isEmpty())
                return queue.second.takeFirst();
        }
    }
    // Reached only when no queued reply fits, so even a queue keyed by last segment goes before a
    // standing reply for the exact path.
    for (bool exact : {true, false}) {
        for (const auto& standing : m_standing) {
            if (standing.first.startsWith(QLatin1Char('/')) == exact &&
                keyMatches(standing.first, path))
                return standing.second;
        }
    }
    return FakeReply();
}

// With a body of 1000 bytes and `sent` 300, the headers promise 1000, 300 go out, and the
// connection stays open. Zero sends the headers alone.
FakeReply FakeReply::stalled(const QByteArray& body, qint64 sent) {
    FakeReply reply;
    reply.body = body;
    reply.contentType = QByteArrayLiteral("video/x-flv");
    reply.stallAfter = sent;
    return reply;
}

void FakeOperatorServer::onNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        Connection c;
        c.socket = socket;
        m_connections.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this,
                [this, socket] { onDisconnected(socket); });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are read here.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void FakeOperatorServer::onReadyRead(QTcpSocket* socket) {
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection& c = *it;
    if (c.request >= 0 || c.rejected) {
        socket->readAll(); // one request per connection
        return;
    }
    if (c.multipart) {
        c.buffer = socket->readAll();
        m_bytesIn += c.buffer.size();
        if (!feedMultipart(c))
            return;
    } else {
        const QByteArray data = socket->readAll();
        m_bytesIn += data.size();
        c.buffer += data;
        if (!parse(c))
            return;
    }
    const int index = c.request;
    const FakeReply reply = nextReply(m_requests[index].path);
    // Stored before the signal, so that a receiver can already release this request from within
    // its slot.
    c.pending = reply;
    Q_EMIT requestReceived(index);
    // The signal's receivers may have released or replaced things; look the connection up
    // again.
    auto again = m_connections.find(socket);
    if (again == m_connections.end() || !again->socket)
        return;
    // A receiver may have answered it during the signal; a second answer would corrupt the stream.
    // Held replies wait for release().
    if (!reply.hold && !m_requests[index].answered)
        respond(*again, reply);
}

// True once a complete request is recorded. False means either that more bytes are needed or that
// the request was rejected, which c.rejected tells apart.
bool FakeOperatorServer::parse(Connection& c) {
    // Not HTTP at all (a TLS hello, say): answer 400 at once rather than wait for a blank
    // line that never comes.
    const char first = c.buffer.isEmpty() ? 'A' : c.buffer.at(0);
    if (first < 'A' || first > 'Z') {
        reject(c);
        return false;
    }
    const qsizetype headerEnd = c.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        // Bounds what a client can pile up without ever sending the blank line.
        if (c.buffer.size() > kMaxHeaderBytes)
            reject(c);
        return false;
    }
    const QList<QByteArray> lines = c.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // Exactly three words are expected, as in "GET /a.php HTTP/1.1"; an unencoded space in the
    // target makes four and is answered with 400.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        reject(c);
        return false;
    }
    FakeRequest r;
    r.method = requestLine[0];
    r.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Starts true so that a missing Content-Length counts as an empty body, while text that is not
    // a number turns it false.
    bool ok = true;
    const QByteArray lengthText = r.header("Content-Length");
    const qsizetype length = lengthText.isNull() ? 0 : lengthText.toLongLong(&ok);
    const QByteArray type = r.header("Content-Type");
    const qsizetype boundaryAt = type.indexOf("boundary=");
    const bool multipart = type.startsWith("multipart/form-data") && boundaryAt > 0;
    // The declared length is checked before the body is collected. Transfer-Encoding is refused
    // because the body's end is found by length alone.
    if (!ok || length < 0 || length > (multipart ? kMaxMultipartBytes : kMaxBodyBytes) ||
        !r.header("Transfer-Encoding").isNull()) {
        reject(c);
        return false;
    }
    const qsizetype bodyStart = headerEnd + 4;
    if (multipart) {
        // Skips the 9 characters of "boundary="; surrounding quotes are not part of the boundary
        // and come off next.
        QByteArray boundary = type.mid(boundaryAt + 9).trimmed();
        if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
            boundary = boundary.mid(1, boundary.size() - 2);
        c.multipart = std::make_shared<MultipartReader>(boundary);
        // The request waits here while its parts come in; its body stays empty, as multipart bytes
        // go to the reader only.
        c.partial = r;
        c.bodyLeft = length;
        c.buffer = c.buffer.mid(bodyStart);
        return feedMultipart(c);
    }
    // The buffer is left as it is, so the next read parses the headers again from the start.
    if (c.buffer.size() - bodyStart < length)
        return false; // more to come
    r.body = c.buffer.mid(bodyStart, length);
    c.buffer.clear();
    finishRequest(c, r);
    return true;
}

bool FakeOperatorServer::feedMultipart(Connection& c) {
    QByteArray data = c.buffer;
    c.buffer.clear();
    // Bytes past the declared length are dropped: with 100 left and 130 arriving, 100 are fed and
    // the request is finished.
    if (data.size() > c.bodyLeft)
        data.truncate(c.bodyLeft);
    c.bodyLeft -= data.size();
    c.multipart->feed(data, c.partial.parts);
    if (c.bodyLeft > 0)
        return false; // more to come
    FakeRequest r = c.partial;
    // The declared length ends the request, not the closing boundary, so a body cut short is still
    // recorded, with this flag false. It must be read before the reader is reset.
    r.multipartComplete = c.multipart->state == MultipartReader::State::Done;
    c.multipart.reset();
    c.partial = FakeRequest();
    finishRequest(c, r);
    return true;
}

void FakeOperatorServer::finishRequest(Connection& c, FakeRequest r) {
    // A proxy's absolute form names the host before the path.
    QByteArray local = r.target;
    const qsizetype scheme = local.indexOf("://");
    if (scheme > 0 && local.left(scheme).toLower().startsWith("http")) {
        const qsizetype slash = local.indexOf('/', scheme + 3);
        local = slash < 0 ? QByteArray("/") : local.mid(slash);
    }
    const qsizetype q = local.indexOf('?');
    // Cut at the question mark before decoding, so an encoded one stays in the path: "/a%3Fb?c"
    // gives the path "/a?b" and the query "c".
    const QByteArray rawPath = q < 0 ? local : local.left(q);
    r.rawQuery = q < 0 ? QByteArray() : local.mid(q + 1);
    r.path = QUrl::fromPercentEncoding(rawPath);
    r.query = decodePairs(r.rawQuery);
    if (r.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        r.form = decodePairs(r.body);
    // Equals the position in m_requests, which the rest of the class uses to look the request up
    // again.
    r.index = int(m_requests.size());
    c.request = r.index;
    m_requests.append(r);
}

// Answers 400 without recording a request or emitting a signal; the flag makes onReadyRead()
// discard whatever follows.
void FakeOperatorServer::reject(Connection& c) {
    c.rejected = true;
    respondRaw(c.socket, 400, QByteArray(), "text/plain");
}

void FakeOperatorServer::respond(Connection& c, const FakeReply& reply) {
    // Marked before anything is sent or closed, so that onDisconnected() does not report an
    // answered request as abandoned. A deliberate close without an answer counts as answered too.
    if (c.request >= 0)
        m_requests[c.request].answered = true;
    c.pending.hold = false;
    // Closing the socket can run onDisconnected(), which erases c, so c must not be touched after
    // a disconnectFromHost().
    QTcpSocket* socket = c.socket;
    if (!socket)
        return;
    if (reply.closeWithoutAnswer) {
        socket->disconnectFromHost();
        return;
    }
    if (reply.endless) {
        startEndless(socket, c.request, reply);
        return;
    }
    if (reply.stallAfter >= 0) {
        const QByteArray part = reply.body.left(reply.stallAfter);
        if (c.request >= 0)
            m_requests[c.request].bodyBytesSent = part.size();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType +
                      "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + part);
        return;
    }
    if (c.request >= 0)
        m_requests[c.request].bodyBytesSent = reply.body.size();
    const QByteArray extra =
        reply.location.isNull() ? QByteArray() : "Location: " + reply.location + "\r\n";
    respondRaw(socket, reply.status, reply.body, reply.contentType, extra);
}

void FakeOperatorServer::respondRaw(QTcpSocket* socket, int status, const QByteArray& body,
                                    const QByteArray& contentType, const QByteArray& extraHeaders) {
    if (!socket)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                     "\r\nContent-Type: " + contentType +
                     "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
                     extraHeaders + "Connection: close\r\n\r\n" + body;
    socket->write(out);
    // Closes only after the written bytes have gone out, unlike abort().
    socket->disconnectFromHost();
}

void FakeOperatorServer::startEndless(QTcpSocket* socket, int request, const FakeReply& reply) {
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType + "\r\n";
    if (reply.declaredLength >= 0)
        head += "Content-Length: " + QByteArray::number(reply.declaredLength) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // Kept on the socket for feedEndless(), which runs again on each bytesWritten; a negative
    // value means no limit.
    socket->setProperty("ozletEndlessLimit", reply.declaredLength);
    // More as the client takes it, never far ahead, so the server's own memory stays small.
    connect(socket, &QTcpSocket::bytesWritten, this,
            [this, socket, request] { feedEndless(socket, request); });
    feedEndless(socket, request);
}

void FakeOperatorServer::feedEndless(QTcpSocket* socket, int request) {
    // While the socket is closing, bytesWritten still fires for the rest of the queue; nothing
    // more may be added then.
    if (request < 0 || socket->state() != QAbstractSocket::ConnectedState)
        return;
    static const QByteArray chunk(kEndlessChunk, 'x');
    const qint64 limit = socket->property("ozletEndlessLimit").toLongLong();
    FakeRequest& r = m_requests[request];
    // Tops the queue up to at least 256 KiB and stays below 320 KiB, as each step adds 64 KiB at
    // most.
    while (socket->bytesToWrite() < kEndlessQueued) {
        qint64 size = kEndlessChunk;
        // A declared length of 100000 goes out as 65536 and then 34464 bytes; the next size is 0,
        // which closes the connection.
        if (limit >= 0)
            size = qMin(size, limit - r.bodyBytesSent);
        if (size <= 0) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(chunk.constData(), size);
        // Counts bytes handed to the socket, which may be more than the client has read.
        r.bodyBytesSent += size;
    }
}

void FakeOperatorServer::onDisconnected(QTcpSocket* socket) {
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    const int index = it->request;
    m_connections.erase(it);
    // The socket is still emitting the signal that led here, so it cannot be deleted on the spot.
    socket->deleteLater();
    if (index >= 0)
        m_requests[index].closed = true;
    // Only a completely received request can be abandoned; a client that leaves earlier has no
    // index and leaves no trace.
    if (index >= 0 && !m_requests[index].answered) {
        m_requests[index].abandoned = true;
        Q_EMIT requestAbandoned(index);
    }
}

namespace {

// Sends the requests for named hosts to their fake servers as an HTTP proxy; the servers take
// the proxy's form of a request as one of their own.
class HostRoutes : public QNetworkProxyFactory {
public:
    // Keys are lower case, as both the insertion and the lookup fold the name.
    QHash<QString, quint16> ports;

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const auto it = ports.constFind(query.peerHostName().toLower());
        if (it == ports.constEnd())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), *it)};
    }
};

} // namespace

void routeHostTo(QNetworkAccessManager& network, const QString& host,
                 const FakeOperatorServer& server) {
    // An existing HostRoutes is extended, so several hosts can be routed in turn. Any other
    // factory is replaced, and the manager owns the new one.
    auto* routes = dynamic_cast<HostRoutes*>(network.proxyFactory());
    if (!routes) {
        routes = new HostRoutes;
        network.setProxyFactory(routes);
    }
    routes->ports.insert(host.toLower(), server.port());
}

bool routeAndProbe(QNetworkAccessManager& network, const QString& host,
                   FakeOperatorServer& server) {
    routeHostTo(network, host, server);
    // Taken before the request is sent, so that only a new arrival counts. The probe stays in the
    // server's records: on a fresh server it has index 0 and the next request index 1.
    const int before = server.requestCount();
    QNetworkReply* reply =
        network.get(QNetworkRequest(QUrl(server.urlAs(host, QStringLiteral("probe.php")))));
    // Runs the event loop while waiting, which the server needs in order to accept the probe;
    // gives up after 5 seconds.
    const bool arrived = QTest::qWaitFor([&] { return server.requestCount() > before; }, 5000);
    reply->abort();
    reply->deleteLater();
    return arrived;
}

} // namespace ozlet::test
