/*
 * Runs the client against a fake operator server and a fake media server, and checks that gateway
 * callbacks disturb nothing and that two passwords stay where they belong. The callback tests
 * bring up a call, a conference or a bare connection, note its state, send a callback with a ping
 * behind it, and compare once the ping's response is back. The password test plays one session
 * from login to logout inside an inner block. The servers and the log list outlive that block, so
 * their records can be searched after the client is gone.
 */
#include <QDirIterator>
#include <QTest>

#include "calls/call_devices.h"
#include "calls/conference.h"
#include "calls/conference_media.h"
#include "calls/phone_calls.h"
#include "link/login.h"
#include "link/logout.h"
#include "link/url_table.h"
#include "media/location.h"
#include "media/upload.h"
#include "screens/jj_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/login_panel.h"
#include "shell/startup.h"
#include "support/call_fixture.h"
#include "support/probes.h"
#include "ui/button.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// voiceCallUp sets the reply to kInit. kEnd is expected once after a hang-up and not at all after
// a gateway callback.
const QString kInit = QStringLiteral("jovjovinit.php");
const QString kEnd = QStringLiteral("jovjovend.php");

// The texts the gateway ends a phone call with, and one it does not.
const char* const kStates[] = {"onUaCallClosed",  "onUaCallCancelled", "onUaCallFailed",
                               "onUaCallRefused", "onCallRefused",     "onUaCallRinging"};

// Gives seven rows: six callState rows, one for each text, and one connected row with two
// arguments. QFETCH looks columns up by name and type, so a change here has to be made in the test
// as well.
void addGatewayRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("args");
    for (const char* state : kStates)
        QTest::addRow("callState %s", state) << "callState" << QVariantList{QLatin1String(state)};
    QTest::newRow("connected") << "connected"
                               << QVariantList{QStringLiteral("a"), QStringLiteral("b")};
}

// The same rows for an app-to-app call and for a conference.
void addCallGatewayRows() {
    QTest::addColumn<bool>("conference");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("args");
    // Two passes over the seven callbacks give fourteen rows. The call or conference prefix keeps
    // the row names apart, and the bool tells the test which setup to run.
    for (const bool conference : {false, true}) {
        const char* call = conference ? "conference" : "call";
        for (const char* state : kStates)
            QTest::addRow("%s callState %s", call, state)
                << conference << "callState" << QVariantList{QLatin1String(state)};
        QTest::addRow("%s connected", call)
            << conference << "connected" << QVariantList{QStringLiteral("a"), QStringLiteral("b")};
    }
}

// A ping response carries the mark of its ping, so a mark must not have been used earlier on the
// same server, or this would be true too soon.
bool settled(FakeMediaServer& server, quint32 mark) {
    return server.pingResponses().contains(mark);
}

// Sends the gateway's call and waits until the client has read it.
void gatewayCalls(FakeMediaServer& media, const QString& name, const QVariantList& args,
                  quint32 mark) {
    media.sendCommand(name, 0, args);
    // The ping has to follow the command. Its response then shows that the command was read first;
    // without it, a test that expects no change could pass before the callback had arrived.
    media.sendPing(mark);
    QTRY_VERIFY(settled(media, mark));
}

// The calling side with its call up and counting.
void voiceCallUp(CallFixture& f, const FakeMediaServer& media) {
    // The reply is set before the call starts, so the request finds it waiting. The address of the
    // fake media server replaces %1, which leads the client to it.
    f.operatorServer.answer(kInit,
                            QStringLiteral("1<x nc=\"%1\" / > <y sec=\"F\" / >").arg(media.url()));
    f.select(0);
    navigateto(f.s, QStringLiteral("jovjov"));
    // ns and nsout are null while no call is up, so each pointer is tested before isOpen is called
    // on it. The macro returns from the enclosing function on a timeout, which is why these
    // helpers return void.
    QTRY_VERIFY(f.s.ns && f.s.ns->isOpen() && f.s.nsout && f.s.nsout->isOpen());
    f.tick(2);
}

