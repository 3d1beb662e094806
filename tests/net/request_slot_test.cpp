/*
 * Drives RequestSlot, sendFresh and sendSilent against a local fake server and checks the requests
 * that arrive and the handler calls that come back. A slot carries one exchange at a time, and a
 * new send drops the one before it, while fresh and silent requests run on their own. Most tests
 * script the server first, then send, then let the QTRY macros run the event loop until an
 * Outcomes object has recorded the result. The URL and redirect rules are also tested as plain
 * functions, with RecordingNetwork standing in where a host cannot be reached. Several tests end
 * by waiting until the network manager has no reply children left, which shows that finished and
 * dropped exchanges are both cleaned up.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "support/probes.h"
#include "net/request_slot.h"
#include "support/fake_server.h"
#include "support/held_peak.h"

using namespace ozlet;
using ozlet::test::elsewhereHost;
using ozlet::test::FakeOperatorServer;
using ozlet::test::FakeReply;
using ozlet::test::HeldPeak;
using ozlet::test::routeAndProbe;

// Lets Method travel through QVariant, which the addColumn and QFETCH calls below depend on.
Q_DECLARE_METATYPE(ozlet::Method)

using ozlet::test::closedPort;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// What a slot's two handlers were called with.
struct Outcomes {
    QStringList answers;
    QList<TransportError> errors;
    // The handler keeps a pointer to this object, so an Outcomes must outlive the slot or request
    // it is given to and must not be moved. The tests declare it before the slot, so it is
    // destroyed after it.
    AnswerHandler onAnswer() {
        return [this](const QString& a) { answers.append(a); };
    }
    ErrorHandler onError() {
        return [this](TransportError e) { errors.append(e); };
    }
    // Answers and errors together, so a test can wait for either outcome and then check that
    // exactly one came.
    int calls() const { return int(answers.size() + errors.size()); }
};

// Records where each request was going, then fails it locally, so hosts that cannot be
// reached in a test still show the URL the client chose.
class RecordingNetwork : public QNetworkAccessManager {
public:
    QList<QPair<Operation, QUrl>> seen;

protected:
    // The URL is recorded before it is blanked, while the operation, the headers and the body go
    // on unchanged. The base class then returns a reply that fails by itself, so callers still see
    // a normal asynchronous error.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        seen.append({op, request.url()});
        QNetworkRequest nowhere(request);
        nowhere.setUrl(QUrl());
        return QNetworkAccessManager::createRequest(op, nowhere, data);
    }
};

// Values that a lazy encoder would break.
Pairs sentPairs() {
    // The order matters: valuesArriveIntact changes the entry at index 4, the empty value, and
    // both it and the raw text checks expect the pairs in this sequence.
    return {
        {QStringLiteral("u"), QStringLiteral("alice")},
        {QStringLiteral("msg"), QStringLiteral("a+b&c=d e")},
        {QStringLiteral("pct"), QStringLiteral("100%")},
        {QStringLiteral("eq"), QStringLiteral("x=y")},
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("n&m=o"), QStringLiteral("Žluťoučký ✓ #?/")},
        {QStringLiteral("v"), QStringLiteral("5341")},
    };
}

// Reaches the operator's own fake server by a name that is no loopback host to the app.
const QString kFirstName = QStringLiteral("operator-one.test");

RequestVars varsOf(const Pairs& pairs) {
    RequestVars vars;
    for (const auto& [name, value] : pairs)
        vars.set(name, value);
    return vars;
}

} // namespace

class RequestSlotTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two sends on one slot, with the first answer held back, must give just the second answer.
    // The request numbered rn=1 still reaches the server, but the slot has let go of it by then.
    void secondSendReplacesHeldFirst() {
        FakeOperatorServer server;
        QVERIFY(server.isListening());
        // The two replies are queued in order, so the first request is held and the second is
        // answered at once.
        server.hold(QStringLiteral("activity.php"), FakeReply::answer(QStringLiteral("first")));
        server.answer(QStringLiteral("activity.php"), QStringLiteral("second"));
        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        QSignalSpy abandoned(&server, &FakeOperatorServer::requestAbandoned);

        slot.url = server.url(QStringLiteral("client/activity.php"));
        slot.vars.set(QStringLiteral("rn"), QStringLiteral("1"));
        slot.send();
        // Without this wait the second send could replace the first before it ever reached the
        // server, and the held reply would then go to the wrong request.
        QTRY_COMPARE(server.heldCount(), 1);
        QVERIFY(slot.busy());

        slot.vars.set(QStringLiteral("rn"), QStringLiteral("2"));
        slot.send();
        QTRY_COMPARE(out.answers, QStringList{QStringLiteral("second")});
        QVERIFY(!slot.busy());

        // The first request was dropped by the client, so the server can no longer answer it.
        QTRY_COMPARE(abandoned.size(), 1);
        // The signal carries the request's index, counted from 0, so this is the first request and
        // not the second.
        QCOMPARE(abandoned.at(0).at(0).toInt(), 0);
        QVERIFY(!server.release(0));
        QCOMPARE(server.requestCount(), 2);
        QCOMPARE(server.requests().at(0).formValue(QStringLiteral("rn")), QStringLiteral("1"));
        QCOMPARE(server.requests().at(1).formValue(QStringLiteral("rn")), QStringLiteral("2"));
        // Checked again after the attempted release, so a late first answer would be noticed here.
        QCOMPARE(out.answers, QStringList{QStringLiteral("second")});
        QVERIFY(out.errors.isEmpty());
        // Reply objects do not pile up.
        QTRY_COMPARE(network.findChildren<QNetworkReply*>().size(), 0);
    }

    // Ends one exchange with abort() and one by destroying the slot, both while the server holds
    // the request. Neither may call a handler, and the server has to see both connections dropped.
    void abortAndDestroyReachNoHandler() {
        FakeOperatorServer server;
        // A standing reply serves every request to the script, so both sends are held without
        // queueing two replies.
        server.setStanding(QStringLiteral("getimS.php"), FakeReply::held());
        QNetworkAccessManager network;
        Outcomes out;
        QSignalSpy abandoned(&server, &FakeOperatorServer::requestAbandoned);
        {
            RequestSlot slot(&network, out.onAnswer(), out.onError());
            slot.url = server.url(QStringLiteral("getimS.php"));
            slot.send();
            QTRY_COMPARE(server.heldCount(), 1);
            slot.abort();
            QVERIFY(!slot.busy());
            slot.send();
            // The second request has to be at the server before the scope ends, or there would be
            // no exchange in flight for the destructor to drop.
            QTRY_COMPARE(server.requestCount(), 2);
        } // destroyed while busy
        QTRY_COMPARE(abandoned.size(), 2);
        // Two abandoned requests prove the client has let go of both, so a count of zero here is
        // not just a result that has yet to arrive.
        QCOMPARE(out.calls(), 0);
        QTRY_COMPARE(network.findChildren<QNetworkReply*>().size(), 0);
    }

    // Calls send() from inside the slot's own answer handler, so the slot must already be ready
    // for a new exchange when it calls out.
    void handlerMaySendAgain() {
        FakeOperatorServer server;
        server.answer(QStringLiteral("activity.php"), QStringLiteral("one"));
        server.answer(QStringLiteral("activity.php"), QStringLiteral("two"));
        QNetworkAccessManager network;
        QStringList answers;
        // The handler needs the slot and the slot needs the handler. Capturing this pointer by
        // reference breaks the circle, as it is filled before any answer can arrive.
        std::unique_ptr<RequestSlot> slot;
        slot = std::make_unique<RequestSlot>(
            &network,
            [&](const QString& a) {
                // Appending first makes the size 1 only for the first answer, so the handler sends
                // once more and then stops.
                answers.append(a);
                if (answers.size() == 1)
                    slot->send();
            },
            nullptr);
        slot->url = server.url(QStringLiteral("activity.php"));
        slot->send();
        QTRY_COMPARE(answers, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    }

    void transportFailuresAreStreamFailures_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<Method>("method");
        QTest::newRow("500") << QStringLiteral("500") << Method::Post;
        QTest::newRow("404 GET") << QStringLiteral("404") << Method::Get;
        QTest::newRow("refused") << QStringLiteral("refused") << Method::Post;
        QTest::newRow("closed, POST") << QStringLiteral("close") << Method::Post;
        QTest::newRow("closed, GET") << QStringLiteral("close") << Method::Get;
        QTest::newRow("time-out") << QStringLiteral("timeout") << Method::Post;
        QTest::newRow("not http") << QStringLiteral("file") << Method::Get;
    }

    // Each setup breaks the exchange at a different point, from a URL that is not HTTP to an
    // answer that never comes. All of them must end in exactly one Stream error, no answer and an
    // idle slot.
    void transportFailuresAreStreamFailures() {
        QFETCH(QString, setup);
        QFETCH(Method, method);
        FakeOperatorServer server;
        const QString script = QStringLiteral("clientlogin.php");
        QString url = server.url(QStringLiteral("client/") + script);
        if (setup == QLatin1String("500"))
            server.fail(script, 500);
        else if (setup == QLatin1String("404"))
            server.fail(script, 404);
        else if (setup == QLatin1String("close"))
            server.setStanding(script, FakeReply::close()); // GETs are retried by the client
        else if (setup == QLatin1String("timeout"))
            server.hold(script);
        else if (setup == QLatin1String("refused"))
            url = QStringLiteral("http://127.0.0.1:%1/client/clientlogin.php").arg(closedPort());
        else if (setup == QLatin1String("file"))
            url = QStringLiteral("file:///etc/hostname");

        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.url = url;
        slot.method = method;
        slot.vars.set(QStringLiteral("u"), QStringLiteral("alice"));
        // A short limit keeps the wait well inside the default time of QTRY_COMPARE, which would
        // otherwise give up before the slot did.
        if (setup == QLatin1String("timeout"))
            slot.transferTimeoutMs = 300;
        slot.send();
        QTRY_COMPARE(out.calls(), 1);
        QCOMPARE(out.errors, QList<TransportError>{TransportError::Stream});
        QVERIFY(out.answers.isEmpty());
        QVERIFY(!slot.busy());
    }

    // The https URL points at a port that speaks plain HTTP, so the handshake fails. The slot has
    // to report Security rather than Stream, and no request may get through.
    void tlsFailureIsSecurityFailure() {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        FakeOperatorServer server; // speaks no TLS
        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.url = QStringLiteral("https://127.0.0.1:%1/client/clientlogin.php").arg(server.port());
        slot.send();
        QTRY_COMPARE(out.calls(), 1);
        QCOMPARE(out.errors, QList<TransportError>{TransportError::Security});
        QCOMPARE(server.requestCount(), 0);
    }

    void valuesArriveIntact_data() {
        QTest::addColumn<Method>("method");
        QTest::newRow("POST") << Method::Post;
        QTest::newRow("GET") << Method::Get;
    }

    // Sends the awkward pairs as a form body or as a query and compares them decoded, then looks
    // at the raw bytes. Decoding alone would not show which of several valid encodings was used.
    void valuesArriveIntact() {
        QFETCH(Method, method);
        FakeOperatorServer server;
        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.url = server.url(QStringLiteral("client/sendim.php"));
        slot.method = method;
        slot.vars = varsOf(sentPairs());
        slot.send();
        QTRY_COMPARE(out.calls(), 1);
        // Nothing is scripted for this path, and the fake server then answers with empty text,
        // which still counts as an answer and not as an error.
        QCOMPARE(out.answers, QStringList{QString()});
        QCOMPARE(server.requestCount(), 1);
        const auto& seen = server.requests().first();
        QCOMPARE(seen.path, QStringLiteral("/client/sendim.php"));
        Pairs expected = sentPairs();
        expected[4].second = QLatin1String(""); // an empty value arrives as ""
        if (method == Method::Post) {
            QCOMPARE(seen.method, QByteArray("POST"));
            QCOMPARE(seen.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
            QCOMPARE(seen.form, expected);
            QVERIFY(seen.query.isEmpty());
            // Each separator inside a value is escaped: a+b&c=d e becomes a%2Bb%26c%3Dd%20e. A
            // space is sent as %20, not as a plus sign, and 100% becomes 100%25.
            QVERIFY(seen.body.contains("msg=a%2Bb%26c%3Dd%20e&pct=100%25&eq=x%3Dy&"));
        } else {
            QCOMPARE(seen.method, QByteArray("GET"));
            QCOMPARE(seen.query, expected);
            QVERIFY(seen.body.isEmpty());
            QVERIFY(seen.rawQuery.contains("msg=a%2Bb%26c%3Dd%20e&pct=100%25&eq=x%3Dy&"));
        }
    }

    // The URL already has a query, so the variables must be added after fr=T instead of replacing
    // it. The value 9 9 also checks that the added part is encoded.
    void getKeepsTheBaseQuery() {
        FakeOperatorServer server;
        QNetworkAccessManager network;
        Outcomes out;
        sendFresh(&network, server.url(QStringLiteral("conf/keepaliveconf.php?fr=T")), Method::Get,
                  varsOf({{QStringLiteral("cid"), QStringLiteral("9 9")}}), out.onAnswer(),
                  out.onError());
        QTRY_COMPARE(out.calls(), 1);
        QCOMPARE(server.requests().first().query,
                 (Pairs{{QStringLiteral("fr"), QStringLiteral("T")},
                        {QStringLiteral("cid"), QStringLiteral("9 9")}}));
    }

    // The text starts with an ASCII digit and goes on with characters of two and three bytes, so
    // reading it as Latin-1 would give a different string.
    void answerIsUtf8Text() {
        FakeOperatorServer server;
        const QString text = QStringLiteral("1Grüße ✓ 日本");
        server.answer(QStringLiteral("resetpwd.php"), text);
        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.url = server.url(QStringLiteral("resetpwd.php"));
        slot.send();
        QTRY_COMPARE(out.answers, QStringList{text});
    }

    // Three fresh requests share one network manager and must finish separately, each into its own
    // Outcomes. A silent request follows, and only the server can tell that it was sent.
    void freshAndSilentRequests() {
        FakeOperatorServer server;
        server.hold(QStringLiteral("a.php"), FakeReply::answer(QStringLiteral("A")));
        server.answer(QStringLiteral("b.php"), QStringLiteral("B"));
        server.fail(QStringLiteral("c.php"), 500);
        QNetworkAccessManager network;
        Outcomes first, second, third;
        sendFresh(&network, server.url(QStringLiteral("a.php")), Method::Post, {}, first.onAnswer(),
                  first.onError());
        // With a.php known to be waiting at the server, the answer to b.php can only come from a
        // request that ran beside it.
        QTRY_COMPARE(server.heldCount(), 1);
        // A fresh request never replaces another one.
        sendFresh(&network, server.url(QStringLiteral("b.php")), Method::Get, {}, second.onAnswer(),
                  second.onError());
        QTRY_COMPARE(second.answers, QStringList{QStringLiteral("B")});
        QVERIFY(server.releaseNext());
        QTRY_COMPARE(first.answers, QStringList{QStringLiteral("A")});
        // Handlers may be left out.
        sendFresh(&network, server.url(QStringLiteral("c.php")), Method::Post, {}, nullptr,
                  third.onError());
        QTRY_COMPARE(third.errors, QList<TransportError>{TransportError::Stream});

        sendSilent(&network, server.url(QStringLiteral("refusecall.php")), Method::Get,
                   varsOf({{QStringLiteral("cid"), QStringLiteral("7")}}));
        QTRY_COMPARE(server.requestsTo(QStringLiteral("refusecall.php")).size(), 1);
        QCOMPARE(server.requestsTo(QStringLiteral("refusecall.php"))
                     .first()
                     .queryValue(QStringLiteral("cid")),
                 QStringLiteral("7"));
        // One call for each fresh request. The silent one adds nothing, as it was given no
        // handlers.
        QCOMPARE(first.calls() + second.calls() + third.calls(), 3);
        QTRY_COMPARE(network.findChildren<QNetworkReply*>().size(), 0);
    }

    // Each row gives a base URL, one extra variable name and the https port, and the URL that must
    // come out. The rows fall into groups: port handling, names that count as credentials, and
    // hosts that stay on http.
    void effectiveUrlUpgradesCredentials_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<Method>("method");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("httpsPort");
        QTest::addColumn<QString>("expected");
        const QString u = QStringLiteral("u");
        const QString p = QStringLiteral("p");
        auto row = [](const char* tag, const char* base, Method m, const QString& name, int port,
                      const char* expected) {
            QTest::newRow(tag) << QString::fromUtf8(base) << m << name << port
                               << QString::fromUtf8(expected);
        };
        row("p, POST", "http://ozlet.example/client/x.php", Method::Post, p, -1,
            "https://ozlet.example/client/x.php");
        row("p, GET", "http://ozlet.example/client/x.php", Method::Get, p, -1,
            "https://ozlet.example/client/x.php?u=a&p=s");
        // The old port belongs to http and cannot be kept: 8080 turns into 8443 when an https port
        // is given. With -1, as in the next row, the port disappears and the https default
        // applies.
        row("http port replaced by https port", "http://ozlet.example:8080/c/x.php", Method::Post,
            p, 8443, "https://ozlet.example:8443/c/x.php");
        row("http port dropped for 443", "http://ozlet.example:8080/c/x.php", Method::Post, p, -1,
            "https://ozlet.example/c/x.php");
        row("epwd", "http://ozlet.example/x.php", Method::Post, QStringLiteral("epwd"), -1,
            "https://ozlet.example/x.php");
        row("sepwd", "http://ozlet.example/x.php", Method::Post, QStringLiteral("sepwd"), -1,
            "https://ozlet.example/x.php");
        row("pwd", "http://ozlet.example/x.php", Method::Post, QStringLiteral("pwd"), -1,
            "https://ozlet.example/x.php");
        row("mkey", "http://ozlet.example/x.php", Method::Post, QStringLiteral("mkey"), -1,
            "https://ozlet.example/x.php");
        row("SPassword", "http://ozlet.example/x.php", Method::Post, QStringLiteral("SPassword"),
            -1, "https://ozlet.example/x.php");
        // The variables hold only u here, so the upgrade has to come from looking at the query
        // already in the base URL.
        row("credential in the base query", "http://ozlet.example/x.php?p=s", Method::Get, u, -1,
            "https://ozlet.example/x.php?p=s&u=a");
        row("no credential", "http://ozlet.example/x.php", Method::Get, u, -1,
            "http://ozlet.example/x.php?u=a");
        // Names are compared whole, so p1 does not match p.
        row("p1 is no credential", "http://ozlet.example/x.php", Method::Post, QStringLiteral("p1"),
            -1, "http://ozlet.example/x.php");
        // A URL that is already https keeps its own port 444, even though 8443 is passed.
        row("https stays", "https://ozlet.example:444/x.php", Method::Post, p, 8443,
            "https://ozlet.example:444/x.php");
        row("127.0.0.1", "http://127.0.0.1:8080/client/x.php", Method::Post, p, 8443,
            "http://127.0.0.1:8080/client/x.php");
        row("127.9.8.7", "http://127.9.8.7/x.php", Method::Post, p, -1, "http://127.9.8.7/x.php");
        row("::1", "http://[::1]:8080/x.php", Method::Post, p, -1, "http://[::1]:8080/x.php");
        // The host is matched without regard to case, but the URL comes back in its original
        // spelling.
        row("localhost", "http://LocalHost:8080/x.php", Method::Post, p, -1,
            "http://LocalHost:8080/x.php");
        // This address is one past the end of the loopback range, so it is upgraded like any other
        // host.
        row("128.0.0.1 is not loopback", "http://128.0.0.1/x.php", Method::Post, p, -1,
            "https://128.0.0.1/x.php");
        // The name must equal localhost; merely starting with it is not enough.
        row("localhost.example is not loopback", "http://localhost.example/x.php", Method::Post, p,
            -1, "https://localhost.example/x.php");
    }

    void effectiveUrlUpgradesCredentials() {
        QFETCH(QString, base);
        QFETCH(Method, method);
        QFETCH(QString, name);
        QFETCH(int, httpsPort);
        QFETCH(QString, expected);
        RequestVars vars;
        vars.set(QStringLiteral("u"), QStringLiteral("a"));
        // When the name is u the variables already hold it with the value a. Setting it again
        // would change that to s and break the expected query.
        if (name != QLatin1String("u"))
            vars.set(name, QStringLiteral("s"));
        QCOMPARE(effectiveUrl(base, method, vars, httpsPort), expected);
    }

    // Checks that the slot, sendFresh and sendSilent all apply the https upgrade to the URL they
    // really request. The host is not meant to be reached, so the recorded URLs are the evidence.
    void slotSendsCredentialsToHttps() {
        RecordingNetwork network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.url = QStringLiteral("http://ozlet.example:8080/client/clientlogin.php");
        slot.httpsPort = 8443;
        slot.vars.set(QStringLiteral("u"), QStringLiteral("alice"));
        slot.vars.set(QStringLiteral("p"), QStringLiteral("0123abcd"));
        slot.send();
        QTRY_COMPARE(out.calls(), 1);
        sendFresh(&network, QStringLiteral("http://ozlet.example/client/getim.php"), Method::Get,
                  slot.vars, nullptr, nullptr);
        sendSilent(&network, QStringLiteral("http://ozlet.example/client/x.php"), Method::Get,
                   slot.vars);
        // There is no wait after the last two sends, so this also requires that both create their
        // request before returning.
        QCOMPARE(network.seen.size(), 3);
        QCOMPARE(network.seen[0].first, QNetworkAccessManager::PostOperation);
        // The slot's httpsPort replaces 8080, as in the table for effectiveUrl. The variables are
        // missing from the URL because a POST carries them in its body.
        QCOMPARE(network.seen[0].second.toString(),
                 QStringLiteral("https://ozlet.example:8443/client/clientlogin.php"));
        QCOMPARE(network.seen[1].first, QNetworkAccessManager::GetOperation);
        QCOMPARE(network.seen[1].second.scheme(), QStringLiteral("https"));
        QCOMPARE(network.seen[2].second.scheme(), QStringLiteral("https"));
    }

    // The fake server speaks no TLS, so an upgrade here would end in an error. The answer and the
    // received p show that the request stayed on plain http.
    void loopbackStaysHttpWithCredentials() {
        FakeOperatorServer server;
        server.answer(QStringLiteral("clientlogin.php"), QStringLiteral("act=1"));
        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.url = server.url(QStringLiteral("client/clientlogin.php"));
        slot.vars.set(QStringLiteral("u"), QStringLiteral("alice"));
        slot.vars.set(QStringLiteral("p"), QStringLiteral("0123abcd"));
        slot.send();
        QTRY_COMPARE(out.answers, QStringList{QStringLiteral("act=1")});
        QCOMPARE(server.requests().first().formValue(QStringLiteral("p")),
                 QStringLiteral("0123abcd"));
    }

    // Every row pairs two URLs with a flag that says whether the original request carried a
    // credential. That flag and a credential in the target's own query are separate reasons to
    // refuse.
    void redirectRule_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("credential");
        QTest::addColumn<bool>("allowed");
        auto row = [](const char* tag, const char* from, const char* to, bool credential,
                      bool allowed) {
            QTest::newRow(tag) << QString::fromUtf8(from) << QString::fromUtf8(to) << credential
                               << allowed;
        };
        row("same host", "http://ozlet.example/a.php", "http://ozlet.example/b.php", false, true);
        row("host names ignore case", "http://Ozlet.Example/a.php", "http://ozlet.example/b.php",
            false, true);
        // Moving from http to https on the same host is allowed even with a different port; the
        // next row shows that the opposite direction is not.
        row("up to https", "http://ozlet.example/a.php", "https://ozlet.example:8443/b.php", false,
            true);
        row("down to http", "https://ozlet.example/a.php", "http://ozlet.example/b.php", false,
            false);
        // The target begins with the original host name, so a prefix comparison would wrongly
        // accept it.
        row("another host", "http://ozlet.example/a.php", "http://ozlet.example.net/a.php", false,
            false);
        row("a credential goes nowhere", "http://ozlet.example/a.php", "http://ozlet.example/b.php",
            true, false);
        row("a credential goes nowhere, https", "https://ozlet.example/a.php",
            "https://ozlet.example/b.php", true, false);
        // The original request carries no credential here, but following the redirect would send
        // sepwd in clear text. The next two rows allow it, once over https and once on loopback.
        row("credential in a plain query", "http://ozlet.example/a.php",
            "http://ozlet.example/b.php?sepwd=x", false, false);
        row("credential in a secure query", "http://ozlet.example/a.php",
            "https://ozlet.example/b.php?sepwd=x", false, true);
        row("credential in a loopback query", "http://127.0.0.1:8080/a.php",
            "http://127.0.0.1:8080/b.php?epwd=x", false, true);
        row("a file", "http://ozlet.example/a.php", "file:///etc/passwd", false, false);
        row("ftp", "http://ozlet.example/a.php", "ftp://ozlet.example/a.php", false, false);
    }

    void redirectRule() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, credential);
        QFETCH(bool, allowed);
        QCOMPARE(redirectAllowed(QUrl(from), QUrl(to), credential), allowed);
    }

    // The operator's base answers with a redirect: %1 is its own port, %2 the other server's.
    void redirects_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("byName"); // the base itself named as a host that is not loopback
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("credential");
        QTest::addColumn<bool>("followed");
        // Only the port marker %2 appears here, so this address leads to the second server and
        // never back to the first.
        const QString elsewhere =
            QStringLiteral("http://") + elsewhereHost() + QStringLiteral(":%2/client/next.php");
        const QString same = QStringLiteral("http://127.0.0.1:%1/client/next.php");
        QTest::newRow("credential, 307 elsewhere") << 307 << false << elsewhere << true << false;
        QTest::newRow("credential, 308 elsewhere") << 308 << false << elsewhere << true << false;
        QTest::newRow("credential, 302 on the same host") << 302 << false << same << true << false;
        QTest::newRow("302 on the same host") << 302 << false << same << false << true;
        QTest::newRow("307 on the same host") << 307 << false << same << false << true;
        QTest::newRow("relative 303")
            << 303 << false << QStringLiteral("/client/next.php") << false << true;
        QTest::newRow("302 elsewhere") << 302 << false << elsewhere << false << false;
        QTest::newRow("302 by name on the same host")
            << 302 << true << QStringLiteral("http://operator-one.test:%1/client/next.php?u=alice")
            << false << true;
        QTest::newRow("302 to a credential in plain text")
            << 302 << true << QStringLiteral("http://operator-one.test:%1/client/next.php?p=s3")
            << false << false;
    }

    // Runs the redirect rule over real connections with two servers. A refused redirect must end
    // as a Stream error with next.php untouched on both; a followed one must give the answer of
    // the new place.
    void redirects() {
        QFETCH(int, status);
        QFETCH(bool, byName);
        QFETCH(QString, location);
        QFETCH(bool, credential);
        QFETCH(bool, followed);
        FakeOperatorServer server;
        FakeOperatorServer elsewhere;
        QNetworkAccessManager network;
        // The names do not resolve to the fake servers by themselves, so they are routed and tried
        // before the test proper starts. A failure in the setup then shows here and not as a
        // refused redirect.
        QVERIFY(routeAndProbe(network, kFirstName, server));
        QVERIFY(routeAndProbe(network, elsewhereHost(), elsewhere));

        // The markers are replaced by name because arg() fills the lowest one it finds: in a
        // location with only %2 it would put this server's port. The relative location has no
        // marker and stays as it is.
        location.replace(QLatin1String("%1"), QString::number(server.port()))
            .replace(QLatin1String("%2"), QString::number(elsewhere.port()));
        server.enqueue(QStringLiteral("clientlogin.php"), FakeReply::redirect(status, location));
        server.answer(QStringLiteral("next.php"), QStringLiteral("act=1"));
        // The second server would answer if it were asked, so a redirect that was wrongly followed
        // ends in an answer and not in an error that looks like a refusal.
        elsewhere.answer(QStringLiteral("next.php"), QStringLiteral("act=1"));
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        const QString script = QStringLiteral("client/clientlogin.php");
        slot.url = byName ? server.urlAs(kFirstName, script) : server.url(script);
        slot.vars.set(QStringLiteral("u"), QStringLiteral("alice"));
        if (credential)
            slot.vars.set(QStringLiteral("p"), QStringLiteral("0123abcd"));
        slot.send();
        QTRY_COMPARE(out.calls(), 1);
        QCOMPARE(elsewhere.requestCount(), 1); // the probe alone
        // Filtering by script leaves out the first request to clientlogin.php, so the list holds
        // only what the redirect caused.
        const QList<ozlet::test::FakeRequest> next = server.requestsTo(QStringLiteral("next.php"));
        if (!followed) {
            QCOMPARE(out.errors, QList<TransportError>{TransportError::Stream});
            QVERIFY(next.isEmpty());
            return;
        }
        QCOMPARE(out.answers, QStringList{QStringLiteral("act=1")});
        QCOMPARE(next.size(), 1);
        // 307 and 308 keep the method and the body; the others fetch the new place.
        if (status == 307 || status == 308) {
            QCOMPARE(next.first().method, QByteArray("POST"));
            QCOMPARE(next.first().formValue(QStringLiteral("u")), QStringLiteral("alice"));
        } else {
            QCOMPARE(next.first().method, QByteArray("GET"));
        }
    }

    void answersPastTheLimitFail_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Method>("method");
        QTest::newRow("endless, POST") << QStringLiteral("endless") << Method::Post;
        QTest::newRow("endless, GET") << QStringLiteral("endless") << Method::Get;
        QTest::newRow("declared past the limit") << QStringLiteral("declared") << Method::Post;
        QTest::newRow("exactly the limit") << QStringLiteral("exact") << Method::Post;
    }

    // Gives the slot a limit of 262144 bytes and answers that run on, declare too much or fit
    // exactly. Past the limit there must be one Stream error, and at no point may the slot hold
    // more than the limit.
    void answersPastTheLimitFail() {
        QFETCH(QString, kind);
        QFETCH(Method, method);
        constexpr qint64 limit = 256 * 1024;
        FakeOperatorServer server;
        const QString script = QStringLiteral("contactlistxml.php");
        if (kind == QLatin1String("endless"))
            server.enqueue(script, FakeReply::endlessAnswer());
        else if (kind == QLatin1String("declared"))
            server.enqueue(script, FakeReply::endlessAnswer(qint64(1) << 40));
        else
            server.answer(script, QString(limit, QLatin1Char('a')));
        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.url = server.url(QStringLiteral("client/") + script);
        slot.method = method;
        slot.answerLimit = limit;
        // Set up before the send, so that it can follow the exchange from its first byte.
        HeldPeak held(slot);
        slot.send();
        QTRY_COMPARE(out.calls(), 1);
        // Waiting for the replies to go gives a second error the chance to arrive before the count
        // is checked again.
        QTRY_COMPARE(network.findChildren<QNetworkReply*>().size(), 0);
        QCOMPARE(out.calls(), 1); // the failure is reported once
        QVERIFY(held.peak() <= limit);
        QCOMPARE(slot.heldBytes(), 0);
        // The limit is inclusive: an answer of 262144 bytes is delivered whole.
        if (kind == QLatin1String("exact")) {
            QCOMPARE(out.answers.first().size(), limit);
            return;
        }
        QCOMPARE(out.errors, QList<TransportError>{TransportError::Stream});
        if (kind == QLatin1String("endless"))
            QVERIFY(server.requests().first().bodyBytesSent > limit);
    }

    // The fresh request is given its own limit of 131072 bytes, while the silent one passes none
    // and falls back on kAnswerLimit. Both answers are endless, so the test could not finish if
    // either went unlimited.
    void freshAndSilentAnswersHaveALimit() {
        FakeOperatorServer server;
        server.setStanding(QStringLiteral("urls.php"), FakeReply::endlessAnswer());
        server.setStanding(QStringLiteral("updregid.php"), FakeReply::endlessAnswer());
        QNetworkAccessManager network;
        Outcomes out;
        sendFresh(&network, server.url(QStringLiteral("urls.php")), Method::Get, {}, out.onAnswer(),
                  out.onError(), -1, 128 * 1024);
        QTRY_COMPARE(out.errors, QList<TransportError>{TransportError::Stream});
        sendSilent(&network, server.url(QStringLiteral("updregid.php")), Method::Post, {});
        // A silent request reports nothing, so the disappearance of its reply object is the only
        // sign on the client that it was cut off.
        QTRY_COMPARE(network.findChildren<QNetworkReply*>().size(), 0);
        QCOMPARE(out.calls(), 1);
        const auto silent = server.requestsTo(QStringLiteral("updregid.php"));
        QCOMPARE(silent.size(), 1);
        // The server got past kAnswerLimit, which shows that the client read up to its limit and
        // did not drop the answer early.
        QVERIFY(silent.first().bodyBytesSent > kAnswerLimit);
    }

    // Sends that replace each other at every stage of an exchange: before the connection is
    // up, with the request held by a slow server, while an answer streams in, and after it
    // ended; some requests finish and some fail.
    void aThousandSendsOnOneSlot() {
        // The server and the Outcomes are declared before the slot, so they are still there for it
        // when the test ends, however the last exchange went.
        FakeOperatorServer server;
        const QStringList scripts = {QStringLiteral("held.php"), QStringLiteral("ok.php"),
                                     QStringLiteral("endless.php"), QStringLiteral("fail.php"),
                                     QStringLiteral("close.php")};
        server.setStanding(scripts[0], FakeReply::held(FakeReply::answer(QStringLiteral("late"))));
        server.setStanding(scripts[1], FakeReply::answer(QStringLiteral("ok")));
        server.setStanding(scripts[2], FakeReply::endlessAnswer());
        server.setStanding(scripts[3], FakeReply::failure(500));
        server.setStanding(scripts[4], FakeReply::close());
        // Held requests are answered a few requests later, often after the client gave up.
        connect(&server, &FakeOperatorServer::requestReceived, &server, [&server] {
            // The two newest held requests stay waiting. When a third arrives the oldest is
            // released, so held requests do not pile up over a thousand sends.
            const QList<int> held = server.heldRequests();
            if (held.size() > 2)
                server.release(held.first());
        });
        QNetworkAccessManager network;
        Outcomes out;
        RequestSlot slot(&network, out.onAnswer(), out.onError());
        slot.answerLimit = 64 * 1024;
        qint64 peak = 0;
        for (int i = 0; i < 1000; ++i) {
            // Every tenth send is left to finish. Its script comes from indexes 1 to 3, which
            // skips held.php, whose answer may wait for later requests, and close.php.
            const bool settle = i % 10 == 9;
            slot.url = server.url(QStringLiteral("client/") +
                                  (settle ? scripts[1 + (i / 10) % 3] : scripts[i % 5]));
            slot.method = i % 2 ? Method::Post : Method::Get;
            // Taken just before the send, because earlier exchanges may have finished during the
            // event turns. From here on only the new exchange may report, so the count has to rise
            // by exactly one.
            const int before = out.calls();
            slot.send();
            if (settle) {
                QTRY_COMPARE_WITH_TIMEOUT(out.calls(), before + 1, 30000);
                continue;
            }
            // The next send comes a varying way into this exchange.
            for (int turn = 0; turn < i % 7; ++turn) {
                QCoreApplication::processEvents();
                peak = qMax(peak, slot.heldBytes());
            }
        }
        // A last plain exchange shows that the slot still works after all the replacements, and
        // gives answers.last() a known value.
        slot.url = server.url(QStringLiteral("client/ok.php"));
        slot.send();
        QTRY_VERIFY_WITH_TIMEOUT(!slot.busy(), 30000);
        QCOMPARE(out.answers.last(), QStringLiteral("ok"));
        // There are 100 settled sends, with i / 10 running from 0 to 99. 34 of them go to ok.php,
        // 33 to endless.php and 33 to fail.php, which gives at least 34 answers and 66 errors.
        // Unsettled sends may add to both.
        QVERIFY(out.answers.size() >= 34);
        QVERIFY(out.errors.size() >= 66);
        // Any other text would be a cut-off endless answer handed out as if it were whole.
        for (const QString& answer : out.answers)
            QVERIFY(answer == QLatin1String("ok") || answer == QLatin1String("late"));
        QVERIFY(!out.errors.contains(TransportError::Security));
        QVERIFY(peak <= slot.answerLimit);
        server.releaseAll();
        QTRY_COMPARE(network.findChildren<QNetworkReply*>().size(), 0);
    }

    // Other tests lean on these rules of the fake server.
    void fakeServerPicksReplies() {
        // Queued replies are used up before the standing one, and a queue under the full path
        // comes before one under the bare script name, although the name was filled first here.
        FakeOperatorServer server;
        server.answer(QStringLiteral("x.php"), QStringLiteral("by name"));
        server.answer(QStringLiteral("/client/x.php"), QStringLiteral("by path"));
        server.setStanding(QStringLiteral("x.php"), FakeReply::answer(QStringLiteral("standing")));
        QNetworkAccessManager network;
        QStringList answers;
        const QString url = server.url(QStringLiteral("client/x.php"));
        for (int i = 0; i < 4; ++i) {
            sendFresh(
                &network, url, Method::Get, {}, [&answers](const QString& a) { answers.append(a); },
                nullptr);
            // Each answer is awaited before the next request, so the order of the answers is the
            // order in which the server picked its replies.
            QTRY_COMPARE(answers.size(), i + 1);
        }
        sendFresh(
            &network, server.url(QStringLiteral("other/y.php")), Method::Get, {},
            [&answers](const QString& a) { answers.append(a); }, nullptr);
        QTRY_COMPARE(answers.size(), 5);
        // The first two requests empty the two queues, the next two get the standing reply, and
        // y.php, for which nothing is set, gets empty text.
        QCOMPARE(answers,
                 (QStringList{QStringLiteral("by path"), QStringLiteral("by name"),
                              QStringLiteral("standing"), QStringLiteral("standing"), QString()}));
        QCOMPARE(server.requestsTo(QStringLiteral("x.php")).size(), 4);
        QCOMPARE(server.requestsTo(QStringLiteral("/other/y.php")).size(), 1);
        // Indexes start at 0 and count requests to all scripts together, so the fifth request has
        // index 4.
        QCOMPARE(server.requests().last().index, 4);
    }

    // Encoding follows the order in which names were first set. Setting u again changes its value
    // but leaves it in front, and removing p closes the gap.
    void requestVarsKeepOrder() {
        RequestVars vars;
        vars.set(QStringLiteral("u"), QStringLiteral("a"));
        vars.set(QStringLiteral("p"), QStringLiteral("b"));
        vars.set(QStringLiteral("v"), QStringLiteral("5341"));
        vars.set(QStringLiteral("u"), QStringLiteral("c")); // replaced in place
        QCOMPARE(formEncode(vars), QByteArray("u=c&p=b&v=5341"));
        // A null string marks a name that was not set.
        QVERIFY(vars.value(QStringLiteral("x")).isNull());
        vars.remove(QStringLiteral("p"));
        QCOMPARE(formEncode(vars), QByteArray("u=c&v=5341"));
        // p was the only credential name in the set, so none is left once it is removed.
        QVERIFY(!carriesCredential(vars));
    }
};

// These tests need an event loop for networking but no windows, so a core application is enough
// and no display is required.
QTEST_GUILESS_MAIN(RequestSlotTest)
#include "request_slot_test.moc"
