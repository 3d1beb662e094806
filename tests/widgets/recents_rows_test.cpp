#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "contacts/avatars.h"
#include "model/call_row_fields.h"
#include "model/chat_row_fields.h"
#include "platform/platform.h"
#include "row_list_fixture.h"
#include "widgets/recents_rows.h"

using namespace ozlet;
namespace cr = chatrowfield;
namespace cl = callrowfield;

namespace {

const QString Select = QStringLiteral("selectchatfromlist");

QByteArray pngBytes(int side, const QColor& colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct ChatsFixture : test::RowListFixture<ScrollListChats> {
    Record chat(const QString& name, const QString& last = QStringLiteral("see you"),
                const QString& unread = QStringLiteral("0"),
                const QString& pic = QStringLiteral("no-avatar2.jpg")) {
        return Record{{cr::Pic, s.avatarurlR + pic},
                      {cr::UserName, name},
                      {cr::Ago, QStringLiteral("2 hours ago")},
                      {cr::Lastmessage, last},
                      {cr::Unread, unread},
                      {cr::data, name}};
    }
};

struct CallsFixture : test::RowListFixture<ScrollListCalls> {};

} // namespace

class RecentsRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNameIsCutAfter30_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shown");
        QTest::newRow("31") << 31 << QString(30, u'n') + QStringLiteral(" ... )");
        QTest::newRow("30") << 30 << QString(30, u'n');
    }
    void theNameIsCutAfter30() {
        QFETCH(int, length);
        QFETCH(QString, shown);
        ChatsFixture f;
        f.records.append(f.chat(QString(length, u'n')));
        f.build();
        QCOMPARE(f.row(0)->name(), shown);
    }

    void theLastMessageIsCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("61 Latin letters")
            << QString(61, u'a') << QString(60, u'a') + QStringLiteral(" ...");
        QTest::newRow("60 Latin letters") << QString(60, u'a') << QString(60, u'a');
        QTest::newRow("40 Cyrillic letters")
            << QString(40, QChar(0x0416)) << QString(33, QChar(0x0416)) + QStringLiteral(" ...");
        QTest::newRow("60 above U+00FF, cut below nothing")
            << QString(60, QChar(0x4E2D)) << QStringLiteral(" ...");
    }
    void theLastMessageIsCut() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ChatsFixture f;
        f.records.append(f.chat(QStringLiteral("ann"), text));
        f.build();
        QCOMPARE(f.row(0)->message(), shown);
        QCOMPARE(f.row(0)->messageLines(), QStringLiteral("2 hours ago\n") + shown);
    }

    void theBadgeShowsUnlessTheCountIsZero_data() {
        QTest::addColumn<QString>("unread");
        QTest::addColumn<bool>("badge");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("3") << "3" << true;
    }
    void theBadgeShowsUnlessTheCountIsZero() {
        QFETCH(QString, unread);
        QFETCH(bool, badge);
        ChatsFixture f;
        f.records.append(f.chat(QStringLiteral("ann"), QStringLiteral("hi"), unread));
        f.build();
        QTRY_VERIFY(f.row(0)->laidOut());
        QCOMPARE(f.row(0)->showsBadge(), badge);
        QCOMPARE(f.row(0)->unreadCount(), badge ? unread : QString());
        const QImage shot = f.shot();
        // The badge's red at its lower right, the count in white on it.
        const QColor edge = shot.pixelColor(455 - 15, 80 - 4);
        QCOMPARE(edge.red() > 200 && edge.green() < 100, badge);
        int white = 0;
        for (int y = 52; y < 78; ++y)
            for (int x = 435; x < 446; ++x)
                white += shot.pixelColor(x, y).green() > 200 ? 1 : 0;
        QVERIFY(badge ? white > 5 && white < 200 : white == 11 * 26);
        // The delete icon stands at the top right either way.
        QVERIFY(test::inkIn(shot, QRect(425, 10, 30, 30)) > 50);
    }

    void aHoldSelectsAndAnEarlyReleaseDoesNot_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("reported");
        QTest::newRow("released at 199 ms") << 450 << 30 << 199 << false;
        QTest::newRow("held at the delete icon") << 450 << 30 << 200 << true;
        QTest::newRow("held on the name") << 200 << 30 << 250 << true;
    }
    void aHoldSelectsAndAnEarlyReleaseDoesNot() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, ms);
        QFETCH(bool, reported);
        ChatsFixture f;
        f.records.append(f.chat(QStringLiteral("ann")));
        f.records.append(f.chat(QStringLiteral("bob")));
        f.build();
        f.press(x, 90 + y);
        f.fp.clock.advance(ms);
        QCOMPARE(f.row(1)->tinted(), reported);
        f.release(x, 90 + y);
        QVERIFY(!f.row(1)->tinted());
        const QList<QStringList> expected =
            reported ? QList<QStringList>{{"1", QString::number(x), QString::number(y)}}
                     : QList<QStringList>{};
        QCOMPARE(f.reports(Select), expected);
    }

    void aFailedAvatarStillDrawsTheRest_data() {
        QTest::addColumn<bool>("onDisk"); // undecodable bytes on disk, else a 404 on the server
        QTest::newRow("undecodable file") << true;
        QTest::newRow("missing on the server") << false;
    }
    void aFailedAvatarStillDrawsTheRest() {
        QFETCH(bool, onDisk);
        ChatsFixture f;
        if (onDisk)
            QVERIFY(f.fp.files.write(FileStore::Root::AppStorage,
                                     QStringLiteral("Quomar/avatars/ann.png"), "not a picture"));
        else
            f.server.setStanding(QStringLiteral("ann.png"), test::FakeReply::failure(404));
        f.s.avatarsloaded = true;
        f.s.avatarloadingid = 2;
        f.records.append(
            f.chat(QStringLiteral("ann"), QStringLiteral("hi"), QStringLiteral("3"), "ann.png"));
        f.build();
        QTRY_VERIFY(f.row(0)->laidOut());
        QVERIFY(f.row(0)->avatar().isNull());
        const QImage shot = f.shot();
        QVERIFY(test::inkIn(shot, QRect(99, 15, 100, 20)) > 20);  // the name
        QVERIFY(test::inkIn(shot, QRect(99, 40, 100, 40)) > 20);  // age and message
        QVERIFY(test::inkIn(shot, QRect(425, 50, 30, 30)) > 200); // the badge
        QCOMPARE(test::inkIn(shot, QRect(30, 20, 54, 54)), 0);    // the empty circle
        // The avatar pass is left alone, and nothing went into the memory cache.
        QVERIFY(f.s.avatarsloaded);
        QCOMPARE(f.s.avatarloadingid, 2);
        QVERIFY(f.s.imageCache.isEmpty());
    }

    void aCachedFileLoadsWithoutARequest() {
        ChatsFixture f;
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage,
                                 QStringLiteral("Quomar/avatars/ann.png"),
                                 pngBytes(8, Qt::magenta)));
        f.records.append(
            f.chat(QStringLiteral("ann"), QStringLiteral("hi"), QStringLiteral("0"), "ann.png"));
        f.build();
        QVERIFY(f.row(0)->laidOut());
        QVERIFY(!f.row(0)->networkLoad());
        QCOMPARE(f.row(0)->avatar().size(), QSize(8, 8));
        QCOMPARE(f.shot().pixelColor(57, 47), QColor(Qt::magenta));
        QCOMPARE(f.server.requestCount(), 0);
        QVERIFY(f.s.imageCache.isEmpty());
    }

    // A chats row loads its picture only from the web: a file address in the record shows the
    // empty circle, reads neither that file nor the disk cache, and asks no one.
    void aPictureOffTheWebLoadsNothing() {
        ChatsFixture f;
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("ann.png"));
        {
            QFile out(local);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(pngBytes(8, Qt::magenta));
        }
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage,
                                 QStringLiteral("Quomar/avatars/ann.png"),
                                 pngBytes(8, Qt::magenta)));
        Record chat = f.chat(QStringLiteral("ann"));
        chat.set(cr::Pic, QUrl::fromLocalFile(local).toString());
        f.records.append(chat);
        f.build();
        QTRY_VERIFY(f.row(0)->laidOut());
        QVERIFY(f.row(0)->avatar().isNull());
        QVERIFY(!f.row(0)->networkLoad());
        QCOMPARE(test::inkIn(f.shot(), QRect(30, 20, 54, 54)), 0);
        QVERIFY(f.net.scripts.isEmpty());
        QVERIFY(f.s.imageCache.isEmpty());
    }

    void aNetworkAvatarNeitherFillsTheCacheNorResetsThePass() {
        ChatsFixture f;
        test::FakeReply picture;
        picture.body = pngBytes(8, Qt::cyan);
        f.server.setStanding(QStringLiteral("bob.png"), picture);
        f.s.avatarsloaded = true;
        f.records.append(
            f.chat(QStringLiteral("bob"), QStringLiteral("hi"), QStringLiteral("0"), "bob.png"));
        f.build();
        QVERIFY(f.row(0)->networkLoad());
        QTRY_VERIFY(f.row(0)->laidOut());
        QCOMPARE(f.row(0)->avatar().size(), QSize(8, 8));
        QCOMPARE(f.server.requestsTo(QStringLiteral("bob.png")).size(), 1);
        QVERIFY(f.s.imageCache.isEmpty());
        QVERIFY(f.s.avatarsloaded);
    }

    void aRowThatLeavesCancelsItsLoad() {
        ChatsFixture f;
        test::FakeReply picture;
        picture.body = pngBytes(8, Qt::cyan);
        f.server.hold(QStringLiteral("slow.png"), picture);
        f.records.append(
            f.chat(QStringLiteral("bob"), QStringLiteral("hi"), QStringLiteral("0"), "slow.png"));
        f.build();
        QTRY_COMPARE(f.server.heldCount(), 1);
        ScrollListItemChats* gone = f.row(0); // kept by the list until it goes
        f.list->destroy();
        // The download is dropped, not left to finish for nobody.
        QTRY_COMPARE(f.server.heldCount(), 0);
        QVERIFY(!gone->laidOut());
    }

    void onlyRowsInViewStartTheirAvatars() {
        ChatsFixture f;
        f.server.setStanding(QStringLiteral("u.png"), test::FakeReply::failure(404));
        for (int i = 0; i < 20; ++i)
            f.records.append(f.chat(QStringLiteral("u%1").arg(i), QStringLiteral("hi"),
                                    QStringLiteral("0"), "u.png"));
        f.build();
        QVERIFY(f.row(6)->avatarStarted());
        QVERIFY(!f.row(7)->avatarStarted());
        QVERIFY(!f.row(19)->avatarStarted());
    }

    void aCallsRowShowsTheIconOfItsKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::newRow("voice call") << "JCALL"
                                    << "menu_call";
        QTest::newRow("video call") << "VCALL"
                                    << "menu_video";
        QTest::newRow("phone call") << "O"
                                    << "";
    }
    void aCallsRowShowsTheIconOfItsKind() {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        CallsFixture f;
        f.records.append(Record{{cl::Status, kind},
                                {cl::label, QStringLiteral("Ann Lee (annlee)\n12/30/2026 "
                                                           "10:04 (00:42)")},
                                {cl::ToNumber, QStringLiteral("annlee")}});
        f.build();
        QCOMPARE(f.row(0)->icon(), icon);
        const QImage shot = f.shot();
        QCOMPARE(test::inkIn(shot, QRect(10, 20, 36, 30)) > 20, !icon.isEmpty());
        // The description: two lines from x 85.
        QVERIFY(test::inkIn(shot, QRect(85, 15, 200, 28)) > 50);
        QVERIFY(test::inkIn(shot, QRect(85, 45, 200, 28)) > 50);
        QCOMPARE(test::inkIn(shot, QRect(50, 15, 34, 60)), 0);
        f.hold(300, 40, 200);
        QCOMPARE(f.reports(Select), (QList<QStringList>{{"0", "300", "40"}}));
    }
};

QTEST_MAIN(RecentsRowsTest)
#include "recents_rows_test.moc"
