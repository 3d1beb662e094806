/*
 * Builds a phone or a search list over hand-made records and checks what its rows show and what
 * they report when held. Phone rows are complete once built, whereas a search row waits for its
 * avatar to load or fail before it lays out its texts. Two kinds of time are at work: holds run on
 * the fake clock and need exact advances, while avatar loads need the real event loop and are
 * awaited with the QTRY macros. Reports collect in the fixture as row, x and y.
 */
#include <QBuffer>
#include <QTest>

#include "model/phone_row_fields.h"
#include "model/search_row_fields.h"
#include "support/contacts_fixture.h"
#include "support/finger.h"
#include "ui/skin.h"
#include "ui/theme.h"
#include "widgets/phone_search_rows.h"

using namespace ozlet;
namespace pf = phonefield;
namespace sf = searchfield;

namespace {

// A real PNG file in memory, for the fake server to send as an avatar. The buffer writes into
// bytes, which must therefore outlive it.
QByteArray pngBytes(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using Report = QList<int>;

// A panel holding one phone or search list over the records, with every report it makes.
struct RowsFixture : test::ContactsFixture {
    QWidget panel;
    RecordList records;
    std::unique_ptr<ScrollListPhone> phone;
    std::unique_ptr<ScrollListSearch> search;
    QList<Report> reports;

    RowsFixture() { panel.resize(480, 800); }

    // The callback keeps this, so it may be used only as long as the fixture lives.
    RowSelected reporter() {
        return [this](int i, int x, int y) { reports.append({i, x, y}); };
    }
    void addPhone(const QString& name, const QString& last, const QString& type) {
        records.append(Record{{pf::Pic, QString()},
                              {pf::UserName, name},
                              {pf::Ago, QStringLiteral("")},
                              {pf::Lastmessage, last},
                              {pf::Type, type}});
    }
    void addUser(const QString& id, const QString& status = QStringLiteral("1"),
                 const QString& statusText = QStringLiteral("here"),
                 const QString& pic = QString()) {
        // A null pic stands for the server's picture named after the id, so addUser("bob") asks
        // for bob.png. Any other value is used as it is, which lets a test pass an address that
        // cannot be loaded.
        records.append(
            Record{{sf::Pic, pic.isNull() ? server.url(id + QStringLiteral(".png")) : pic},
                   {sf::RUserName, id},
                   {sf::RName, QStringLiteral("Nick ") + id},
                   {sf::Ago, QStringLiteral("Yesterday")},
                   {sf::StatusText, statusText},
                   {sf::Status, status}});
    }
    void buildPhone() {
        phone = std::make_unique<ScrollListPhone>(s, 480, 626, 90, records, reporter());
        phone->placeIn(&panel, 0, 0);
        // Paints the list once without showing the panel, so the rows are ready to be looked at.
        phone->grab();
    }
    void buildSearch() {
        search = std::make_unique<ScrollListSearch>(s, 480, 504, 90, records, reporter());
        search->placeIn(&panel, 0, 0);
        search->grab();
    }
    QWidget* list() const {
        // The casts give both branches one type; pointers to two unrelated list classes would not
        // combine. The phone list wins if it exists.
        return phone ? static_cast<QWidget*>(phone.get()) : static_cast<QWidget*>(search.get());
    }
    // A finger's press and release: the desktop mouse's click selects at once.
    void press(int x, int y) { test::fingerPress(list(), QPoint(x, y)); }
    void release(int x, int y) { test::fingerRelease(list(), QPoint(x, y)); }
};

} // namespace

class PhoneSearchRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The record's type decides everything in the row but its texts. A type that is neither "10"
    // nor "2" gets the logo with no caption and no buttons.
    void aPhoneRowByItsKind_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("caption");
        // Three strings for each button, in a flat list.
        QTest::addColumn<QStringList>("buttons"); // label, x, y
        QTest::addColumn<QColor>("skin");
        QTest::newRow("phone-book entry")
            << "10"
            << "contactStatusP"
            << "Invite by your SMS or Email" << QStringList{"SMS", "350", "5", "EMAIL", "350", "50"}
            << QColor();
        QTest::newRow("suggested user")
            << "2"
            << "ozletLogo"
            << "Person you may know" << QStringList{"INVITE", "350", "25"} << ui::BrandBlue;
        QTest::newRow("other") << "7"
                               << "ozletLogo"
                               << "" << QStringList{} << QColor();
    }
    void aPhoneRowByItsKind() {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(QColor, skin);
        RowsFixture f;
        f.addPhone(QStringLiteral("Ann Lee"), QStringLiteral("+1 555 0100"), type);
        f.buildPhone();
        const ScrollListItemPhone* row = f.phone->item(0);
        QCOMPARE(row->icon(), icon);
        // The icon's name must also lead to a skin that can be drawn.
        QVERIFY(!ui::renderSkin(rowSkin(icon), QSize(64, 64)).isNull());
        QCOMPARE(row->caption(), caption);
        // Bold goes with having a caption at all.
        QCOMPARE(row->captionBold(), !caption.isEmpty());
        QCOMPARE(row->lastLine(), QStringLiteral("+1 555 0100"));
        QStringList shown;
        for (const RowButton& b : row->buttons()) {
            shown << b.label << QString::number(b.rect.x()) << QString::number(b.rect.y());
            QCOMPARE(b.rect.size(), QSize(120, 40));
            // An invalid colour means a button without a tint of its own, as in the phone-book
            // rows.
            QCOMPARE(b.tint, skin);
        }
        QCOMPARE(shown, buttons);
    }

    // Names are kept up to 20 characters and last lines up to 60. The mark after a cut name ends
    // in a blank, the one after a cut last line does not.
    void phoneRowCuts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownLast");
        const QString n20 = QString(20, u'n');
        const QString l60 = QString(60, u'l');
        QTest::newRow("whole") << n20 << l60 << n20 << l60;
        QTest::newRow("one over") << n20 + u'x' << l60 + u'x' << n20 + QStringLiteral(" ... ")
                                  << l60 + QStringLiteral(" ...");
        // 60 blanks of three escaped units each: cut to 60 - (180 - 160) / 3 = 53.
        const QString spaces = QString(60, u' ');
        // The division has to keep its fraction: 20 / 3 is 6.67 and 60 - 6.67 = 53.33, cut down to
        // 53. Whole-number division would leave 54 blanks.
        QTest::newRow("escaped too long")
            << n20 << spaces << n20 << QString(53, u' ') + QStringLiteral(" ...");
    }
    void phoneRowCuts() {
        QFETCH(QString, name);
        QFETCH(QString, last);
        QFETCH(QString, shownName);
        QFETCH(QString, shownLast);
        RowsFixture f;
        f.addPhone(name, last, QStringLiteral("10"));
        f.buildPhone();
        QCOMPARE(f.phone->item(0)->name(), shownName);
        QCOMPARE(f.phone->item(0)->lastLine(), shownLast);
    }

    // A hold of 50 ms reports where it was; the application tells SMS from EMAIL by it.
    void aPhoneRowHeldReportsThePlace_data() {
        // x = 400 lies in both buttons, which run from 350 to 470, so y alone tells them apart: 20
        // falls in SMS and 60 in EMAIL.
        QTest::addColumn<QPoint>("at"); // in the second row
        QTest::newRow("SMS") << QPoint(400, 20);
        QTest::newRow("EMAIL") << QPoint(400, 60);
    }
    void aPhoneRowHeldReportsThePlace() {
        QFETCH(QPoint, at);
        RowsFixture f;
        f.addPhone(QStringLiteral("Ann"), QStringLiteral("555"), QStringLiteral("10"));
        f.addPhone(QStringLiteral("Ben"), QStringLiteral("556"), QStringLiteral("10"));
        f.buildPhone();
        // The press is in list coordinates, 90 being the top of the second row; the report has y
        // counted from the row's own top.
        f.press(at.x(), 90 + at.y());
        f.fp.clock.advance(49);
        QVERIFY(f.reports.isEmpty());
        // The report comes at the 50th millisecond, while the finger is still down.
        f.fp.clock.advance(1);
        QCOMPARE(f.reports, QList<Report>{Report({1, at.x(), at.y()})});
        // The row stays tinted from the hold until the release, not just for the moment of the
        // report.
        QVERIFY(f.phone->item(1)->tinted());
        f.release(at.x(), 90 + at.y());
        QVERIFY(!f.phone->item(1)->tinted());
    }

    void aSearchRowWaitsForItsAvatar() {
        RowsFixture f;
        test::FakeReply picture;
        picture.body = pngBytes(12);
        picture.contentType = QByteArrayLiteral("image/png");
        // The server keeps this answer back until releaseAll, which leaves time to look at the row
        // while its picture is on the way.
        f.server.hold(QStringLiteral("bob.png"), picture);
        f.addUser(QStringLiteral("bob"));
        f.buildSearch();
        // Waits until the request has really arrived; before that, the check on the row would
        // prove nothing about a load in progress.
        QTRY_COMPARE(f.server.heldCount(), 1);
        QVERIFY(!f.search->item(0)->laidOut());
        f.server.releaseAll();
        QTRY_VERIFY(f.search->item(0)->laidOut());
        // The picture is kept in its own size, not scaled to the row.
        QCOMPARE(f.search->item(0)->avatar().size(), QSize(12, 12));
        QCOMPARE(f.search->item(0)->userLine(), QStringLiteral("bob"));
        QCOMPARE(f.search->item(0)->nickname(), QStringLiteral("Nick bob"));
        QCOMPARE(f.search->item(0)->ago(), QStringLiteral("Yesterday"));
    }

    // A missing picture or an address the loader cannot fetch ends the load all the same.
    void aFailedAvatarStillDrawsTheTexts_data() {
        QTest::addColumn<QString>("pic"); // "" for a 404 on the server
        QTest::newRow("missing on the server") << "";
        QTest::newRow("not a web address") << "file:///etc/hostname";
    }
    void aFailedAvatarStillDrawsTheTexts() {
        QFETCH(QString, pic);
        RowsFixture f;
        // Answers each request for bob.png with a 404. The row with a file address never asks for
        // it.
        f.server.setStanding(QStringLiteral("bob.png"), test::FakeReply::failure(404));
        // Empty becomes null here, so that addUser falls back to the server's address.
        f.addUser(QStringLiteral("bob"), QStringLiteral("0"), QStringLiteral("away"),
                  pic.isEmpty() ? QString() : pic);
        f.buildSearch();
        QTRY_VERIFY(f.search->item(0)->laidOut());
        // No picture at all, yet the badge, status and time below must be there.
        QVERIFY(f.search->item(0)->avatar().isNull());
        QCOMPARE(f.search->item(0)->badge(), QStringLiteral("status0"));
        QCOMPARE(f.search->item(0)->statusLine(), QStringLiteral("away"));
        QCOMPARE(f.search->item(0)->ago(), QStringLiteral("Yesterday"));
        // The texts are really drawn: the row has more than its background.
        const QImage shot = f.search->grab(QRect(0, 0, 480, 90)).toImage();
        // Counts the pixels darker than 160 of 255 in the area of the texts; each true comparison
        // adds one. More than 50 out of some 13000 is enough to tell letters from a bare
        // background.
        int dark = 0;
        for (int x = 99; x < 300; ++x)
            for (int y = 15; y < 80; ++y)
                dark += qGray(shot.pixel(x, y)) < 160;
        QVERIFY(dark > 50);
    }

    // Only "0" counts as offline. Any other status, even an empty one, shows the same badge as
    // "1".
    void theBadgeByStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("badge");
        QTest::newRow("offline") << "0"
                                 << "status0";
        QTest::newRow("online") << "1"
                                << "status1";
        QTest::newRow("busy") << "5"
                              << "status1";
        QTest::newRow("empty") << ""
                               << "status1";
    }
    void theBadgeByStatus() {
        QFETCH(QString, status);
        QFETCH(QString, badge);
        RowsFixture f;
        f.addUser(QStringLiteral("bob"), status, QStringLiteral("x"), QStringLiteral("nope:x"));
        f.buildSearch();
        // Read without waiting for the avatar: the badge must be known as soon as the list is
        // built.
        QCOMPARE(f.search->item(0)->badge(), badge);
    }

    void idsAndStatusTextsAreCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("28 whole") << QString(28, u's') << QString(28, u's');
        QTest::newRow("29 without a bracket")
            << QString(29, u's') << QString(28, u's') + QStringLiteral(" ... )");
        const QString forty = QStringLiteral("Hello(") + QString(34, u'w');
        QTest::newRow("40 with a bracket") << forty << QStringLiteral("Hello( ... )");
    }
    void idsAndStatusTextsAreCut() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        RowsFixture f;
        // The same text serves as id and status, since both are cut by the same rule.
        f.addUser(text, QStringLiteral("1"), text, QStringLiteral("nope:x"));
        f.buildSearch();
        QTRY_VERIFY(f.search->item(0)->laidOut());
        QCOMPARE(f.search->item(0)->userLine(), shown);
        QCOMPARE(f.search->item(0)->statusLine(), shown);
        QCOMPARE(f.search->item(0)->nickname(), QStringLiteral("Nick ") + text); // never cut
    }

    void aSearchRowNeedsAFullHold() {
        RowsFixture f;
        f.addUser(QStringLiteral("ann"), QStringLiteral("1"), QStringLiteral("x"),
                  QStringLiteral("nope:x"));
        f.addUser(QStringLiteral("bob"), QStringLiteral("1"), QStringLiteral("x"),
                  QStringLiteral("nope:x"));
        f.buildSearch();
        // Let go after 30 ms: nothing.
        f.press(200, 130);
        f.fp.clock.advance(30);
        f.release(200, 130);
        // Long past the 400 ms: the release must have called the hold off, not merely come before
        // it.
        f.fp.clock.advance(1000);
        QVERIFY(f.reports.isEmpty());
        // Held 400 ms: once.
        f.press(200, 130);
        f.fp.clock.advance(399);
        QVERIFY(f.reports.isEmpty());
        f.fp.clock.advance(1);
        QCOMPARE(f.reports, QList<Report>{Report({1, 200, 40})});
        // A finger that stays down does not report again.
        f.fp.clock.advance(2000);
        QCOMPARE(f.reports.size(), 1);
        f.release(200, 130);
    }

    void aRowGoneBeforeItsAvatarIgnoresTheLoad() {
        RowsFixture f;
        f.server.hold(QStringLiteral("bob.png"));
        f.addUser(QStringLiteral("bob"));
        f.buildSearch();
        // The request has to be under way before the list goes, or there would be no late answer
        // to ignore.
        QTRY_COMPARE(f.server.heldCount(), 1);
        // The list goes first and the answer is let out afterwards, so the reply can only reach a
        // row that no longer exists.
        f.search->destroy();
        f.search.reset();
        f.server.releaseAll();
        // Either end is accepted, a request dropped with its row or one answered to nobody. What
        // counts is that running the event loop until then touches nothing of the destroyed row.
        QTRY_VERIFY(f.server.requests().first().abandoned || f.server.requests().first().answered);
    }
};

QTEST_MAIN(PhoneSearchRowsTest)
#include "phone_search_rows_test.moc"
