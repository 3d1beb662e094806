/*
 * Checks the contact list's rows: the icon and text that stand for the last activity, the cutting
 * of long names, the loading of avatars, and how a press becomes a selection or not. A test fills
 * the fixture's records and calls build, which makes a ScrollList over them and paints it once;
 * the painting matters, because rows start their avatars when they are in view. The tests then
 * read the rows back through row and the selections from taps. Server, files and clock belong to
 * the shared fixture, so a test can hold a reply, order a failure or move time on by hand.
 */
#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "contacts/avatars.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "support/contact_rows.h"
#include "support/contacts_fixture.h"
#include "ui/image_view.h"
#include "ui/skin.h"
#include "widgets/contact_row.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

// A plain square encoded in memory, so that a picture which does get loaded also decodes. Its side
// comes back as the avatar's size.
QByteArray pngBytes(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name from which QImage could tell it.
    image.save(&buffer, "PNG");
    return bytes;
}

struct RowFixture : test::ContactsFixture {
    QWidget panel;
    RecordList records;
    // Owned here although it is placed in the panel. Being declared after the panel it is
    // destroyed first, so a panel that is its parent no longer finds it among its children to
    // delete.
    std::unique_ptr<ScrollList> list;
    // One entry per selection: row index, x and y.
    QList<QList<int>> taps;

    RowFixture() { panel.resize(480, 800); }

    // The defaults describe a contact without any activity: both times are 0. The picture's name
    // is put after the server's avatar base, so a test that wants another kind of address has to
    // set cf::Pic itself.
    Record contact(const QString& user, const QString& pic = QStringLiteral("no-avatar")) {
        Record r = test::ContactRow(user)
                       .with(cf::RName, user)
                       .with(cf::Pic, s.avatarurlR + pic)
                       .with(cf::Status, QStringLiteral("1"))
                       .with(cf::StatusText, QStringLiteral("here"))
                       .with(cf::LastCall, qint64(0))
                       .with(cf::LastText, qint64(0));
        return r;
    }
    // Call it once the records are complete. A second call replaces the list, which is how a test
    // shows that pictures outlive the rows that asked for them.
    void build() {
        // The callback holds on to this, so the fixture must not be moved or copied while the list
        // lives.
        list = std::make_unique<ScrollList>(s, 480, 592, 90, records, [this](int i, int x, int y) {
            taps.append({i, x, y});
        });
        list->placeIn(&panel, 0, 0);
        list->grab(); // paints the rows in view
    }
    ScrollListItem* row(int i) const { return list->item(i); }
};

} // namespace

class ContactRowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLastActivityRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("shown");
        QTest::newRow("emoticon 3") << ":ani0003"
                                    << "ani3" << false;
        // The text is still taken for an emoticon and hidden, although the number 10 has no icon;
        // number 3 above loses its leading zeros and becomes ani3.
        QTest::newRow("emoticon 10") << ":ani0010"
                                     << "" << false;
        QTest::newRow("no number") << "x:anix"
                                   << "" << false;
        QTest::newRow("last code wins") << "fine :) then :("
                                        << "smiley2" << false;
        QTest::newRow("same start, earlier entry") << ":))"
                                                   << "smiley3" << false;
        QTest::newRow("(B)") << "(B)"
                             << "smiley11" << false;
        // (B) and B-) are codes, a bare B) is not, so this text is shown and gets no icon.
        QTest::newRow("B) alone") << "ok B) ok"
                                  << "" << true;
        QTest::newRow("B-)") << "B-)"
                             << "smiley8" << false;
        // A code needs no spaces around it: letters on either side do not stop the match, and the
        // whole text gives way to the icon.
        QTest::newRow("inside a word") << "box(es"
                                       << "smiley10" << false;
        QTest::newRow("at the start") << ":D"
                                      << "smiley3" << false;
        QTest::newRow("voice call") << "Voice Call 00:42"
                                    << "menu_call" << true;
        // An ordinary message that begins with "Video" gets the video icon too, since the rule
        // sees nothing but the text. Unlike the emoticons, the call and video icons leave the text
        // showing.
        QTest::newRow("video text") << "Video tonight?"
                                    << "menu_video" << true;
        QTest::newRow("plain") << "see you"
                               << "" << true;
        // The colon occurs in codes such as :D, but with digits around it it makes none.
        QTest::newRow("a sign but no code") << "at 10:30"
                                            << "" << true;
    }
    void theLastActivityRule() {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(bool, shown);
        const LastActivity rule = lastActivityIcon(text);
        QCOMPARE(rule.icon, icon);
        QCOMPARE(rule.showText, shown);
        // A name from the rule is of use only if a skin can be drawn for it, so each icon in the
        // table is rendered once.
        if (!icon.isEmpty())
            QVERIFY(!ui::renderSkin(contactSkin(icon), QSize(30, 30)).isNull());
    }

    void namesAndStatusesAreCut() {
        RowFixture f;
        const QString name38 = QString(38, u'n');
        Record r = f.contact(QStringLiteral("u1"));
        r.set(cf::RName, name38);
        r.set(cf::StatusText, QStringLiteral("Hello(there, a long status text!)"));
        f.records.append(r);
        Record whole = f.contact(QStringLiteral("u2"));
        whole.set(cf::RName, QString(28, u'w'));
        f.records.append(whole);
        f.build();
        // 38 letters are cut to the first 28 and given a tail, while the second row's 28 stay
        // whole. Where between 29 and 37 the cutting begins is left open here.
        QCOMPARE(f.row(0)->displayName(), QString(28, u'n') + QStringLiteral(" ... )"));
        // The status is kept up to and including its opening bracket, and the tail closes that
        // bracket again.
        QCOMPARE(f.row(0)->tfstatus(), QStringLiteral("Hello( ... )"));
        QCOMPARE(f.row(1)->displayName(), QString(28, u'w'));
    }

    void theRowShowsTheNewerActivity() {
        RowFixture f;
        Record r = f.contact(QStringLiteral("ann"));
        r.set(cf::LastCall, qint64(2000));
        r.set(cf::LastCallText, QStringLiteral("Voice Call 01:02"));
        r.set(cf::LastText, qint64(1000));
        r.set(cf::LastTextText, QStringLiteral(":)"));
        f.records.append(r);
        f.build();
        // The call at 2000 is later than the text at 1000, so icon and words both come from the
        // call and the smiley plays no part.
        QCOMPARE(f.row(0)->iconseen(), QStringLiteral("menu_call"));
        QCOMPARE(f.row(0)->tfseen(), QStringLiteral("Voice Call 01:02"));
    }

    void theLiveUpdate() {
        RowFixture f;
        Record r = f.contact(QStringLiteral("ann"));
        r.set(cf::LastText, qint64(1000));
        r.set(cf::LastTextText, QStringLiteral(":D"));
        f.records.append(r);
        f.records.append(f.contact(QStringLiteral("bob")));
        f.build();
        QCOMPARE(f.row(0)->iconseen(), QStringLiteral("smiley3"));
        const QString text44 = QString(44, u't');
        // The row is found by its user name. The new text has 44 letters and no code, so the old
        // smiley has to go and the text is cut to 40 letters and a tail.
        f.list->updateItem(QStringLiteral("ann"), text44);
        QCOMPARE(f.row(0)->iconseen(), QString());
        QCOMPARE(f.row(0)->tfseen(), QString(40, u't') + QStringLiteral(" ..."));
        QCOMPARE(f.row(0)->seenX(), 99);
        f.list->updateItem(QStringLiteral("ann"), QStringLiteral("Video Call 00:10"));
        QCOMPARE(f.row(0)->iconseen(), QStringLiteral("menu_video"));
        // With an icon the text starts 28 pixels further right, at 127; without one it went back
        // to 99.
        QCOMPARE(f.row(0)->seenX(), 99 + 20 + 8);
        // No row for the user: nothing changes.
        f.list->updateItem(QStringLiteral("zed"), QStringLiteral("hi"));
        QCOMPARE(f.row(1)->tfseen(), QString());
        QCOMPARE(f.row(0)->iconseen(), QStringLiteral("menu_video"));
    }

    void aFailedAvatarStillLaysTheRowOut_data() {
        QTest::addColumn<bool>("onDisk"); // random bytes on disk, else a 404 on the server
        QTest::newRow("undecodable file") << true;
        QTest::newRow("missing on the server") << false;
    }
    void aFailedAvatarStillLaysTheRowOut() {
        QFETCH(bool, onDisk);
        RowFixture f;
        // The 300 zero bytes only set the length; the loop below replaces them with random ones,
        // which stand in for a damaged picture file.
        QByteArray junk(300, '\0');
        for (char& c : junk)
            c = char(QRandomGenerator::global()->bounded(256));
        if (onDisk)
            QVERIFY(f.fp.files.write(FileStore::Root::AppStorage,
                                     QStringLiteral("Quomar/avatars/ann.png"), junk));
        else
            f.server.setStanding(QStringLiteral("ann.png"), test::FakeReply::failure(404));
        // The pass is set to look finished, with an id other than -1, so that a reset can be seen:
        // after the network failure the values are false and -1, after the bad file they are still
        // true and 2.
        f.s.avatarsloaded = true;
        f.s.avatarloadingid = 2;
        f.records.append(f.contact(QStringLiteral("ann"), QStringLiteral("ann.png")));
        f.build();
        // The avatar may fail after build has returned, so this waits. A row that laid itself out
        // only on success would stay empty here.
        QTRY_VERIFY(f.row(0)->laidOut());
        QVERIFY(f.row(0)->avatar().isNull());
        QVERIFY(f.s.imageCache.isEmpty());
        // Only a network try resets the pass.
        QCOMPARE(f.s.avatarsloaded, onDisk);
        QCOMPARE(f.s.avatarloadingid, onDisk ? 2 : -1);
    }

    // A picture address that is not on the web loads nothing anywhere: not in the row, not in
    // the memory cache, not through the avatar pass and not through loadavatar.
    void aPictureOnlyComesFromTheWeb_data() {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("file") << "file";
        QTest::newRow("data") << "data";
        QTest::newRow("ftp") << "ftp";
    }
    void aPictureOnlyComesFromTheWeb() {
        QFETCH(QString, scheme);
        RowFixture f;
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("ann.png"));
        {
            // The file is closed at the end of this block, so the whole picture is on disk before
            // anything could read it. It is a valid one: had it been loaded, the checks below
            // would see it.
            QFile out(local);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(pngBytes(9));
        }
        QString pic = QUrl::fromLocalFile(local).toString();
        if (scheme == QLatin1String("data"))
            pic = QStringLiteral("data:image/png;base64,") +
                  QString::fromLatin1(pngBytes(9).toBase64());
        else if (scheme == QLatin1String("ftp"))
            pic = QStringLiteral("ftp://127.0.0.1/ann.png");
        Record ann = f.contact(QStringLiteral("ann"));
        ann.set(cf::Pic, pic);
        f.records.append(ann);
        // contactcache is given nothing but the app state, so the contact has to be listed there
        // as well for the pass to meet it.
        f.s.dpclistControl.append(ann);
        f.build();
        QTRY_VERIFY(f.row(0)->laidOut());
        QVERIFY(f.row(0)->avatar().isNull());
        QVERIFY(!f.row(0)->networkLoad());

        // The pass, even over a base that is not on the web either.
        f.s.avatarurlR = QUrl::fromLocalFile(dir.path() + u'/').toString();
        // The base now names the directory that holds a valid ann.png, so an address built from it
        // would lead to a picture that can be loaded.
        contactcache(f.s);
        ui::ImageView loader;
        loadavatar(f.s, &loader, 64, 64, false, pic);
        // Lets queued work run first; a load that was merely put off would otherwise slip past the
        // checks.
        QCoreApplication::processEvents();
        QVERIFY(loader.image().isNull());
        QVERIFY(f.s.imageCache.isEmpty());
        QVERIFY2(f.net.scripts.isEmpty(), qPrintable(f.net.scripts.join(u' ')));
        QVERIFY(f.fp.files.list(FileStore::Root::AppStorage, QStringLiteral("Quomar/avatars"))
                    .isEmpty());
        // Turning an address down does not leave the pass open: it still ends as finished.
        QVERIFY(f.s.avatarsloaded);
    }

    void aNetworkLoadFillsTheCacheEvenForAGoneRow() {
        RowFixture f;
        const QString url = f.s.avatarurlR + QStringLiteral("ann.png");
        // The server counts the request but keeps the answer back until releaseAll, which leaves
        // time to remove the row while its load is under way.
        f.server.hold(QStringLiteral("ann.png"), [] {
            test::FakeReply r;
            r.body = pngBytes(9);
            return r;
        }());
        f.s.avatarsloaded = true;
        f.records.append(f.contact(QStringLiteral("ann"), QStringLiteral("ann.png")));
        f.build();
        QTRY_COMPARE(f.server.heldCount(), 1);
        QVERIFY(!f.row(0)->laidOut());
        // The row goes while its request is still open. The late answer must then do without the
        // row and still reach the cache, which is keyed by the full address.
        f.list->destroy();
        f.list.reset();
        f.server.releaseAll();
        QTRY_VERIFY(isImageInMemCache(f.s, url));
        QVERIFY(!f.s.avatarsloaded);
        // The next build takes it from the memory cache, at once.
        f.build();
        // No waiting this time: with the picture in memory the row is laid out by the time build
        // returns. The request count below stays at 1 for the same reason.
        QVERIFY(f.row(0)->laidOut());
        QCOMPARE(f.row(0)->avatar().size(), QSize(9, 9));
        QCOMPARE(f.server.requestCount(), 1);
    }

    void rowsOutOfViewStartNoLoad() {
        RowFixture f;
        for (int i = 0; i < 40; ++i)
            f.records.append(f.contact(QStringLiteral("u%1").arg(i), QStringLiteral("u.png")));
        f.build();
        QVERIFY(f.row(0)->avatarStarted());
        // Rows are 90 high and the list 592, so row 6, from 540 to 630, is partly in view and
        // loads, while row 7 starts below the edge.
        QVERIFY(f.row(6)->avatarStarted());
        QVERIFY(!f.row(7)->avatarStarted());
        QVERIFY(!f.row(39)->avatarStarted());
    }

    void aTapSelectsWithinFourPixels_data() {
        QTest::addColumn<int>("off");
        QTest::addColumn<bool>("selects");
        QTest::newRow("4 px") << 4 << true;
        QTest::newRow("5 px") << 5 << false;
    }
    void aTapSelectsWithinFourPixels() {
        QFETCH(int, off);
        QFETCH(bool, selects);
        RowFixture f;
        f.records.append(f.contact(QStringLiteral("ann")));
        f.records.append(f.contact(QStringLiteral("bob")));
        f.build();
        ScrollListItem* r = f.row(1);
        // The same place twice, first within the row and then within the list: row 1 starts at y
        // 90, hence 40.2 and 130.2.
        r->press({r, QPointF(430.6, 40.2), QPointF(430.6, 130.2)});
        QVERIFY(r->tinted());
        r->release({r, QPointF(430.6 + off, 40.2), QPointF(430.6 + off, 130.2)}, true);
        QVERIFY(!r->tinted());
        // The report carries the point of release, cut and not rounded to whole pixels: 430.6 + 4
        // = 434.6 gives 434. At 5 pixels nothing is reported, though the row loses its tint either
        // way.
        const QList<QList<int>> expected =
            selects ? QList<QList<int>>{{1, 430 + off, 40}} : QList<QList<int>>{};
        QCOMPARE(f.taps, expected);
    }

    // The tint shows the press only until the pointer moves: a drag never drags a tinted row
    // along, and the tint is gone before the release.
    void aMoveTakesTheHighlightOff_data() {
        QTest::addColumn<QPoint>("to");
        QTest::newRow("down 20 px") << QPoint(200, 155);
        // Two pixels are within the reach of a tap, so this press still selects even though its
        // tint is gone.
        QTest::newRow("sideways 2 px") << QPoint(202, 135);
        // y 300 belongs to row 3, which covers 270 to 360; that is why the list has four contacts.
        QTest::newRow("off the row") << QPoint(200, 300);
    }
    void aMoveTakesTheHighlightOff() {
        QFETCH(QPoint, to);
        RowFixture f;
        for (const QString& user : {QStringLiteral("ann"), QStringLiteral("bob"),
                                    QStringLiteral("cid"), QStringLiteral("dee")})
            f.records.append(f.contact(user));
        f.build();
        const QImage before = f.list->grab().toImage();
        // y 135 is the middle of row 1, which covers 90 to 180.
        QTest::mousePress(f.list.get(), Qt::LeftButton, {}, QPoint(200, 135));
        QVERIFY(f.row(1)->tinted());
        f.fp.clock.advance(20);
        QTest::mouseMove(f.list.get(), to);
        QVERIFY(!f.row(1)->tinted());
        // The row shows untinted at once, wherever the content stands.
        const QImage during = f.list->grab().toImage();
        // The drag may have shifted the content, so the row's top is 90 plus that offset. 80 below
        // it is the same spot of the row as y 170 in the picture taken before the press.
        const int rowTop = 90 + int(f.list->contentY());
        QCOMPARE(during.pixelColor(300, rowTop + 80), before.pixelColor(300, 170));
        QTest::mouseRelease(f.list.get(), Qt::LeftButton, {}, to);
        // Only the press that stayed within the tap's reach selects.
        QCOMPARE(f.taps.size(), to == QPoint(202, 135) ? 1 : 0);
    }
};

QTEST_MAIN(ContactRowTest)
#include "contact_row_test.moc"
