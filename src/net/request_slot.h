#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace ozlet {

enum class Method { Get, Post };

// Why a request failed in transport. An HTTP status of 400 or more, a refused connection, an
// unknown host, a time-out and a remote close are all Stream failures; TLS failures are Security.
enum class TransportError { Stream, Security };

// Ordered request variables; set() replaces a value in place or appends a new name.
class RequestVars {
public:
    void set(const QString& name, const QString& value);
    QString value(const QString& name) const; // null when absent
    bool has(const QString& name) const;
    void remove(const QString& name);
    void clear() { m_items.clear(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QList<QPair<QString, QString>>& items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};

// Full percent-encoding of every name and value, in order: "a=1&b=x%2By".
QByteArray formEncode(const RequestVars& vars);

// The variable names that count as credentials for the upgrade rule ("p", "epwd", ...).
bool isCredentialName(const QString& name);
bool carriesCredential(const RequestVars& vars);

// 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(const QString& host);

// The URL a request really goes to: the base with GET variables in the query, and an http
// base upgraded to https when the variables (or the base's own query) carry a credential,
// loopback hosts excepted. httpsPort is the port to use after an upgrade (-1: https's
// default, 443).
QString effectiveUrl(const QString& base, Method method, const RequestVars& vars,
                     int httpsPort = -1);

// A request that moves no bytes for this long fails as a Stream failure.
constexpr int kTransferTimeoutMs = 30000;

// The most bytes an answer may have; past it the request fails as a Stream failure while the
// answer is still arriving. Answers that are whole lists (contacts, presence, notifications,
// call history, groups, search) take the larger limit.
constexpr qint64 kAnswerLimit = 4 * 1024 * 1024;
constexpr qint64 kListAnswerLimit = 32 * 1024 * 1024;

// Whether a request may follow a redirect from one URL to another: never when the request
// carries a credential; otherwise only on the same host, to a scheme at least as safe (http to
// http or https, https to https), and never to plain http with a credential in its query
// unless that host is loopback.
bool redirectAllowed(const QUrl& from, const QUrl& to, bool carriesCredential);

using AnswerHandler = std::function<void(const QString& answer)>;
using ErrorHandler = std::function<void(TransportError error)>;

namespace detail {
class ReplyReader;
}

// One reusable request of one kind, made once with its two handlers (either may be empty).
// A new send replaces the reply still outstanding: that one reaches neither handler.
// Only http and https URLs are fetched; any other scheme fails as a Stream failure, and so
// does a redirect the rule above refuses and an answer past answerLimit. Handlers always run
// later from the event loop, never inside send(), and at most once per send. Without a
// network manager nothing is sent and no handler runs.
class RequestSlot {
public:
    RequestSlot(QNetworkAccessManager* network, AnswerHandler onAnswer, ErrorHandler onError);
    ~RequestSlot();
    RequestSlot(const RequestSlot&) = delete;
    RequestSlot& operator=(const RequestSlot&) = delete;

    QString url;
    Method method = Method::Post;
    RequestVars vars;
    int httpsPort = -1; // where the credential upgrade goes; -1 = 443
    int transferTimeoutMs = kTransferTimeoutMs;
    qint64 answerLimit = kAnswerLimit;

    // Sends url/method/vars; a reply still outstanding is dropped without reaching a handler.
    void send();
    // Drops the outstanding reply, if any, without calling a handler.
    void abort();
    bool busy() const;
    // The bytes of the outstanding answer the slot has taken in so far (the reply itself
    // buffers at most 256 KiB more before the slot takes them).
    qint64 heldBytes() const;

private:
    void done(detail::ReplyReader* reader, bool ok, const QString& answer, TransportError error);

    QNetworkAccessManager* m_network;
    AnswerHandler m_onAnswer;
    ErrorHandler m_onError;
    QPointer<detail::ReplyReader> m_reader;
};

// A fresh request: a new object per send, with its own handlers (either may be empty).
void sendFresh(QNetworkAccessManager* network, const QString& url, Method method,
               const RequestVars& vars, AnswerHandler onAnswer, ErrorHandler onError,
               int httpsPort = -1, qint64 answerLimit = kAnswerLimit);

// A request whose answer and failure nobody reads; its answer is dropped as it arrives, and
// the request is ended past the default limit.
void sendSilent(QNetworkAccessManager* network, const QString& url, Method method,
                const RequestVars& vars, int httpsPort = -1);

} // namespace ozlet
