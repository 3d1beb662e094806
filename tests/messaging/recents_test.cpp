#include <QRandomGenerator>
#include <QWheelEvent>
#include <QtTest>

#include "model/call_row_fields.h"
#include "model/chat_row_fields.h"
#include "recents_fixture.h"
#include "screens/callhistory_panel.h"
#include "screens/jj_panel.h"
#include "screens/logsdelete_panel.h"
#include "shell/router.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/visibility.h"
#include "widgets/recents_rows.h"

using namespace ozlet;
using namespace ozlet::test;
namespace cr = chatrowfield;
namespace cl = callrowfield;

namespace {

const QString kScript = QStringLiteral("callhistoryxml.php");
const QDateTime kNow(QDate(2025, 12, 5), QTime(9, 5));

QString rec(const QString& id, const QString& from, const QString& to, const QString& seconds,
            const QString& status, const QString& date = QStringLiteral("Dec 4 2025 10:00")) {
    return QStringLiteral("<chrec id=\"%1\" chfnumber=\"%2\" chtnumber=\"%3\" chdate=\"%4\" "
                          "chduration=\"%5\" chstatus=\"%6\" />")
        .arg(id, from, to, date, seconds, status);
}

QString history(const QStringList& recs) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><callhistory>") +
           recs.join(QString()) + QStringLiteral("</callhistory>");
}

QStringList column(const RecordList& rows, const QString& field) {
    QStringList out;
    for (const Record& r : rows.rows())
        out.append(r.str(field));
    return out;
}

struct Fixture : RecentsFixture {
    // Three conversations: bob's last line is the user's, meg's is hers, alice's two unread
    // lines end in a video; a log without text, a stranger's log and the user's own files.
    void seedChats() {
        writeLog(
            QStringLiteral("alice"),
            {QStringLiteral("me: (at 4-JAN-15 8:00) hi"),
             QStringLiteral("<unread>alice (at 5-JAN-15 9:07) first"),
             QStringLiteral("<unread>alice (at 5-JAN-15 9:07) see you<vid>https://m/v.flv</vid>")},
            QDateTime::fromMSecsSinceEpoch(999999999000));
        writeLog(QStringLiteral("meg"), {QStringLiteral("meg: (at 5-DEC-25 7:05) hey there")},
                 QDateTime::fromMSecsSinceEpoch(1000000000000));
        // A stray line break after the last line hides nothing.
        writeLog(QStringLiteral("bob"),
                 {QStringLiteral("bob: (at 5-DEC-25 9:00) hello"),
                  QStringLiteral("me: (at 5-DEC-25 9:04) on my way")},
                 kNow, QStringLiteral("\n"));
        writeLog(QStringLiteral("cat"), {QString()}, kNow);
        s.dpclistControl.append(ContactRow(QStringLiteral("cat")));
        writeLog(QStringLiteral("zed"), {QStringLiteral("zed: (at 5-DEC-25 9:00) psst")}, kNow);
        QVERIFY(fp.files.write(FileStore::Root::AppStorage,
                               QStringLiteral("Quomar/logs/me/medelay.log"), "x"));
    }

    // Loads the call history as the Calls tab does, with this answer.
    void loadCalls(const QString& answer) {
        server.answer(kScript, answer);
        const int before = int(sentTo(kScript).size());
        Q_EMIT s.callhistoryTab->callsSel->released();
        QTRY_VERIFY(sentTo(kScript).size() > before && sentTo(kScript).last().answered);
        QTRY_VERIFY(s.chloadedinit && s.callsList != nullptr &&
                    s.callsList->rowCount() == s.dpchlist.length());
    }
};

} // namespace

class RecentsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chatRowsFromTheLogs() {
        Fixture f;
        f.seedChats();
        f.s.chloadedinit = true; // no call load here
        getimfilelist(f.s);
        // Newest log first, the times compared as numbers.
        QCOMPARE(
            column(f.s.dpchlist, cr::data),
            (QStringList{QStringLiteral("bob"), QStringLiteral("meg"), QStringLiteral("alice")}));
        QCOMPARE(column(f.s.dpchlist, cr::Sort),
                 (QStringList{QString::number(kNow.toMSecsSinceEpoch()),
                              QStringLiteral("1000000000000"), QStringLiteral("999999999000")}));
        QCOMPARE(column(f.s.dpchlist, cr::UserName),
                 (QStringList{QStringLiteral("Bob B"), QStringLiteral("Meg M"),
                              QStringLiteral("Alice A")}));
        QCOMPARE(column(f.s.dpchlist, cr::Lastmessage),
                 (QStringList{QStringLiteral("Me: on my way"), QStringLiteral("hey there"),
                              QStringLiteral("see you (video)")}));
        QCOMPARE(column(f.s.dpchlist, cr::Unread),
                 (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2")}));
        QCOMPARE(column(f.s.dpchlist, cr::Ago), (QStringList{QStringLiteral("About a minute ago"),
                                                             QStringLiteral("About 2 hours ago"),
                                                             QStringLiteral("3986 days ago")}));
        QCOMPARE(column(f.s.dpchlist, cr::Status), QStringList(3, QStringLiteral("IM")));
        QCOMPARE(f.s.dpchlist.at(2).str(cr::Pic),
                 QStringLiteral("https://a.example/avatars/alice.png"));
        // The list view shows them, titled "Texts".
        QVERIFY(ui::isShown(f.s.chatsList));
        QVERIFY(!ui::isShown(f.s.callsList));
        QCOMPARE(f.s.chatsList->rowCount(), 3);
        QCOMPARE(f.s.callhistoryTab->chtitle->text(), QStringLiteral("Texts"));
    }

    // A name that merely begins with the user's is a peer's line.
    void ownLinesOnlyByTheWholeName() {
        Fixture f;
        f.s.user = QStringLiteral("bob");
        f.s.dpclistControl.append(ContactRow(QStringLiteral("bobby")).name(QStringLiteral("By")));
        f.s.chloadedinit = true;
        QVERIFY(f.fp.files.write(
            FileStore::Root::AppStorage, QStringLiteral("Quomar/logs/bob/bobby.log"),
            encryptLogLine(f.s, QStringLiteral("bobby: (at 5-DEC-25 9:00) yo")).toUtf8()));
        QVERIFY(f.fp.files.write(
            FileStore::Root::AppStorage, QStringLiteral("Quomar/logs/bob/alice.log"),
            encryptLogLine(f.s, QStringLiteral("bob (at 5-DEC-25 9:00) yo")).toUtf8()));
        getimfilelist(f.s);
        QCOMPARE(f.s.dpchlist.length(), 2);
        for (const Record& r : f.s.dpchlist.rows())
            QCOMPARE(r.str(cr::Lastmessage), r.str(cr::data) == QLatin1String("bobby")
                                                 ? QStringLiteral("yo")
                                                 : QStringLiteral("Me: yo"));
    }

    // The first build of a login fills the heads and the contacts' last texts, then loads the
    // call history quietly: last-call lines and the cache, the chats staying on screen.
    void firstBuildFillsHeadsAndLastLinesOnce() {
        Fixture f;
        f.seedChats();
        f.server.answer(
            kScript, history({rec(QStringLiteral("1"), QStringLiteral("me"), QStringLiteral("bob"),
                                  QStringLiteral("45"), QStringLiteral("JCALL"))}));
        getimfilelist(f.s);
        QCOMPARE(f.s.numuhead, 1);
        QCOMPARE(f.s.uheadpty.value(1), QStringLiteral("alice"));
        QCOMPARE(f.s.uheaduread.value(1), QStringLiteral("2"));
        const auto contact = [&f](const QString& user) {
            return f.s.dpclistControl.at(f.s.dpclistControl.indexOf(contactfield::RUserName, user));
        };
        QCOMPARE(contact(QStringLiteral("bob")).str(contactfield::LastTextText),
                 QStringLiteral("Me: on my way"));
        QCOMPARE(contact(QStringLiteral("alice")).str(contactfield::LastTextText),
                 QStringLiteral("see you (video)"));
        QCOMPARE(f.net.count(kScript), 1);
        QTRY_VERIFY(f.s.chloadedinit);
        const FakeRequest r = f.sentTo(kScript).value(0);
        QCOMPARE(r.formValue(QStringLiteral("u")), QStringLiteral("me"));
        QCOMPARE(r.formValue(QStringLiteral("p")), f.s.epwd);
        QCOMPARE(r.formValue(QStringLiteral("tz")), QStringLiteral("-5"));
        QCOMPARE(contact(QStringLiteral("bob")).str(contactfield::LastCallText),
                 QStringLiteral("Voice Call 45 sec"));
        QCOMPARE(f.fileBytes(f.s.chfile),
                 history({rec(QStringLiteral("1"), QStringLiteral("me"), QStringLiteral("bob"),
                              QStringLiteral("45"), QStringLiteral("JCALL"))})
                     .toUtf8());
        QCOMPARE(f.s.dpchlist.length(), 3);
        QCOMPARE(f.s.logdisp, QStringLiteral("messages"));
        QVERIFY(ui::isShown(f.s.chatsList));

        // Later builds leave the last texts alone and load no more.
        f.writeLog(QStringLiteral("bob"), {QStringLiteral("bob: (at 5-DEC-25 9:05) later")},
                   kNow.addSecs(1));
        getimfilelist(f.s);
        QCOMPARE(f.s.dpchlist.at(0).str(cr::Lastmessage), QStringLiteral("later"));
        QCOMPARE(contact(QStringLiteral("bob")).str(contactfield::LastTextText),
                 QStringLiteral("Me: on my way"));
        QCOMPARE(f.net.count(kScript), 1);
    }

    void noLogsTouchNothing() {
        Fixture f;
        f.s.numuhead = 1;
        f.s.uheadpty = {QString(), QStringLiteral("zed")};
        getimfilelist(f.s);
        QVERIFY(f.s.dpchlist.isEmpty());
        QCOMPARE(f.s.chatsList->rowCount(), 0);
        QCOMPARE(f.s.uheadpty.value(1), QStringLiteral("zed"));
        QCOMPARE(f.s.numuhead, 1);
        QVERIFY(!f.s.thloadedinit);
        QCOMPARE(f.net.count(kScript), 0);
    }

    void callRowsByStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sicon");
        const QString bob = QStringLiteral("Bob B ( 15551234567 )");
        const QString other = QStringLiteral("4915550000");
        const QString when = QStringLiteral("\n     Dec 4 2025 10:00");
        QTest::newRow("I") << "I"
                           << "0" << bob + when << "inboundCallIcon";
        QTest::newRow("M") << "M"
                           << "0" << bob + when << "logMCall";
        QTest::newRow("O 75 s") << "O"
                                << "75" << other + when + "     ( 1:15 m:s )"
                                << "jovoutImgSel";
        QTest::newRow("O 45 s") << "O"
                                << "45" << other + when + "     ( 45 sec )"
                                << "jovoutImgSel";
        QTest::newRow("V") << "V"
                           << "60" << other + when + "     ( 1:00 m:s )"
                           << "jovoutImgSel";
        QTest::newRow("P") << "P"
                           << "5" << bob + "\n     to " + other + when + "     ( 5 sec )"
                           << "jovwebImgSel";
        QTest::newRow("S") << "S"
                           << "0.05"
                           << "SMS-Text to: " + other + "\n     from: " + bob + when +
                                  "     ( $0.05 )"
                           << "smsImgSel";
        QTest::newRow("JCALL") << "JCALL"
                               << "9" << other + when + "     ( 9 sec )"
                               << "menu_call";
        QTest::newRow("VCALL") << "VCALL"
                               << "9" << other + when + "     ( 9 sec )"
                               << "menu_video";
        QTest::newRow("IM") << "IM"
                            << "9"
                            << ""
                            << "menu_im";
        QTest::newRow("FILE") << "FILE"
                              << "9"
                              << ""
                              << "menu_share";
        QTest::newRow("other") << "X"
                               << "9"
                               << ""
                               << "";
    }
    void callRowsByStatus() {
        QFETCH(QString, status);
        QFETCH(QString, seconds);
        QFETCH(QString, label);
        QFETCH(QString, sicon);
        Fixture f;
        f.s.chloadedinit = true;
        setrecentschoice(f.s, QStringLiteral("calls"));
        QVERIFY(
            loadcallhistlist(f.s, history({rec(QStringLiteral("7"), QStringLiteral("15551234567"),
                                               QStringLiteral("4915550000"), seconds, status)})));
        QCOMPARE(f.s.dpchlist.length(), 1);
        const Record row = f.s.dpchlist.at(0);
        QCOMPARE(row.str(cl::label), label);
        QCOMPARE(row.str(cl::sicon), sicon);
        QCOMPARE(row.str(cl::data), QStringLiteral("7"));
        QCOMPARE(row.str(cl::Duration), seconds);
        QCOMPARE(row.str(cl::Status), status);
    }

