/*
 * Checks how contact pictures are fetched, stored and shown, against a fake server and a test file
 * store. contactcache starts a pass that takes the contacts' pictures one after another; its
 * progress lives in the shared state, where avatarsloaded turns true and avatarloadingid returns
 * to -1 at the end. Downloaded pictures land under Quomar/avatars. loadavatar is the reading side
 * and picks the placeholder, memory, disk or network for one view. Replies arrive through the
 * event loop, so most results are waited for, and a plain check right after a call means the
 * result must already be there.
 */
#include <QBuffer>
#include <QImage>
#include <QTest>

#include "contacts/avatars.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "support/contact_rows.h"
#include "support/contact_view_watch.h"
#include "support/contacts_fixture.h"
#include "ui/image_view.h"

using namespace ozlet;
using test::FakeReply;

namespace {

constexpr auto kStorage = FileStore::Root::AppStorage;

QByteArray pngBytes(const QColor& colour, int side = 8) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, so the finished PNG is there to return once save is
    // done.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

FakeReply picture(const QByteArray& bytes) {
    FakeReply reply;
    reply.body = bytes;
    reply.contentType = QByteArrayLiteral("image/png");
    return reply;
}

// Builds contact lists and reads back what a pass left behind: requests on the server, files in
// the store and redraws of the contact screen.
struct AvatarFixture : test::ContactsFixture {
    // Contacts by the file names of their pictures; "-" is a contact without one.
    void contacts(const QStringList& pictures) {
        int n = 0;
        for (const QString& pic : pictures) {
            const QString url = pic == QLatin1String("-")
                                    ? s.avatarurlR + QStringLiteral("no-avatar")
                                    : s.avatarurlR + pic;
            // Contacts are named user0, user1 and so on in list order, which is the order a pass
            // is expected to ask in.
            s.dpclistControl.append(
                test::ContactRow(QStringLiteral("user%1").arg(n++)).with(contactfield::Pic, url));
        }
    }
    // The picture names the server was asked for, in order.
    QStringList fetched() const {
        QStringList out;
        for (const test::FakeRequest& r : server.requests()) {
            // Other requests are left out, so the list can be compared directly with the expected
            // names.
            if (r.path.startsWith(QStringLiteral("/client/")) && r.method == "GET")
                out.append(r.path.section(u'/', -1));
        }
        return out;
    }
    QByteArray file(const QString& name) const {
        return fp.files.read(kStorage, QStringLiteral("Quomar/avatars/") + name);
    }
    int redraws() const { return views.builds(); }
    // Set up from the base's state, which is safe because a base is constructed before the members
    // of the class derived from it.
    test::ContactViewWatch views{s.contactTab};
};

} // namespace

class AvatarsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In these rows the memory cache is emptied and the screen redrawn when the pass ends on a
    // contact that brought no new picture, whether skipped or answered 404. When the last
    // contact's picture arrives, both are left alone.
    void aPassOverThreeContacts_data() {
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QString>("missing"); // answered 404
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("emptied"); // memory cache emptied and the screen redrawn
        QTest::newRow("the middle one pictureless")
            << QStringList{"a.png", "-", "c.png"} << QString() << QStringList{"a.png", "c.png"}
            << false;
        QTest::newRow("only the first with a picture")
            << QStringList{"a.png", "-", "-"} << QString() << QStringList{"a.png"} << true;
        QTest::newRow("the last one missing on the server")
            << QStringList{"a.png", "-", "c.png"} << QStringLiteral("c.png")
            << QStringList{"a.png", "c.png"} << true;
    }
    void aPassOverThreeContacts() {
        QFETCH(QStringList, pictures);
        QFETCH(QString, missing);
        QFETCH(QStringList, asked);
        QFETCH(bool, emptied);
        AvatarFixture f;
        // The picture addresses must lead to the fake server, or the request checks below would
        // prove nothing.
        QVERIFY(f.s.avatarurlR.startsWith(f.server.baseUrl()));
        f.contacts(pictures);
        const QByteArray a = pngBytes(Qt::red);
        const QByteArray c = pngBytes(Qt::blue);
        const QByteArray old = pngBytes(Qt::green);
        // An older c.png is already on disk, which tells three cases apart: replaced by a new
        // download, left alone when nobody asks for it, and kept when the server answers 404.
        QVERIFY(f.fp.files.write(kStorage, QStringLiteral("Quomar/avatars/c.png"), old));
        f.server.setStanding(QStringLiteral("a.png"), picture(a));
        f.server.setStanding(QStringLiteral("c.png"),
                             missing.isEmpty() ? picture(c) : FakeReply::failure(404));
        // A marker entry: whether it is still there afterwards shows if the memory cache was
        // emptied.
        f.s.imageCache.insert(QStringLiteral("kept"), QImage(4, 4, QImage::Format_ARGB32));

        contactcache(f.s);
        QTRY_VERIFY(f.s.avatarsloaded);
        QCOMPARE(f.s.avatarloadingid, -1);
        QCOMPARE(f.fetched(), asked);
        // Collects the r value of each request; a repeated one would make the set smaller than the
        // number of requests.
        QSet<QString> rs;
        for (const test::FakeRequest& r : f.server.requests()) {
            bool ok = false;
            const int value = r.queryValue(QStringLiteral("r")).toInt(&ok);
            QVERIFY(ok && value >= 0 && value <= 1000000);
            rs.insert(r.queryValue(QStringLiteral("r")));
        }
        QCOMPARE(rs.size(), asked.size()); // a fresh value each time
        QCOMPARE(f.file(QStringLiteral("a.png")), a);
        // The new bytes are expected just when the third contact has a picture and the server
        // delivers it.
        QCOMPARE(f.file(QStringLiteral("c.png")),
                 missing.isEmpty() && pictures.at(2) != "-" ? c : old);
        QCOMPARE(f.s.imageCache.isEmpty(), emptied);
        QCOMPARE(f.redraws(), emptied ? 1 : 0);
    }

    // The first request is left unanswered while a second refresh comes in, which must begin again
    // at the first contact and not wait for the old reply.
    void aRefreshMidPassStartsAgain() {
        AvatarFixture f;
        f.contacts({"a.png", "b.png"});
        f.server.hold(QStringLiteral("a.png"), picture(pngBytes(Qt::gray)));
        contactcache(f.s);
        // Waits until the first request has reached the server, so the second call really falls in
        // the middle of a pass.
        QTRY_COMPARE(f.server.heldCount(), 1);
        contactcache(f.s);
        QTRY_VERIFY(f.s.avatarsloaded);
        // Released after the new pass has ended, which shows that the pass got through without the
        // first answer.
        f.server.releaseAll();
        // The first a.png belongs to the abandoned pass, the other two to the new one.
        QCOMPARE(f.fetched(), (QStringList{"a.png", "a.png", "b.png"}));
        QVERIFY(!f.file(QStringLiteral("b.png")).isNull());
    }

    void offlineARefreshStartsNothing_data() {
        QTest::addColumn<bool>("done");
        QTest::newRow("not done") << false;
        QTest::newRow("done") << true;
    }
    // Without a connection the call sends nothing and leaves the done flag as it found it, true or
    // false.
    void offlineARefreshStartsNothing() {
        QFETCH(bool, done);
        AvatarFixture f;
        f.contacts({"a.png"});
        f.s.netconnected = false;
        f.s.avatarsloaded = done;
        contactcache(f.s);
        QCOMPARE(f.sent(QStringLiteral("a.png")), 0);
        QCOMPARE(f.s.avatarsloaded, done);
    }

    // With no contacts there is no next picture to go on to, so a single download started outside
    // a pass must still end in the finished state.
    void theLoginDownloadOnAnEmptyListEndsThePass() {
        AvatarFixture f;
        const QByteArray bytes = pngBytes(Qt::white);
        f.server.setStanding(QStringLiteral("no-avatar2.jpg"), picture(bytes));
        // The address is put into the state as well as passed to the call, since the file name for
        // writing is taken from avatarloadinguser.
        f.s.avatarloadinguser = f.s.avatarurl + QStringLiteral("no-avatar2.jpg");
        saveavatarlocal(f.s, f.s.avatarloadinguser);
        QTRY_VERIFY(f.s.avatarsloaded);
        QCOMPARE(f.s.avatarloadingid, -1);
        QCOMPARE(f.file(QStringLiteral("no-avatar2.jpg")), bytes);
    }

    void aBodyPastTheLimitIsNotKept() {
        AvatarFixture f;
        f.contacts({"a.png"});
        // One byte over the limit, the smallest body that must be refused.
        f.server.setStanding(QStringLiteral("a.png"),
                             picture(QByteArray(int(kMaxAvatarBytes) + 1, 'x')));
        contactcache(f.s);
        QTRY_VERIFY_WITH_TIMEOUT(f.s.avatarsloaded, 20000);
        QVERIFY(f.file(QStringLiteral("a.png")).isNull());
        QCOMPARE(f.redraws(), 1); // ended as if the picture were missing
    }

    void unsafeFileNamesAreNeitherWrittenNorRead_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("129 characters") << QString(129, u'n');
    }
    // The name is the last part of an address that comes with a contact, so it must not be able to
    // leave the avatar folder. Writing, reading and the path helper are checked in turn.
    void unsafeFileNamesAreNeitherWrittenNorRead() {
        QFETCH(QString, name);
        AvatarFixture f;
        f.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("eve")).with(contactfield::Pic, f.s.avatarurlR + name));
        contactcache(f.s);
        QVERIFY(f.s.avatarsloaded); // skipped within the same step
        // The picture is refused before any request is made, not after the download.
        QCOMPARE(f.server.requestCount(), 0);
        // A download under such a name writes nothing either.
        f.s.avatarloadinguser = f.s.avatarurlR + name;
        // Sets by hand the two fields avatarwritefile works from, the address and the downloaded
        // bytes, so the write is tried without a request.
        f.s.fileData = pngBytes(Qt::red);
        avatarwritefile(f.s);
        // Lists the parent folder, so a file that landed one level up through ".." would be seen
        // as well.
        QVERIFY(f.fp.files.list(kStorage, QStringLiteral("Quomar")).isEmpty());
        // A reader goes to the network.
        ui::ImageView loader;
        loadavatar(f.s, &loader, 32, 32, false, f.s.avatarurlR + name);
        QVERIFY(loader.isLoading());
        // An empty path means there is no cache file for this name. 128 characters is the longest
        // name accepted and 129 is refused.
        QCOMPARE(avatarCachePath(f.s.avatarurlR + name), QString());
        QCOMPARE(avatarCachePath(f.s.avatarurlR + QString(128, u'n')),
                 QStringLiteral("Quomar/avatars/") + QString(128, u'n'));
    }

    void loadavatarTakesTheFirstSource_data() {
        QTest::addColumn<QString>("source"); // placeholder, cache, file or network
        QTest::newRow("placeholder") << QStringLiteral("placeholder");
        QTest::newRow("memory cache") << QStringLiteral("cache");
        QTest::newRow("disk cache") << QStringLiteral("file");
        QTest::newRow("network") << QStringLiteral("network");
    }
    // Each source holds a picture of its own size, 5 in memory, 6 on disk and 7 on the server, so
    // the size shown tells where it came from.
    void loadavatarTakesTheFirstSource() {
        QFETCH(QString, source);
        AvatarFixture f;
        const QString name = source == QLatin1String("placeholder")
                                 ? QStringLiteral("no-avatar2.jpg")
                                 : QStringLiteral("annlee.png");
        const QString url = f.s.avatarurlR + name;
        const QImage cached(5, 5, QImage::Format_ARGB32);
        if (source == QLatin1String("cache"))
            addImageToMemCache(f.s, url, cached);
        // The file is also written for the placeholder and memory rows, so those must win over a
        // disk copy that exists.
        if (source != QLatin1String("network"))
            QVERIFY(f.fp.files.write(kStorage, QStringLiteral("Quomar/avatars/") + name,
                                     pngBytes(Qt::red, 6)));
        // The server can answer in every row, so a needless request would succeed and be caught by
        // the count at the end.
        f.server.setStanding(name, picture(pngBytes(Qt::blue, 7)));
        ui::ImageView loader;
        loadavatar(f.s, &loader, 128, 96, true, url, 5);
        QCOMPARE(loader.size(), QSize(128, 96));
        if (source == QLatin1String("placeholder")) {
            QCOMPARE(loader.source(), noavatarSkin());
            // The view is filed under the slot number given as the last argument, here 5.
            QCOMPARE(f.s.memnoavatar.value(5).data(), &loader);
        } else if (source == QLatin1String("cache")) {
            QCOMPARE(loader.image().cacheKey(), cached.cacheKey()); // shared, not copied
        } else if (source == QLatin1String("file")) {
            QCOMPARE(loader.image().size(), QSize(6, 6));
        } else {
            QTRY_COMPARE(loader.image().size(), QSize(7, 7));
            QVERIFY(!isImageInMemCache(f.s, url)); // only the rows fill the cache
        }
        // A request is expected in the network row and in no other.
        QCOMPARE(f.sent(name), source == QLatin1String("network") ? 1 : 0);
    }

    void aSecondCallOnASlotReplacesTheFirst() {
        AvatarFixture f;
        const QString first = f.s.avatarurlR + QStringLiteral("ann.png");
        addImageToMemCache(f.s, first, QImage(5, 5, QImage::Format_ARGB32));
        ui::ImageView loader;
        loadavatar(f.s, &loader, 32, 32, false, first, 0);
        QVERIFY(loader.hasImage());
        // Holding the reply keeps the second load unfinished, so the state between the two
        // pictures can be checked.
        f.server.hold(QStringLiteral("bob.png"));
        loadavatar(f.s, &loader, 32, 32, false, f.s.avatarurlR + QStringLiteral("bob.png"), 0);
        // The old picture must go at once; otherwise one contact would show another's face until
        // the reply came.
        QVERIFY(!loader.hasImage());
        QVERIFY(loader.isLoading());
        f.server.releaseAll();
    }
};

// Makes a full application object, whose event loop the waiting checks run so that replies can
// arrive.
QTEST_MAIN(AvatarsTest)
#include "avatars_test.moc"
