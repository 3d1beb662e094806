#include "net/request_slot.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace ozlet {

// ---- RequestVars ----

void RequestVars::set(const QString& name, const QString& value) {
    for (auto& item : m_items) {
        if (item.first == name) {
            item.second = value;
            return;
        }
    }
    m_items.append({name, value});
}

QString RequestVars::value(const QString& name) const {
    for (const auto& item : m_items) {
        if (item.first == name)
            return item.second;
    }
    return QString();
}

bool RequestVars::has(const QString& name) const {
    for (const auto& item : m_items) {
        if (item.first == name)
            return true;
    }
    return false;
}

void RequestVars::remove(const QString& name) {
    m_items.removeIf([&name](const QPair<QString, QString>& item) { return item.first == name; });
}

// ---- Encoding and the credential rule ----

QByteArray formEncode(const RequestVars& vars) {
    QByteArray out;
    for (const auto& [name, value] : vars.items()) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name);
        out += '=';
        out += QUrl::toPercentEncoding(value);
    }
    return out;
}

bool isCredentialName(const QString& name) {
    // Every variable that carries a password, its hash or a key.
    static const QStringList names = {
        QStringLiteral("p"),     QStringLiteral("pwd"),       QStringLiteral("epwd"),
        QStringLiteral("sepwd"), QStringLiteral("ep"),        QStringLiteral("mkey"),
        QStringLiteral("mtkey"), QStringLiteral("SPassword"), QStringLiteral("cp"),
        QStringLiteral("np"),
    };
    return names.contains(name);
}

bool carriesCredential(const RequestVars& vars) {
    for (const auto& item : vars.items()) {
        if (isCredentialName(item.first))
            return true;
    }
    return false;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QString bare = host;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    const QHostAddress address(bare);
    return !address.isNull() && address.isLoopback();
}

namespace {

bool queryCarriesCredential(const QUrl& url) {
    if (!url.hasQuery())
        return false;
    const auto items = QUrlQuery(url).queryItems();
    for (const auto& item : items) {
        if (isCredentialName(item.first))
            return true;
    }
    return false;
}

} // namespace

QString effectiveUrl(const QString& base, Method method, const RequestVars& vars, int httpsPort) {
    QString out = base;
    const QUrl parsed(base);
    if (parsed.scheme() == QLatin1String("http") && !isLoopbackHost(parsed.host()) &&
        (carriesCredential(vars) || queryCarriesCredential(parsed))) {
        QUrl upgraded = parsed;
        upgraded.setScheme(QStringLiteral("https"));
        upgraded.setPort(httpsPort > 0 && httpsPort != 443 ? httpsPort : -1);
        out = upgraded.toString(QUrl::FullyEncoded);
    }
    if (method == Method::Get && !vars.isEmpty()) {
        // Built by hand: QUrlQuery would leave "+" and "=" raw in values.
        if (!out.contains(QLatin1Char('?')))
            out += QLatin1Char('?');
        else if (!out.endsWith(QLatin1Char('?')) && !out.endsWith(QLatin1Char('&')))
            out += QLatin1Char('&');
        out += QString::fromLatin1(formEncode(vars));
    }
    return out;
}

bool redirectAllowed(const QUrl& from, const QUrl& to, bool carriesCredential) {
    if (carriesCredential || !to.isValid())
        return false;
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    const bool safeEnough = toScheme == QLatin1String("https") ||
                            (toScheme == QLatin1String("http") && fromScheme == toScheme);
    if (!safeEnough || from.host().compare(to.host(), Qt::CaseInsensitive) != 0)
        return false;
    return toScheme == QLatin1String("https") || isLoopbackHost(to.host()) ||
           !queryCarriesCredential(to);
}

// ---- Sending ----

namespace detail {

// Reads one reply as it arrives: holds it to its byte limit, decides each redirect, and
// reports once. A child of its reply, so it goes with it; the reply is only ever
// deleteLater()'d, never deleted inside one of its own signals.
class ReplyReader : public QObject {
public:
    using Done = std::function<void(ReplyReader*, bool ok, const QString& answer, TransportError)>;

    ReplyReader(QNetworkReply* reply, const QUrl& target, bool credential, qint64 limit,
                bool keepBody, Done done)
        : QObject(reply), m_reply(reply), m_current(target), m_credential(credential),
          m_limit(limit), m_keepBody(keepBody), m_done(std::move(done)) {
        connect(reply, &QNetworkReply::sslErrors, this, [this] { m_tlsFailed = true; });
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyReader::checkDeclared);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyReader::take);
        connect(reply, &QNetworkReply::redirected, this, &ReplyReader::redirected);
        connect(reply, &QNetworkReply::finished, this, &ReplyReader::finished);
    }

    qint64 held() const { return m_body.size(); }

    // Ends the request without a report.
    void drop() {
        m_done = nullptr;
        release();
    }