    // The Calls tab: the server's rows in its order, drawn, and the cache written whole.
    void callsTabShowsTheServersRows() {
        Fixture f;
        const QStringList recs = {
            rec(QStringLiteral("1"), QStringLiteral("me"), QStringLiteral("15551234567"),
                QStringLiteral("0.05"), QStringLiteral("S")),
            rec(QStringLiteral("2"), QStringLiteral("me"), QStringLiteral("7&\"<8>"),
                QStringLiteral("75"), QStringLiteral("O")),
            rec(QStringLiteral("3"), QStringLiteral("me"), QStringLiteral("4915550000"),
                QStringLiteral("45"), QStringLiteral("O")),
            rec(QStringLiteral("4"), QStringLiteral("bob"), QStringLiteral("me"),
                QStringLiteral("0"), QStringLiteral("IM")),
        };
        QString answer = history(recs);
        answer.replace(QStringLiteral("7&\"<8>"), QStringLiteral("7&amp;&quot;&lt;8&gt;"));
        f.loadCalls(QStringLiteral("junk ") + answer);
        QCOMPARE(column(f.s.dpchlist, cl::data),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4")}));
        QVERIFY(f.s.dpchlist.at(0).str(cl::label).endsWith(QStringLiteral("( $0.05 )")));
        QVERIFY(f.s.dpchlist.at(1).str(cl::label).endsWith(QStringLiteral("( 1:15 m:s )")));
        QVERIFY(f.s.dpchlist.at(1).str(cl::label).startsWith(QStringLiteral("7&\"<8>\n")));
        QVERIFY(f.s.dpchlist.at(2).str(cl::label).endsWith(QStringLiteral("( 45 sec )")));
        QCOMPARE(f.s.dpchlist.at(3).str(cl::label), QStringLiteral(""));
        QCOMPARE(f.s.dpchlist.at(3).str(cl::sicon), QStringLiteral("menu_im"));
        QCOMPARE(f.fileBytes(f.s.chfile), answer.toUtf8());
        QVERIFY(ui::isShown(f.s.callsList));
        QVERIFY(!ui::isShown(f.s.chatsList));
        QCOMPARE(f.s.callsList->rowCount(), 4);
        QCOMPARE(f.s.callhistoryTab->chtitle->text(), QStringLiteral("Calls"));
        QCOMPARE(f.s.logdisp, QStringLiteral("calls"));
    }

    void unreachableServerShowsTheCache() {
        Fixture f;
        const QByteArray cache =
            history({rec(QStringLiteral("3"), QStringLiteral("me"), QStringLiteral("bob"),
                         QStringLiteral("12"), QStringLiteral("JCALL")),
                     rec(QStringLiteral("2"), QStringLiteral("bob"), QStringLiteral("me"),
                         QStringLiteral("0"), QStringLiteral("M")),
                     rec(QStringLiteral("1"), QStringLiteral("me"), QStringLiteral("555"),
                         QStringLiteral("61"), QStringLiteral("O"))})
                .toUtf8();
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, f.s.chfile, cache));
        f.server.fail(kScript, 503);
        mouseDownHandlerCHC(f.s);
        QTRY_COMPARE(f.s.dpchlist.length(), 3);
        QCOMPARE(column(f.s.dpchlist, cl::data),
                 (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
        QCOMPARE(f.fileBytes(f.s.chfile), cache);
        QCOMPARE(f.s.callsList->rowCount(), 3);
        QVERIFY(f.s.chloadedinit);
    }

    void unreachableServerWithoutCache() {
        Fixture f;
        f.server.fail(kScript, 503);
        mouseDownHandlerCHC(f.s);
        QTRY_VERIFY(f.sentTo(kScript).size() == 1 && f.sentTo(kScript).value(0).answered);
        QVERIFY(f.s.dpchlist.isEmpty());
        QVERIFY(f.fileBytes(f.s.chfile).isNull());
    }

    void malformedXmlChangesNothing() {
        Fixture f;
        setrecentschoice(f.s, QStringLiteral("calls"));
        QVERIFY(!loadcallhistlist(
            f.s, QStringLiteral("<callhistory><chrec id=\"1\" chstatus=\"O\" /><chrec")));
        QVERIFY(f.s.dpchlist.isEmpty());
        QVERIFY(f.fileBytes(f.s.chfile).isNull());
        QVERIFY(!f.s.chloadedinit);
        // An empty history is well-formed: it writes the empty cache.
        QVERIFY(loadcallhistlist(f.s, QStringLiteral("<callhistory/>")));
        QCOMPARE(f.fileBytes(f.s.chfile), history({}).toUtf8());
    }

    void garbageAnswersDoNotCrash() {
        Fixture f;
        setrecentschoice(f.s, QStringLiteral("calls"));
        const QString whole =
            history({rec(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"),
                         QStringLiteral("5"), QStringLiteral("P")),
                     rec(QStringLiteral("2"), QStringLiteral("a"), QStringLiteral("b"),
                         QStringLiteral("x"), QStringLiteral("S"))});
        for (int cut = 0; cut < whole.size(); cut += 3)
            loadcallhistlist(f.s, whole.left(cut));
        QRandomGenerator random(34);
        for (int i = 0; i < 200; ++i) {
            QString junk;
            for (int k = random.bounded(80); k > 0; --k)
                junk += QChar(char16_t(random.bounded(1, 0x3000)));
            loadcallhistlist(f.s, QStringLiteral("<r><chrec ") + junk);
        }
        QVERIFY(loadcallhistlist(f.s, whole));
        QCOMPARE(f.s.dpchlist.length(), 2);
    }

    // An answer of a load the user has left behind is dropped.
    void olderLoadIsDropped() {
        Fixture f;
        f.server.hold(kScript, FakeReply::answer(history({rec(
                                   QStringLiteral("old"), QStringLiteral("a"), QStringLiteral("b"),
                                   QStringLiteral("5"), QStringLiteral("O"))})));
        f.server.hold(kScript, FakeReply::answer(history({rec(
                                   QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("b"),
                                   QStringLiteral("5"), QStringLiteral("O"))})));
        mouseDownHandlerCHC(f.s);
        mouseDownHandlerCHC(f.s);
        QTRY_COMPARE(f.server.heldCount(), 2);
        const QList<int> held = f.server.heldRequests();
        QVERIFY(f.server.release(held.value(0)));
        QTRY_VERIFY(f.server.requests().at(held.value(0)).answered);
        QVERIFY(f.server.release(held.value(1)));
        QTRY_COMPARE(f.s.dpchlist.length(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(column(f.s.dpchlist, cl::data), QStringList{QStringLiteral("new")});
    }

    void chatTapsWaitAMoment_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("toDelete");
        QTest::newRow("delete picture") << 30 << true;
        QTest::newRow("below it") << 70 << false;
    }
    void chatTapsWaitAMoment() {
        QFETCH(int, y);
        QFETCH(bool, toDelete);
        Fixture f;
        f.seedChats();
        f.s.chloadedinit = true;
        navigateto(f.s, QStringLiteral("callhistory"));
        QCOMPARE(f.s.dpchlist.at(2).str(cr::data), QStringLiteral("alice"));
        f.s.wuser = QStringLiteral("");
        selectchatfromlist(f.s, 2, 420, y);
        QCOMPARE(f.s.callhistoryTab->chlist->selectedIndex(), 2);
        f.fp.clock.advance(199);
        QVERIFY(!ui::isShown(f.s.logsdeleteTab));
        QVERIFY(!ui::isShown(f.s.IMTab));
        f.fp.clock.advance(1);
        QCOMPARE(ui::isShown(f.s.logsdeleteTab), toDelete);
        QCOMPARE(ui::isShown(f.s.IMTab), !toDelete);
        if (toDelete) {
            QCOMPARE(f.s.logsdeleteTab->dcname->text(), QStringLiteral("alice"));
        } else {
            QCOMPARE(f.s.wuser, QStringLiteral("alice"));
            QCOMPARE(f.s.rwuser, QStringLiteral("alice"));
        }
    }

    void callTapsCallBack_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("voice") << "JCALL";
        QTest::newRow("video") << "VCALL";
        QTest::newRow("phone") << "O";
    }
    void callTapsCallBack() {
        QFETCH(QString, status);
        Fixture f;
        f.s.chloadedinit = true;
        setrecentschoice(f.s, QStringLiteral("calls"));
        QVERIFY(loadcallhistlist(
            f.s, history({rec(QStringLiteral("1"), QStringLiteral("me"), QStringLiteral("alice"),
                              QStringLiteral("5"), status)})));
        f.s.wuser = QStringLiteral("");
        const int sent = f.net.scripts.size();
        selectchatfromlist(f.s, 0, 100, 40);
        QCOMPARE(f.s.rwuser, QStringLiteral("alice"));
        if (status == QLatin1String("JCALL")) {
            QVERIFY(ui::isShown(f.s.jjTab));
            QCOMPARE(f.s.wuser, QStringLiteral("alice"));
        } else if (status == QLatin1String("VCALL")) {
            // The video call is being set up with the row's party.
            QCOMPARE(f.s.wuser, QStringLiteral("alice"));
            QVERIFY(ui::isShown(f.s.VCallccounter));
        } else {
            QCOMPARE(f.s.wuser, QStringLiteral(""));
            QVERIFY(!ui::isShown(f.s.jjTab));
            QCOMPARE(f.net.scripts.size(), sent);
            f.fp.clock.advance(1000);
            QCOMPARE(f.s.wuser, QStringLiteral(""));
        }
    }

    void theWheelScrollsTheLists() {
        Fixture f;
        f.s.chloadedinit = true;
        for (int i = 0; i < 12; ++i) {
            const QString peer = QStringLiteral("p%1").arg(i);
            f.s.dpclistControl.append(ContactRow(peer));
            f.writeLog(peer, {peer + QStringLiteral(": (at 5-DEC-25 9:00) hi")}, kNow.addSecs(-i));
        }
        getimfilelist(f.s);
        QCOMPARE(f.s.chatsList->rowCount(), 12);
        QWheelEvent down(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.s.chatsList, &down);
        QCOMPARE(f.s.chatsList->contentY(), -90.0);
    }

    // The router's Recents: the marker on Chats, the Chats label white, the chats built.
    void recentsOpenOnChats() {
        Fixture f;
        f.seedChats();
        f.s.chloadedinit = true;
        moveLogsActSelection(f.s, QStringLiteral("CALLS"));
        QCOMPARE(f.s.callhistoryTab->actSelect->x(), CallhistoryPanel::kMarkerCallsX);
        QCOMPARE(f.s.callhistoryTab->callsSel->format().color, QColor(Qt::white));
        navigateto(f.s, QStringLiteral("callhistory"));
        QCOMPARE(f.s.callhistoryTab->actSelect->x(), CallhistoryPanel::kMarkerChatsX);
        QCOMPARE(f.s.callhistoryTab->chatsSel->format().color, QColor(Qt::white));
        QCOMPARE(f.s.callhistoryTab->callsSel->format().color, QColor(Qt::black));
        QCOMPARE(f.s.dpchlist.length(), 3);
        QCOMPARE(f.s.chatsList->x(), CallhistoryPanel::kChatsListX);
        QCOMPARE(f.s.chatsList->y() + f.s.chatsList->height(), 704);
    }
};

QTEST_MAIN(RecentsTest)
#include "recents_test.moc"
