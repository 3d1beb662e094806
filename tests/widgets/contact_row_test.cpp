#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

#include "contacts/avatars.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "support/contact_rows.h"
#include "support/contacts_fixture.h"
#include "ui/skin.h"
#include "widgets/contact_row.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

QByteArray pngBytes(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct RowFixture : test::ContactsFixture {
    QWidget panel;
    RecordList records;
    std::unique_ptr<ScrollList> list;
    QList<QList<int>> taps;

    RowFixture() { panel.resize(480, 800); }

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
    void build() {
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
        QTest::newRow("B) alone") << "ok B) ok"
                                  << "" << true;
        QTest::newRow("B-)") << "B-)"
                             << "smiley8" << false;
        QTest::newRow("inside a word") << "box(es"
                                       << "smiley10" << false;
        QTest::newRow("at the start") << ":D"
                                      << "smiley3" << false;
        QTest::newRow("voice call") << "Voice Call 00:42"
                                    << "menu_call" << true;
        QTest::newRow("video text") << "Video tonight?"
                                    << "menu_video" << true;
        QTest::newRow("plain") << "see you"
                               << "" << true;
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
        QCOMPARE(f.row(0)->displayName(), QString(28, u'n') + QStringLiteral(" ... )"));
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
        f.list->updateItem(QStringLiteral("ann"), text44);
        QCOMPARE(f.row(0)->iconseen(), QString());
        QCOMPARE(f.row(0)->tfseen(), QString(40, u't') + QStringLiteral(" ..."));
        QCOMPARE(f.row(0)->seenX(), 99);
        f.list->updateItem(QStringLiteral("ann"), QStringLiteral("Video Call 00:10"));
        QCOMPARE(f.row(0)->iconseen(), QStringLiteral("menu_video"));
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
        QByteArray junk(300, '\0');
        for (char& c : junk)
            c = char(QRandomGenerator::global()->bounded(256));
        if (onDisk)
            QVERIFY(f.fp.files.write(FileStore::Root::AppStorage,
                                     QStringLiteral("Quomar/avatars/ann.png"), junk));
        else
            f.server.setStanding(QStringLiteral("ann.png"), test::FakeReply::failure(404));
        f.s.avatarsloaded = true;
        f.s.avatarloadingid = 2;
        f.records.append(f.contact(QStringLiteral("ann"), QStringLiteral("ann.png")));
        f.build();
        QTRY_VERIFY(f.row(0)->laidOut());
        QVERIFY(f.row(0)->avatar().isNull());
        QVERIFY(f.s.imageCache.isEmpty());
        // Only a network try resets the pass.
        QCOMPARE(f.s.avatarsloaded, onDisk);
        QCOMPARE(f.s.avatarloadingid, onDisk ? 2 : -1);
    }

    void aNetworkLoadFillsTheCacheEvenForAGoneRow() {
        RowFixture f;
        const QString url = f.s.avatarurlR + QStringLiteral("ann.png");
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
        f.list->destroy();
        f.list.reset();
        f.server.releaseAll();
        QTRY_VERIFY(isImageInMemCache(f.s, url));
        QVERIFY(!f.s.avatarsloaded);
        // The next build takes it from the memory cache, at once.
        f.build();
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
        r->press({r, QPointF(430.6, 40.2), QPointF(430.6, 130.2)});
        QVERIFY(r->tinted());
        r->release({r, QPointF(430.6 + off, 40.2), QPointF(430.6 + off, 130.2)}, true);
        QVERIFY(!r->tinted());
        const QList<QList<int>> expected =
            selects ? QList<QList<int>>{{1, 430 + off, 40}} : QList<QList<int>>{};
        QCOMPARE(f.taps, expected);
    }
};

QTEST_MAIN(ContactRowTest)
#include "contact_row_test.moc"
