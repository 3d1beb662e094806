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

// ---- Sending ----

namespace {

QNetworkReply* start(QNetworkAccessManager* network, const QString& base, Method method,
                     const RequestVars& vars, int httpsPort, int timeoutMs) {
    if (!network)
        return nullptr;
    QUrl target(effectiveUrl(base, method, vars, httpsPort));
    // Never read local files or other schemes: an empty URL makes the manager fail the
    // reply asynchronously, like any other transport failure.
    if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))
        target = QUrl();
    QNetworkRequest request(target);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = nullptr;
    if (method == Method::Post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network->post(request, formEncode(vars));
    } else {
        reply = network->get(request);
    }
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [reply] { reply->setProperty("ozletTlsFailed", true); });
    return reply;
}

// Reads a finished reply and calls the one handler that applies.
void deliver(QNetworkReply* reply, const AnswerHandler& onAnswer, const ErrorHandler& onError) {
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::NoError && status < 400) {
        const QString answer = QString::fromUtf8(reply->readAll());
        if (onAnswer)
            onAnswer(answer);
        return;
    }
    const bool tls = reply->property("ozletTlsFailed").toBool() ||
                     error == QNetworkReply::SslHandshakeFailedError ||
                     error == QNetworkReply::InsecureRedirectError;
    if (onError)
        onError(tls ? TransportError::Security : TransportError::Stream);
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
    QNetworkReply* reply = start(m_network, url, method, vars, httpsPort, transferTimeoutMs);
    if (!reply)
        return;
    m_reply = reply;
    m_finished = QObject::connect(reply, &QNetworkReply::finished, reply,
                                  [this, reply] { finished(reply); });
}

void RequestSlot::abort() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    // Disconnect first: abort() emits finished at once. Only our own connection goes; the
    // manager's own ones carry the abort to the socket.
    QObject::disconnect(m_finished);
    reply->abort();
    reply->deleteLater();
}

bool RequestSlot::busy() const {
    return !m_reply.isNull();
}

void RequestSlot::finished(QNetworkReply* reply) {
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    QObject::disconnect(m_finished);
    reply->deleteLater();
    // Copies: a handler may send again on this slot or destroy it.
    const AnswerHandler onAnswer = m_onAnswer;
    const ErrorHandler onError = m_onError;
    deliver(reply, onAnswer, onError);
}

void sendFresh(QNetworkAccessManager* network, const QString& url, Method method,
               const RequestVars& vars, AnswerHandler onAnswer, ErrorHandler onError,
               int httpsPort) {
    QNetworkReply* reply = start(network, url, method, vars, httpsPort, kTransferTimeoutMs);
    if (!reply)
        return;
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, onAnswer = std::move(onAnswer), onError = std::move(onError)] {
                         reply->deleteLater();
                         deliver(reply, onAnswer, onError);
                     });
}

void sendSilent(QNetworkAccessManager* network, const QString& url, Method method,
                const RequestVars& vars, int httpsPort) {
    QNetworkReply* reply = start(network, url, method, vars, httpsPort, kTransferTimeoutMs);
    if (!reply)
        return;
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace ozlet
