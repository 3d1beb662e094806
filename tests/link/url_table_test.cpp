/*
 * Checks the table of server base URLs from three sides: the defaults that seturls builds from
 * host settings, the XML answers that goturls takes or refuses, and the fetch that geturls makes.
 * Tests act on one AppState, take a snapshot of its thirteen fields with tableOf and compare it
 * after the call. Settings are read when seturls runs, so a test that changes them calls seturls
 * again before it looks at the table. Network tests point homeurl at a local server, set
 * netconnected and then wait, because the answer comes in later through the event loop. The last
 * tests cover how http bases become https ones and which secure port they get.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTest>

#include "link/url_table.h"
#include "shell/app_state.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/recording_network.h"

using namespace ozlet;
using ozlet::test::FakeOperatorServer;
using ozlet::test::FakeReply;
using ozlet::test::RecordingNetwork;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The order of the rows matters. Whole tables are compared as lists, so each expected list must
// name its fields in this order, and the test of urlBases takes its expected order from here too.
Fields tableOf(const AppState& s) {
    return {
        {QStringLiteral("homeurl"), s.homeurl},
        {QStringLiteral("homeurls"), s.homeurls},
        {QStringLiteral("imurl"), s.imurl},
        {QStringLiteral("confurl"), s.confurl},
        {QStringLiteral("activityurl"), s.activityurl},
        {QStringLiteral("statusurl"), s.statusurl},
        {QStringLiteral("imageurl"), s.imageurl},
        {QStringLiteral("avatarurl"), s.avatarurl},
        {QStringLiteral("avatarurlR"), s.avatarurlR},
        {QStringLiteral("uploadurl"), s.uploadurl},
        {QStringLiteral("avmurl"), s.avmurl},
        {QStringLiteral("authurl"), s.authurl},
        {QStringLiteral("authidurl"), s.authidurl},
    };
}

// Reads one field by its table name, so that data rows can name fields as text. The loop runs over
// a temporary list, which the range-for keeps alive until the value has been copied out.
QString fieldOf(const AppState& s, const QString& name) {
    for (const auto& [field, value] : tableOf(s)) {
        if (field == name)
            return value;
    }
    // An unknown name gives a null string and no failure, so data rows must spell the field just
    // as tableOf does.
    return QString();
}

// An element with all thirteen attributes, each value made from a tag.
QString fullElement(const QString& tag) {
    return QStringLiteral("<url home=\"http://%1.example/h/\" homes=\"https://%1.example/hs/\" "
                          "im=\"https://%1.example/im/\" conf=\"https://%1.example/conf/\" "
                          "activity=\"http://%1.example/act/\" status=\"http://%1.example/st/\" "
                          "image=\"http://%1.example/img/\" avatar=\"http://%1.example/av/\" "
                          "avatarR=\"http://%1.example/avr/\" upload=\"https://%1.example/up/\" "
                          "avm=\"https://%1.example/avm/\" auth=\"%1auth.php\" "
                          "authid=\"%1authid.php\"/>")
        .arg(tag);
}

// A state on a fake platform with its default table already filled in. The platform must be
// declared before the state, since members are built in that order and the state's initializer
// uses it; it is also destroyed last.
struct Fixture {
    FakePlatform fp;
    AppState s{fp.platform()};
    Fixture() { seturls(s); }
};

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. Tests build their own Fixture, so no table carries over from
// one test or row to the next.
class UrlTableTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A port shows up in a base only when it is not the usual one for the scheme: plain port 8080
    // stays in activityurl, while 80 and 443 vanish from the web bases.
    void defaultsComeFromTheHostSettings() {
        Fixture f;
        f.fp.settings.setHost(Settings::Role::Web, QStringLiteral("web.example.com"), 80, 443);
        f.fp.settings.setHost(Settings::Role::Activity, QStringLiteral("act.example.com"), 8080,
                              443);
        // The secure port 8443 must leave no trace in the table, because statusurl is an http base
        // and uses the plain port 80.
        f.fp.settings.setHost(Settings::Role::Status, QStringLiteral("st.example.com"), 80, 8443);
        // The fixture's constructor has already built a table from the earlier settings; without
        // this second call the new hosts would not be in it.
        seturls(f.s);
        const Fields expected = {
            {QStringLiteral("homeurl"), QStringLiteral("http://web.example.com/client/")},
            {QStringLiteral("homeurls"), QStringLiteral("https://web.example.com/client/")},
            {QStringLiteral("imurl"), QStringLiteral("https://web.example.com/client/")},
            {QStringLiteral("confurl"), QStringLiteral("https://web.example.com/client/")},
            {QStringLiteral("activityurl"), QStringLiteral("http://act.example.com:8080/client/")},
            {QStringLiteral("statusurl"), QStringLiteral("http://st.example.com/client/")},
            {QStringLiteral("imageurl"), QStringLiteral("http://web.example.com/client/images/")},
            {QStringLiteral("avatarurl"), QStringLiteral("http://web.example.com/images/users/")},
            {QStringLiteral("avatarurlR"),
             QStringLiteral("http://web.example.com/images/imgavatars/")},
            {QStringLiteral("uploadurl"), QStringLiteral("https://web.example.com/client/files/")},
            {QStringLiteral("avmurl"), QStringLiteral("https://web.example.com/avmedia/")},
            {QStringLiteral("authurl"), QStringLiteral("auth.php")},
            {QStringLiteral("authidurl"), QStringLiteral("authid.php")},
        };
        QCOMPARE(tableOf(f.s), expected);
    }

    // An override stands in for scheme, host, port and path together, and is taken even though it
    // puts http in a field that is https by default.
    void anOverrideReplacesOneDefaultWhole() {
        Fixture f;
        f.fp.settings.setBaseOverride(QStringLiteral("homeurls"),
                                      QStringLiteral("http://127.0.0.1:9/x/"));
        seturls(f.s);
        QCOMPARE(f.s.homeurls, QStringLiteral("http://127.0.0.1:9/x/"));
        // By default imurl has the same value as homeurls, but it is built separately and must not
        // follow the override.
        QVERIFY(f.s.imurl.startsWith(QLatin1String("https://")));
    }

    void theLastUrlElementDecidesEveryField() {
        Fixture f;
        // The second element lacks avatar, auth and conf: those fields end up empty.
        const QString second =
            QStringLiteral("<url home=\"http://b.example/h/\" homes=\"https://b.example/hs/\" "
                           "im=\"https://b.example/im/\" activity=\"http://b.example/act/\" "
                           "status=\"http://b.example/st/\" image=\"http://b.example/img/\" "
                           "avatarR=\"http://b.example/avr/\" upload=\"https://b.example/up/\" "
                           "avm=\"https://b.example/avm/\" authid=\"bauthid.php\"/>");
        goturls(f.s, QStringLiteral("<urls>") + fullElement(QStringLiteral("a")) + second +
                         QStringLiteral("</urls>"));
        const Fields expected = {
            {QStringLiteral("homeurl"), QStringLiteral("http://b.example/h/")},
            {QStringLiteral("homeurls"), QStringLiteral("https://b.example/hs/")},
            {QStringLiteral("imurl"), QStringLiteral("https://b.example/im/")},
            {QStringLiteral("confurl"), QStringLiteral("")},
            {QStringLiteral("activityurl"), QStringLiteral("http://b.example/act/")},
            {QStringLiteral("statusurl"), QStringLiteral("http://b.example/st/")},
            {QStringLiteral("imageurl"), QStringLiteral("http://b.example/img/")},
            {QStringLiteral("avatarurl"), QStringLiteral("")},
            {QStringLiteral("avatarurlR"), QStringLiteral("http://b.example/avr/")},
            {QStringLiteral("uploadurl"), QStringLiteral("https://b.example/up/")},
            {QStringLiteral("avmurl"), QStringLiteral("https://b.example/avm/")},
            {QStringLiteral("authurl"), QStringLiteral("")},
            {QStringLiteral("authidurl"), QStringLiteral("bauthid.php")},
        };
        // Qt treats a null and an empty string as equal, so this does not tell a field that was
        // cleared from one set to "".
        QCOMPARE(tableOf(f.s), expected);
    }

    // An answer counts as a whole or not at all. Several rows hold a complete, acceptable element
    // inside a document that is faulty elsewhere, so code that filled in fields while still
    // parsing would fail them.
    void answersThatChangeNothing_data() {
        QTest::addColumn<QString>("answer");
        const QString good = fullElement(QStringLiteral("z"));
        QTest::newRow("no url element")
            << QStringLiteral("<urls><other home=\"http://x/\"/></urls>");
        QTest::newRow("empty") << QString();
        QTest::newRow("no xml") << QStringLiteral("error=1&msg=down");
        QTest::newRow("unclosed root") << QStringLiteral("<urls>") + good;
        QTest::newRow("broken after a good element")
            << QStringLiteral("<urls>") + good + QStringLiteral("<url home=</urls>");
        // The first root is complete and empty, and the good element sits in a second one. XML
        // allows a single root, so the entire text is refused.
        QTest::newRow("two roots")
            << QStringLiteral("<urls/><urls>") + good + QStringLiteral("</urls>");
        // This document is well formed; it changes nothing because only direct children of the
        // root are looked at.
        QTest::newRow("nested url is no child of the root")
            << QStringLiteral("<urls><group>") + good + QStringLiteral("</group></urls>");
    }
    void answersThatChangeNothing() {
        QFETCH(QString, answer);
        Fixture f;
        const Fields before = tableOf(f.s);
        goturls(f.s, answer);
        QCOMPARE(tableOf(f.s), before);
    }

    // The entity names a local file whose text would end up in homeurl if it were expanded. The
    // check holds both when the answer is refused and when it is taken without the file's text.
    void externalEntitiesAreNeverRead() {
        Fixture f;
        goturls(f.s, QStringLiteral("<!DOCTYPE urls [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                    "<urls><url home=\"http://h.example/&x;\"/></urls>"));
        QVERIFY(!f.s.homeurl.contains(QLatin1String("root")));
    }

    // Random and cut-off answers never crash and never leave a field that is not a base.
    void garbageAnswers() {
        // One fixture takes all the answers in turn, so the table checked at the end is what the
        // whole run has left behind.
        Fixture f;
        const QString good =
            QStringLiteral("<urls>") + fullElement(QStringLiteral("g")) + QStringLiteral("</urls>");
        // The upper bound is inclusive: the last round passes the uncut answer, so the noise
        // starts from a table filled with the "g" values.
        for (int cut = 0; cut <= good.size(); ++cut)
            goturls(f.s, good.left(cut));
        // The fixed seed makes the noise the same on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (int i = 0; i < 300; ++i) {
            QString noise;
            const int size = int(random.bounded(120));
            for (int c = 0; c < size; ++c)
                noise.append(QChar(ushort(random.bounded(0x20, 0x7f))));
            goturls(f.s, noise);
            // Raw noise seldom looks like XML, so it is also placed where attributes belong, which
            // takes it further into the parser. With a noise length of 0 this is a well-formed
            // element without attributes, one that empties the fields.
            goturls(f.s, QStringLiteral("<urls><url ") + noise + QStringLiteral("/></urls>"));
        }
        // The two script names are skipped because they have no scheme, and empty values because a
        // missing attribute legitimately leaves one.
        for (const auto& [field, value] : tableOf(f.s)) {
            if (field == QLatin1String("authurl") || field == QLatin1String("authidurl") ||
                value.isEmpty())
                continue;
            QVERIFY2(value.startsWith(QLatin1String("http://")) ||
                         value.startsWith(QLatin1String("https://")),
                     qPrintable(field + QLatin1Char('=') + value));
        }
    }

    // The bare ampersand and the text ahead of the root would each make the XML malformed, so the
    // answer can only be taken if the parser never sees them.
    void textBeforeTheDocumentIsSkipped() {
        Fixture f;
        goturls(f.s, QStringLiteral("1 junk & more\r\n") + QStringLiteral("<urls>") +
                         fullElement(QStringLiteral("j")) + QStringLiteral("</urls>"));
        QCOMPARE(f.s.homeurls, QStringLiteral("https://j.example/hs/"));
        QCOMPARE(f.s.authurl, QStringLiteral("jauth.php"));
    }

    // The table decides where passwords go: a base that is not http(s), or an http base for a
    // field that is https by default, keeps the field as it was; loopback is exempt.
    void unsafeBasesKeepTheField_data() {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        // Lets the rows be written as plain literals; the columns are QString, and the type
        // streamed into a row must match its column.
        const auto row = [](const char* name, const char* attr, const char* field,
                            const char* value, bool taken) {
            QTest::newRow(name) << QString::fromLatin1(attr) << QString::fromLatin1(field)
                                << QString::fromLatin1(value) << taken;
        };
        // The column "taken" says whether the field ends up with the value or keeps its default.
        // What matters is the field's default scheme: homeurls refuses an http base on a remote
        // host, while activityurl further down accepts one.
        row("https field refuses http", "homes", "homeurls", "http://evil.example/c/", false);
        row("https field refuses http, any case", "im", "imurl", "HTTP://evil.example/c/", false);
        row("https field takes https", "homes", "homeurls", "https://new.example/c/", true);
        row("https field takes loopback http", "upload", "uploadurl", "http://127.0.0.1:8080/f/",
            true);
        row("https field takes localhost http", "avm", "avmurl", "http://localhost/avm/", true);
        row("http field takes http", "activity", "activityurl", "http://act2.example/c/", true);
        row("http field takes https", "home", "homeurl", "https://h2.example/c/", true);
        row("file scheme", "status", "statusurl", "file:///etc/", false);
        row("javascript", "avatar", "avatarurl", "javascript:alert(1)//", false);
        row("ftp", "conf", "confurl", "ftp://files.example/", false);
        row("no scheme", "image", "imageurl", "www.example.com/client/", false);
        row("no host", "avatarR", "avatarurlR", "http:///path/", false);
        row("relative", "homes", "homeurls", "/client/", false);
        // The last two fields hold script names and not bases, so the rules on scheme and host do
        // not apply to them.
        row("auth taken as it comes", "auth", "authurl", "other/auth.php?x=1", true);
        row("authid taken as it comes", "authid", "authidurl", "authid2.php", true);
    }
    void unsafeBasesKeepTheField() {
        QFETCH(QString, attribute);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, taken);
        Fixture f;
        const QString before = fieldOf(f.s, field);
        // The value goes into the attribute unescaped, so a row must not contain a quote, an
        // ampersand or a less-than sign; the document would be malformed and refused for that
        // reason instead.
        goturls(f.s, QStringLiteral("<urls><url %1=\"%2\"/></urls>").arg(attribute, value));
        QCOMPARE(fieldOf(f.s, field), taken ? value : before);
    }

    void refreshFetchesUrlsPhpAndTakesItsAnswer() {
        FakeOperatorServer server;
        Fixture f;
        // The script name is appended to homeurl, so the base with the path c/ leads to the
        // request path /c/urls.php checked below.
        f.fp.settings.setBaseOverride(QStringLiteral("homeurl"), server.url(QStringLiteral("c/")));
        seturls(f.s);
        server.answer(QStringLiteral("urls.php"), QStringLiteral("<?xml version=\"1.0\"?><urls>") +
                                                      fullElement(QStringLiteral("n")) +
                                                      QStringLiteral("</urls>"));
        f.s.netconnected = true;
        geturls(f.s);
        // Waiting on a field of the answer also proves that it was applied. The answer replaces
        // homeurl as well, so another geturls from here would no longer go to the local server.
        QTRY_COMPARE(f.s.homeurls, QStringLiteral("https://n.example/hs/"));
        QCOMPARE(server.requestCount(), 1);
        const auto request = server.requests().first();
        QCOMPARE(request.method, QByteArrayLiteral("GET"));
        QCOMPARE(request.path, QStringLiteral("/c/urls.php"));
        QVERIFY(request.rawQuery.isEmpty());
        QVERIFY(request.body.isEmpty());
        QVERIFY(f.s.netconnected);
    }

    void nothingIsSentWhileOffline() {
        FakeOperatorServer server;
        Fixture f;
        f.fp.settings.setBaseOverride(QStringLiteral("homeurl"), server.url(QStringLiteral("c/")));
        seturls(f.s);
        f.s.netconnected = false;
        geturls(f.s);
        // A probe after it: once the probe arrives, a request sent before would have, too.
        f.s.netconnected = true;
        // The probe's answer has no url element, so it leaves the table, and with it the server's
        // address in homeurl, as it was.
        server.answer(QStringLiteral("urls.php"), QStringLiteral("<urls/>"));
        geturls(f.s);
        QTRY_COMPARE(server.requestCount(), 1);
        QTRY_VERIFY(server.requests().first().answered);
        // Counted again after the first request was answered: a request from the offline call that
        // arrived behind the probe would make it 2.
        QCOMPARE(server.requestCount(), 1);
    }

    void aFailedRefreshChangesNothing_data() {
        // Zero and -1 are not HTTP statuses. They select a connection closed without an answer and
        // an answer that never ends.
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("not found") << 404;
        QTest::newRow("closed") << 0;
        QTest::newRow("an answer without end") << -1;
    }
    void aFailedRefreshChangesNothing() {
        QFETCH(int, status);
        FakeOperatorServer server;
        Fixture f;
        f.fp.settings.setBaseOverride(QStringLiteral("homeurl"), server.url(QStringLiteral("c/")));
        seturls(f.s);
        const Fields before = tableOf(f.s);
        // Both the refresh and the probe ask for urls.php, so the failing reply has to stand for
        // two requests. The error statuses come with a full, valid table, which shows that the
        // status alone is enough to refuse it.
        if (status == 0)
            server.setStanding(QStringLiteral("urls.php"), FakeReply::close());
        else if (status < 0)
            server.setStanding(QStringLiteral("urls.php"), FakeReply::endlessAnswer());
        else
            server.setStanding(QStringLiteral("urls.php"),
                               FakeReply::answer(QStringLiteral("<urls>") +
                                                     fullElement(QStringLiteral("e")) +
                                                     QStringLiteral("</urls>"),
                                                 status));
        f.s.netconnected = true;
        bool failed = false;
        // The refresh and a probe on the same network: the probe's failure comes after.
        geturls(f.s);
        // The probe asks for the same script and so meets the same failure. Its success callback
        // does nothing, so if it were answered normally, the wait below would time out.
        sendFresh(
            f.s.platform.network, server.url(QStringLiteral("c/urls.php")), Method::Get,
            RequestVars(), [](const QString&) {}, [&failed](TransportError) { failed = true; });
        QTRY_VERIFY(failed);
        QCOMPARE(tableOf(f.s), before);
        QVERIFY(f.s.netconnected);
        if (status < 0) {
            // Replies are children of the access manager until they are deleted, so a count of 0
            // means that neither endless download is still held.
            QTRY_COMPARE(f.fp.network.findChildren<QNetworkReply*>().size(), 0);
            // More than the limit was sent, so the download was ended by its size and not by some
            // earlier error.
            QVERIFY(server.requests().first().bodyBytesSent > kAnswerLimit);
        }
    }

    void urlsPhpIsFetchedOverTls() {
        Fixture f;
        RecordingNetwork network;
        // The state already exists at this point; the test relies on geturls reaching the network
        // through the platform bundle when it sends.
        f.fp.bundle.network = &network;
        f.fp.settings.setHost(Settings::Role::Web, QStringLiteral("www.example.com"), 80, 8443);
        seturls(f.s);
        // The table keeps its http base. The move to https on the web role's secure port, 8443
        // here, happens only when the request is made.
        QCOMPARE(f.s.homeurl, QStringLiteral("http://www.example.com/client/"));
        f.s.netconnected = true;
        geturls(f.s);
        QTRY_COMPARE(network.seen.size(), 1);
        QCOMPARE(network.seen.first(),
                 QUrl(QStringLiteral("https://www.example.com:8443/client/urls.php")));
    }

    void secureBaseForms_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("secure");
        const auto row = [](const char* name, const char* base, const char* secure) {
            QTest::newRow(name) << QString::fromLatin1(base) << QString::fromLatin1(secure);
        };
        row("http web host", "http://www.quomar.com/client/", "https://www.quomar.com/client/");
        row("already https", "https://a.example/client/", "https://a.example/client/");
        row("other host, port dropped", "http://a.example:8080/c/", "https://a.example/c/");
        row("loopback stays", "http://127.0.0.1:5000/c/", "http://127.0.0.1:5000/c/");
        row("empty", "", "");
    }
    void secureBaseForms() {
        QFETCH(QString, base);
        QFETCH(QString, secure);
        Fixture f;
        QCOMPARE(secureBase(f.s, base), secure);
    }

    // A request carrying a credential on an http base is upgraded on the secure port of that
    // base's own role, also where two roles share a host; a URL alone (a silent link) takes
    // the port of the first role on its host. Loopback fixtures never reach the upgrade.
    void credentialRequestsUseTheirRolesSecurePort_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("sharedHost");
        QTest::addColumn<QString>("upgraded");
        QTest::addColumn<QString>("byUrl");
        const auto row = [](const char* name, const char* field, bool shared, const char* upgraded,
                            const char* byUrl) {
            QTest::newRow(name) << QString::fromLatin1(field) << shared
                                << QString::fromLatin1(upgraded) << QString::fromLatin1(byUrl);
        };
        row("web", "homeurl", false, "https://web.example.com:8443/client/x.php",
            "https://web.example.com:8443/client/x.php");
        row("activity", "activityurl", false, "https://act.example.com:8444/client/x.php",
            "https://act.example.com:8444/client/x.php");
        row("status", "statusurl", false, "https://st.example.com:8445/client/x.php",
            "https://st.example.com:8445/client/x.php");
        // Only a shared host tells the two ways apart. The request knows it belongs to the
        // activity role and gets 8444, while the bare URL matches the web role first and gets
        // 8443.
        row("activity on the web host", "activityurl", true,
            "https://web.example.com:8444/client/x.php",
            "https://web.example.com:8443/client/x.php");
        row("status on the web host", "statusurl", true,
            "https://web.example.com:8445/client/x.php",
            "https://web.example.com:8443/client/x.php");
        row("web beside them", "homeurl", true, "https://web.example.com:8443/client/x.php",
            "https://web.example.com:8443/client/x.php");
    }
    void credentialRequestsUseTheirRolesSecurePort() {
        QFETCH(QString, field);
        QFETCH(bool, sharedHost);
        QFETCH(QString, upgraded);
        QFETCH(QString, byUrl);
        Fixture f;
        const QString web = QStringLiteral("web.example.com");
        f.fp.settings.setHost(Settings::Role::Web, web, 80, 8443);
        f.fp.settings.setHost(Settings::Role::Activity,
                              sharedHost ? web : QStringLiteral("act.example.com"), 80, 8444);
        f.fp.settings.setHost(Settings::Role::Status,
                              sharedHost ? web : QStringLiteral("st.example.com"), 80, 8445);
        seturls(f.s);
        // The two lists must run in parallel, since the position of a name in one picks the member
        // pointer from the other. A name that is not in the list gives -1, which is no valid index
        // for at().
        QString LinkState::*const base = urlFields().at(urlFieldNames().indexOf(field));
        // Each row must start from an http base, or there would be nothing to upgrade. The
        // parentheses are needed because a member call binds tighter than the .* operator.
        QVERIFY((f.s.*base).startsWith(QLatin1String("http://")));
        RequestVars vars;
        vars.set(QStringLiteral("u"), QStringLiteral("alice"));
        vars.set(QStringLiteral("p"), QStringLiteral("0123456789abcdef"));
        const QString url = f.s.*base + QStringLiteral("x.php");
        // The port is looked up through the member pointer, which still identifies the role when
        // the host does not; the line below has only the text of the URL to go by.
        QCOMPARE(effectiveUrl(url, Method::Post, vars, securePort(f.s, base)), upgraded);
        QCOMPARE(secureBase(f.s, url), byUrl);
    }

    // The one list of the table's bases: every field but the two script names, as they stand.
    void theBasesAreTheTablesFieldsButTheScripts() {
        // The expected list follows the order of tableOf, so urlBases has to return its values in
        // that order and not just the same set.
        Fixture f;
        QStringList expected;
        for (const auto& [field, value] : tableOf(f.s)) {
            if (field != QLatin1String("authurl") && field != QLatin1String("authidurl"))
                expected.append(value);
        }
        QCOMPARE(urlBases(f.s), expected);
        QCOMPARE(urlFieldNames().size(), 13);
        // With true, the names leave out the two scripts: 13 less authurl and authidurl is 11.
        QCOMPARE(urlFieldNames(true).size(), 11);
    }
};

// Network replies need an event loop but no windows, so a core application is enough and the test
// runs without a display.
QTEST_GUILESS_MAIN(UrlTableTest)
#include "url_table_test.moc"