// A conference with the peer up: the keepalive names the peer and the media server, the own
// stream publishes and the peer's plays.
void conferenceUp(CallFixture& f, const FakeMediaServer& media) {
    f.s.confurl = f.operatorServer.url(QStringLiteral("client/"));
    setupConferenceMedia(f.s);
    // A standing reply serves repeated requests, so later keepalives get the same peer and media
    // server as the first.
    f.operatorServer.setStanding(
        QStringLiteral("keepaliveconf.php"),
        FakeReply::answer(
            QStringLiteral("1<cpart1>2002||bob</cpart1><nc>%1</nc>").arg(media.url())));
    f.s.netconnected = true;
    f.s.contype = QStringLiteral("VOICE");
    f.s.confid = QStringLiteral("c77");
    showJoiningConference(f.s);
    f.s.myconference = false;
    startjjcon(f.s);
    // A conference is up when nsout and ns1 are open, where a voice call needs nsout and ns. The
    // callback test picks the stream it checks by the same rule.
    QTRY_VERIFY(f.s.nsout && f.s.nsout->isOpen() && f.s.ns1 && f.s.ns1->isOpen());
    f.tick(2);
}

// Counts the streams whose published value is not null. One stream that publishes and one that
// only plays give 1, which is what both a call and a conference should show.
int publishedStreams(const FakeMediaServer::SessionRecord& session) {
    int n = 0;
    for (const auto& stream : session.streams)
        n += stream.published.isNull() ? 0 : 1;
    return n;
}

// Every text a value of the wire holds, strings of objects and arrays included.
void collectTexts(const QVariant& v, QStringList& out) {
    // canConvert is also true for types that can merely be converted, so the exact type is
    // compared too. Property names are collected along with the values, so a text used as a name
    // is found as well.
    if (v.canConvert<FakeAmfObject>() && v.userType() == qMetaTypeId<FakeAmfObject>()) {
        for (const auto& [name, value] : v.value<FakeAmfObject>().properties) {
            out << name;
            collectTexts(value, out);
        }
    } else if (v.userType() == QMetaType::QVariantList) {
        for (const QVariant& item : v.toList())
            collectTexts(item, out);
    } else {
        // Numbers and the like become their text here; a value with no text form adds an empty
        // string.
        out << v.toString();
    }
}

// What the client told the media server: the connect, every command and every media or data
// message.
QByteArray rtmpSent(const FakeMediaServer& media) {
    // Message payloads are added as raw bytes and decoded values as UTF-8 text, so a text is found
    // in either form. The newline between values keeps two neighbours from forming a false match:
    // "ab" and "cd" do not contain "bc".
    QByteArray out;
    for (int i = 0; i < media.sessions(); ++i) {
        const FakeMediaServer::SessionRecord& session = media.session(i);
        QStringList texts;
        collectTexts(QVariant::fromValue(session.connectObject), texts);
        collectTexts(session.connectArgs, texts);
        QList<FakeMediaServer::Command> commands = session.commands;
        for (const auto& stream : session.streams) {
            // Commands sent on a stream are recorded with that stream, so they join the session's
            // own before the texts are taken.
            commands << stream.commands;
            for (const auto& m : stream.data + stream.media)
                out += m.payload;
        }
        for (const auto& c : commands) {
            texts << c.name;
            collectTexts(c.commandObject, texts);
            collectTexts(c.args, texts);
        }
        for (const auto& m : session.messages)
            out += m.payload;
        out += texts.join(QLatin1Char('\n')).toUtf8();
    }
    return out;
}

// Each request as the operator's server read it: target, form, body and parts.
QByteArray requestText(const FakeRequest& r) {
    // The raw query and body stand beside the decoded pairs and the parts, so a value is found
    // whether it was sent encoded, as a form field or inside an uploaded file.
    QByteArray out = r.target + '\n' + r.rawQuery + '\n' + r.body + '\n';
    for (const auto& [n, v] : r.query + r.form)
        out += (n + QLatin1Char('=') + v + QLatin1Char('\n')).toUtf8();
    for (const FakePart& p : r.parts)
        out += p.name.toUtf8() + '=' + p.bytes + '\n';
    return out;
}

// Looks for the text as UTF-8, as UTF-16 in the machine's byte order, and percent-encoded. Each
// UTF-16 unit takes two bytes, hence size() * 2: "ab" is sought as four bytes. The text must not
// be empty, since an empty one is found in any bytes.
bool holds(const QByteArray& bytes, const QString& secret) {
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    return bytes.contains(secret.toUtf8()) || bytes.contains(utf16) ||
           bytes.contains(QUrl::toPercentEncoding(secret));
}

} // namespace

class PhoneCallsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The gateway's callbacks during an app-to-app call or a conference change nothing of it.
    void gatewayCallbacksLeaveAnAppToAppCallAlone_data() { addCallGatewayRows(); }
    void gatewayCallbacksLeaveAnAppToAppCallAlone() {
        QFETCH(bool, conference);
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        if (conference)
            conferenceUp(f, media);
        else
            voiceCallUp(f, media);
        const rtmp::MediaConnection* nc = f.s.nc;
        // The pointers are kept to compare identity, not content. A slot that is null now has to
        // stay null, so a stream made in an unused slot is noticed too.
        const QList<const rtmp::MediaStream*> streams{f.s.ns, f.s.nsout, f.s.ns1};
        const double counter = conference ? f.s.concounter : f.s.callcounter;
        const QStringList sent = media.commandNames();
        const qsizetype made = media.session(0).streams.size();
        const QStringList shown = f.shownScreens();
        // The microphone has to be running before the callback, or the same check afterwards would
        // prove nothing.
        QVERIFY(f.fp.microphone.isActive());

        gatewayCalls(media, name, args, 7);
        // One tick lets a living call count on by one. A counter of 2 must read 3 below: 2 would
        // mean the callback stopped the counting, and a lower value that it was reset.
        f.tick(1);

        QVERIFY(f.up());
        QCOMPARE(f.s.nc, nc);
        QCOMPARE((QList<const rtmp::MediaStream*>{f.s.ns, f.s.nsout, f.s.ns1}), streams);
        QVERIFY(f.s.nsout->isOpen());
        QVERIFY(conference ? f.s.ns1->isOpen() : f.s.ns->isOpen());
        QVERIFY(f.s.injjcall);
        QCOMPARE(f.s.injjconf, conference);
        QVERIFY(!phoneCallUp(f.s));
        QVERIFY(f.fp.microphone.isActive());
        QCOMPARE(conference ? f.s.concounter : f.s.callcounter, counter + 1);
        QVERIFY(ui::isShown(conference ? static_cast<QWidget*>(f.s.jjconTab)
                                       : static_cast<QWidget*>(f.s.jjTab)));
        QCOMPARE(f.shownScreens(), shown);
        // No remote call, no new stream, nothing published but the call's own stream.
        QCOMPARE(media.commandNames(), sent);
        QCOMPARE(media.session(0).streams.size(), made);
        QCOMPARE(publishedStreams(media.session(0)), 1);
        QVERIFY(f.requestsTo(kEnd).isEmpty());
        QVERIFY(op.requestsTo(QStringLiteral("delconf.php")).isEmpty());
        QVERIFY(f.messages().isEmpty());
    }

    // With no call up, the connection stays as it is and no stream is made.
    void gatewayCallbacksWithNoCallChangeNothing_data() { addGatewayRows(); }
    void gatewayCallbacksWithNoCallChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        FakeMediaServer media;
        MediaLinkFixture f(media);
        // Only the connection is opened here, so ns and nsout are still null and the session has
        // no streams when the callback comes.
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        const rtmp::MediaConnection* nc = f.s.nc;
        const QStringList sent = media.commandNames();
        const QStringList shown = f.shownScreens();

        gatewayCalls(media, name, args, 3);

        QVERIFY(f.up());
        QCOMPARE(f.s.nc, nc);
        QVERIFY(f.s.ns == nullptr && f.s.nsout == nullptr);
        QVERIFY(media.session(0).streams.isEmpty());
        QCOMPARE(media.commandNames(), sent);
        QCOMPARE(f.shownScreens(), shown);
        QVERIFY(f.messages().isEmpty());
    }

    // A login, a voice call, an upload, a location share and a logout: the typed password
    // goes only in the login's request, the gateway's nowhere.
    void thePasswordsStayWhereTheyBelong() {
        const QString typed = QStringLiteral("Typed-Pass-7");
        const QString gateway = QStringLiteral("Gw-Pass-9");
        QStringList logged;
        // The list is set before the handler that fills it is installed. At the end the order is
        // reversed, so no message is written after the list has been let go.
        g_logged = &logged;
        const QtMessageHandler old = qInstallMessageHandler(captureMessages);
        FakeOperatorServer op;
        FakeMediaServer media;
        QString storage;
        {
            // The fixture is destroyed at the end of this block, while the handler is still
            // installed, so messages logged during its teardown are searched as well.
            CallFixture f(op, media);
            pointOperatorBasesAt(f.fp.settings, op);
            seturls(f.s);
            setStartupTexts(f.s);
            setupLoginScreen(f.s);
            makeMainRequestSlots(f.s);
            makeLocationShareSlot(f.s);
            setupFileScreens(f.s);
            storage = f.fp.files.absolutePath(FileStore::Root::AppStorage, QString());
            // The reply is a line of name=value pairs, so the address in fss is percent-encoded.
            // The gateway password travels in sp.
            op.answer(QStringLiteral("clientlogin.php"),
                      QStringLiteral("act=1&uid=48213&user=alice01&pwd="
                                     "0123456789abcdef0123456789abcdef&pos=POSKEY77&tos=TOSKEY88"
                                     "&andsec=T&ss=sip.example&sr=realm1&su=gwuser&sp=") +
                          gateway + QStringLiteral("&fss=rtmp%3A%2F%2Fm.example%2Fsip&msg="));
            f.s.LoginTab->lusername->setText(MediaLinkFixture::alice);
            f.s.LoginTab->lpassword->setText(typed);
            login(f.s);
            QTRY_VERIFY(f.s.loggedin);
            // This shows that the client really holds the gateway password. Only then does its
            // absence from requests, files and log mean anything.
            QCOMPARE(f.s.SPassword->text(), gateway);

            voiceCallUp(f, media);
            f.s.jjTab->Endjjcall->click();
            // Each step waits for its request to reach the server before the next one starts, so
            // the record searched at the end covers them all.
            QTRY_COMPARE(f.requestsTo(kEnd).size(), 1);

            QTemporaryDir pictures;
            QImage image(24, 16, QImage::Format_RGB32);
            image.fill(Qt::blue);
            const QString picture = pictures.filePath(QStringLiteral("pick.png"));
            QVERIFY(image.save(picture));
            f.s.sendfiletype = QStringLiteral("IM");
            getfiletosend(f.s);
            QVERIFY(f.fp.picker.pick(picture));
            QTRY_VERIFY(!op.requestsTo(QStringLiteral("sharefile.php")).isEmpty());

            // Bob is not reached directly, so the share goes through the server.
            f.setPeerField(contactfield::KAType, QStringLiteral("S"));
            f.s.sharelocationwuser = MediaLinkFixture::bob;
            getlocation(f.s, true);
            // The position is delivered after getlocation has been called, and the request to
            // sendloc.php is awaited after that.
            QVERIFY(f.fp.position.deliver(52.5, 13.4));
            QTRY_VERIFY(!op.requestsTo(QStringLiteral("sendloc.php")).isEmpty());

            logout(f.s, true);
            QTRY_VERIFY(!op.requestsTo(QStringLiteral("clientlogout.php")).isEmpty());
            QVERIFY(!f.s.loggedin);

            // Everything the run left under the storage folder.
            QDirIterator files(storage, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                QVERIFY2(!holds(bytes, typed) && !holds(bytes, gateway),
                         qPrintable(file.fileName()));
            }
        }
        qInstallMessageHandler(old);
        g_logged = nullptr;

        int logins = 0;
        for (const FakeRequest& r : op.requests()) {
            const bool isLogin = r.path.endsWith(QLatin1String("/clientlogin.php"));
            logins += isLogin ? 1 : 0;
            const QByteArray text = requestText(r);
            // The comparison works both ways: the login request must hold the typed password, and
            // every other request must not. The count of logins below makes sure that the login
            // case occurred exactly once.
            QVERIFY2(holds(text, typed) == isLogin, r.target.constData());
            QVERIFY2(!holds(text, gateway), r.target.constData());
        }
        QCOMPARE(logins, 1);
        const QByteArray wire = rtmpSent(media);
        QVERIFY(wire.contains("publish") && wire.contains("play")); // the record is not empty
        QVERIFY(!holds(wire, typed) && !holds(wire, gateway));
        const QByteArray log = logged.join(QLatin1Char('\n')).toUtf8();
        QVERIFY(!holds(log, typed) && !holds(log, gateway));
    }
};

// The test class is declared in a .cpp file, so the moc output is included after it; without that
// its meta-object code would be missing at link time.
QTEST_MAIN(PhoneCallsTest)
#include "phone_calls_test.moc"