private:
    void checkDeclared() {
        const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > m_limit)
            fail(TransportError::Stream);
    }

    void take() {
        if (m_received + m_reply->bytesAvailable() > m_limit) {
            fail(TransportError::Stream);
            return;
        }
        const QByteArray chunk = m_reply->readAll();
        m_received += chunk.size();
        if (m_keepBody)
            m_body += chunk;
    }

    void redirected(const QUrl& to) {
        const QUrl next = m_current.resolved(to);
        if (!redirectAllowed(m_current, next, m_credential)) {
            fail(TransportError::Stream);
            return;
        }
        m_current = next;
        Q_EMIT m_reply->redirectAllowed();
    }

    void finished() {
        const QNetworkReply::NetworkError error = m_reply->error();
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (error == QNetworkReply::NoError && status < 300) {
            take();
            if (m_released)
                return; // past the limit: already reported
            report(true, QString::fromUtf8(m_body), TransportError::Stream);
            return;
        }
        // A redirect that was not followed is a failure like any other status of 300 or more.
        const bool tls = m_tlsFailed || error == QNetworkReply::SslHandshakeFailedError ||
                         error == QNetworkReply::InsecureRedirectError;
        report(false, QString(), tls ? TransportError::Security : TransportError::Stream);
    }

    void fail(TransportError error) { report(false, QString(), error); }

    void report(bool ok, const QString& answer, TransportError error) {
        const Done done = std::move(m_done);
        m_done = nullptr;
        release();
        if (done)
            done(this, ok, answer, error);
    }

    // Stops listening and lets the reply go; abort() emits finished at once, which no longer
    // reaches us. A reply that already holds an error is ending by itself (aborting it would
    // report a second error), and deleting it ends what is left.
    void release() {
        if (m_released)
            return;
        m_released = true;
        m_reply->disconnect(this);
        if (m_reply->isRunning() && m_reply->error() == QNetworkReply::NoError)
            m_reply->abort();
        m_reply->deleteLater();
        m_body.clear();
    }

    QNetworkReply* m_reply;
    QUrl m_current;
    bool m_credential;
    qint64 m_limit;
    bool m_keepBody;
    Done m_done;
    QByteArray m_body;
    qint64 m_received = 0;
    bool m_tlsFailed = false;
    bool m_released = false;
};

} // namespace detail

namespace {

using detail::ReplyReader;

constexpr qint64 kReadBufferBytes = 256 * 1024;

ReplyReader* start(QNetworkAccessManager* network, const QString& base, Method method,
                   const RequestVars& vars, int httpsPort, int timeoutMs, qint64 limit,
                   bool keepBody, ReplyReader::Done done) {
    if (!network)
        return nullptr;
    QUrl target(effectiveUrl(base, method, vars, httpsPort));
    // Never read local files or other schemes: an empty URL makes the manager fail the
    // reply asynchronously, like any other transport failure.
    if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))
        target = QUrl();
    const bool credential = carriesCredential(vars) || queryCarriesCredential(QUrl(base));
    QNetworkRequest request(target);
    request.setTransferTimeout(timeoutMs);
    // A request with a credential follows nothing (a 3xx is then its answer, and a failure);
    // others ask the reader at each step.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         credential ? QNetworkRequest::ManualRedirectPolicy
                                    : QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = nullptr;
    if (method == Method::Post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network->post(request, formEncode(vars));
    } else {
        reply = network->get(request);
    }
    // The reader takes what arrives at once; a bounded buffer in the reply also holds the
    // network back while the app is busy, instead of queueing the answer in memory.
    reply->setReadBufferSize(kReadBufferBytes);
    return new ReplyReader(reply, target, credential, limit, keepBody, std::move(done));
}

} // namespace

RequestSlot::RequestSlot(QNetworkAccessManager* network, AnswerHandler onAnswer,
                         ErrorHandler onError)
    : m_network(network), m_onAnswer(std::move(onAnswer)), m_onError(std::move(onError)) {}

RequestSlot::~RequestSlot() {
    abort();
}

void RequestSlot::send() {
    abort();
    m_reader = start(m_network, url, method, vars, httpsPort, transferTimeoutMs, answerLimit, true,
                     [this](ReplyReader* reader, bool ok, const QString& answer,
                            TransportError error) { done(reader, ok, answer, error); });
}

void RequestSlot::abort() {
    ReplyReader* reader = m_reader;
    m_reader = nullptr;
    if (reader)
        reader->drop();
}

bool RequestSlot::busy() const {
    return !m_reader.isNull();
}

qint64 RequestSlot::heldBytes() const {
    return m_reader ? m_reader->held() : 0;
}

void RequestSlot::done(ReplyReader* reader, bool ok, const QString& answer, TransportError error) {
    if (reader != m_reader)
        return;
    m_reader = nullptr;
    // Copies: a handler may send again on this slot or destroy it.
    const AnswerHandler onAnswer = m_onAnswer;
    const ErrorHandler onError = m_onError;
    if (ok) {
        if (onAnswer)
            onAnswer(answer);
    } else if (onError) {
        onError(error);
    }
}

void sendFresh(QNetworkAccessManager* network, const QString& url, Method method,
               const RequestVars& vars, AnswerHandler onAnswer, ErrorHandler onError, int httpsPort,
               qint64 answerLimit) {
    start(network, url, method, vars, httpsPort, kTransferTimeoutMs, answerLimit, true,
          [onAnswer = std::move(onAnswer), onError = std::move(onError)](
              ReplyReader*, bool ok, const QString& answer, TransportError error) {
              if (ok) {
                  if (onAnswer)
                      onAnswer(answer);
              } else if (onError) {
                  onError(error);
              }
          });
}

void sendSilent(QNetworkAccessManager* network, const QString& url, Method method,
                const RequestVars& vars, int httpsPort) {
    start(network, url, method, vars, httpsPort, kTransferTimeoutMs, kAnswerLimit, false, nullptr);
}

} // namespace ozlet
