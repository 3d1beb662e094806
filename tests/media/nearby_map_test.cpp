/*
 * Checks the map of nearby contacts: the request it sends, where markers and names are placed, the
 * range buttons, and how taps and drags on a marker behave. Most tests skip the position source
 * and the server and hand an XML answer straight to getlocationSuccessful through answer(). That
 * fills s.dpnearcontact and the panel's markers and names, which the tests compare by row.
 * Distances are measured from 40 N, 0 E, which lands at (240, 400) in the window. Opening a chat
 * is seen by the row it selects on the contacts screen.
 */
#include <QBuffer>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTest>

#include "media/location.h"
#include "media/nearby_map.h"
#include "model/contact_fields.h"
#include "model/near_contact_fields.h"
#include "screens/contact_panel.h"
#include "screens/location_panel.h"
#include "shell/startup.h"
#include "support/activity_fixture.h"
#include "support/counting_network.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"

using namespace ozlet;
namespace nf = nearcontactfield;

namespace {

// The map open on a logged-in app at 40 N, 0 E, the contacts "near1" to "near3" known.
struct Fixture : test::ActivityFixture {
    // The JovIDs come from the last letter of the name: "near2" gets "200". Tests recognise the
    // opened contact by that number. The two counts add up to 7 contacts, which countsAndTheRange
    // relies on.
    Fixture() {
        makeNearbySlot(s);
        setupLocationScreen(s);
        s.dbappversion = QStringLiteral("5341");
        for (const char* u : {"near1", "near2", "near3"})
            s.dpclistControl.append(
                test::ContactRow(QLatin1String(u))
                    .jovId(QLatin1String(u).right(1) + QStringLiteral("00"))
                    .name(QStringLiteral("Near ") + QLatin1String(u).right(1))
                    .status(QStringLiteral("1"))
                    .with(contactfield::Pic, QStringLiteral("http://127.0.0.1:1/avatars/") +
                                                 QLatin1String(u) + QStringLiteral(".png"))
                    .record());
        // The contacts screen's rows, where opening a chat from the map selects one.
        for (const Record& r : s.dpclistControl.rows())
            s.dpclist.append(r);
        s.contactTab->clist->bind(&s.dpclist);
        s.onlinecount = 4;
        s.offlinecount = 3;
    }
    LocationPanel* p() const { return s.locationTab; }
    // The JovID of the contacts screen's selected row; "" while none is selected.
    QString selectedId() const {
        return s.contactTab->clist->selectedIndex() < 0
                   ? QString()
                   : s.contactTab->clist->selectedItem().str(contactfield::JovID);
    }
    // A failing QVERIFY leaves only this helper, not the test that called it, so the caller runs
    // on after the failure.
    void open() {
        openlocationTab(s);
        QVERIFY(fp.position.deliver(40, 0));
    }
    // Stands in for a whole fetch: the own position is set first, since distances are measured
    // from it, and the "ok" in front marks the answer as a success.
    void answer(const QString& xml) {
        s.my_lat = QStringLiteral("40");
        s.my_long = QStringLiteral("0");
        getlocationSuccessful(s, QStringLiteral("ok") + xml);
    }
    // xloc and yloc hold the marker's centre only until it is dragged; after that they hold its
    // top left.
    QPoint centre(int row) const {
        return {s.dpnearcontact.at(row).value(nf::xloc).toInt(),
                s.dpnearcontact.at(row).value(nf::yloc).toInt()};
    }
};

QString contact(const char* user, double lat, double lng) {
    // Seventeen significant digits carry a double through text unchanged. With fewer, the contact
    // placed exactly at the range could slip to either side of it.
    return QStringLiteral("<contact user=\"%1\" lat=\"%2\" long=\"%3\"/>")
        .arg(QLatin1String(user), QString::number(lat, 'g', 17), QString::number(lng, 'g', 17));
}

} // namespace

class NearbyMapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingAsksTheServerWithTheFix() {
        Fixture f;
        f.open();
        QVERIFY(f.p()->isVisible());
        QCOMPARE(f.p()->scaleText->text(), QStringLiteral("10 miles\n16 km"));
        // The request goes out only after open() has delivered the fix, so the position in the
        // form is the fresh one, written "40" and "0" without decimals.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("contactlocation.php")).size(), 1);
        const auto q = f.server.requestsTo(QStringLiteral("contactlocation.php")).first();
        QCOMPARE(q.formValue(QStringLiteral("u")), QStringLiteral("alice"));
        QCOMPARE(q.formValue(QStringLiteral("p")), f.s.epwd);
        QCOMPARE(q.formValue(QStringLiteral("v")), QStringLiteral("5341"));
        QCOMPARE(q.formValue(QStringLiteral("plat")), QStringLiteral("ANDROID"));
        QCOMPARE(q.formValue(QStringLiteral("lat")), QStringLiteral("40"));
        QCOMPARE(q.formValue(QStringLiteral("long")), QStringLiteral("0"));
    }

    void rangeSteps() {
        Fixture f;
        f.open();
        // Each real change of range starts a new position fetch, so the count of starts shows
        // whether a click did anything: 1 after opening, 2 after the step to 1 mile, 4 after the
        // steps to 10 and 100. Clicks at either end add none.
        QCOMPARE(f.fp.position.starts.size(), 1);
        f.p()->Minus->click();
        QCOMPARE(f.p()->scaleText->text(), QStringLiteral("1 miles\n1.6 km"));
        QCOMPARE(f.fp.position.starts.size(), 2);
        f.p()->Minus->click(); // already at 1
        QCOMPARE(f.fp.position.starts.size(), 2);
        f.p()->Plus->click();
        f.p()->Plus->click();
        QCOMPARE(f.p()->scaleText->text(), QStringLiteral("100 miles\n160 km"));
        QCOMPARE(f.fp.position.starts.size(), 4);
        f.p()->Plus->click(); // already at 100
        QCOMPARE(f.fp.position.starts.size(), 4);
        QCOMPARE(f.p()->scaleText->text(), QStringLiteral("100 miles\n160 km"));
    }

    void markersSitWhereTheDistanceSays_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<double>("dLat");
        QTest::addColumn<double>("dLong");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("labelX");
        // At 40 N, 0.05 degrees of longitude is about 2.65 miles, drawn as 240 - 158 = 82 px. In
        // the next row 0.1 degrees of latitude is about 6.9 miles, but just 21 px at the wider
        // range. The name starts after half the marker, 32, and a gap of 10: 158 + 42 = 200.
        QTest::newRow("west at 10") << 10 << 0.0 << -0.05 << QPoint(158, 400) << 158 + 32 + 10;
        QTest::newRow("south at 100") << 100 << -0.1 << 0.0 << QPoint(240, 421) << 240 + 32 + 10;
        // At the right edge the name goes to the marker's left, so it is not cut off.
        QTest::newRow("east past the edge")
            << 10 << 0.0 << 0.18 << QPoint(448, 400) << 448 - 32 - 10 - 160;
    }
    void markersSitWhereTheDistanceSays() {
        QFETCH(int, range);
        QFETCH(double, dLat);
        QFETCH(double, dLong);
        QFETCH(QPoint, centre);
        QFETCH(int, labelX);
        Fixture f;
        // The range has to be set before the answer, as it decides both who is shown and the
        // scale.
        f.s.neardistance = range;
        f.answer(QStringLiteral("<r>") + contact("near1", 40 + dLat, dLong) +
                 QStringLiteral("</r>"));
        QCOMPARE(f.s.dpnearcontact.length(), 1);
        QCOMPARE(f.centre(0), centre);
        QCOMPARE(f.s.dpnearcontact.at(0).str(nf::RID), QStringLiteral("100"));
        QCOMPARE(f.p()->markers.size(), 1);
        QCOMPARE(f.p()->names.at(0)->text(), QStringLiteral("Near 1"));
        // The name's top is level with the marker's top, 32 above its centre.
        QCOMPARE(f.p()->names.at(0)->pos(), QPoint(labelX, centre.y() - 32));
    }

    void countsAndTheRange() {
        Fixture f;
        f.s.neardistance = 10;
        // 10 miles over the earth's radius of 3959 is an angle in radians; in degrees it is about
        // 0.1447. The range includes its edge, so this contact is still shown.
        const double exact = 10.0 / 3959 * 180 / 3.141592653589793;
        f.answer(QStringLiteral("<r>") + contact("near1", 40 + exact, 0) + contact("near2", 41, 0) +
                 QStringLiteral("<contact user=\"near3\" lat=\"x\" long=\"1\"/></r>"));
        QCOMPARE(f.s.dpnearcontact.length(), 1); // the one exactly at the range
        // near2 is a whole degree away, about 69 miles, and near3 has a latitude that is no
        // number; both count as out of range. Of the 4 + 3 = 7 contacts, 3 are in the answer,
        // which leaves 4 not sharing.
        QCOMPARE(f.p()->contactsText->text(),
                 QStringLiteral("2 out of range\n4 not sharing location"));
        QVERIFY(f.alerts.shown.isEmpty());
        // An empty answer raises the alert and also takes the earlier marker off the map.
        f.answer(QStringLiteral("<r/>"));
        QCOMPARE(f.alerts.shown.size(), 1);
        QCOMPARE(f.alerts.shown.at(0).alert.text,
                 QStringLiteral("None of your contacts who are sharing their location with you "
                                "are within 10 miles ( 16 km )."));
        QCOMPARE(f.p()->markers.size(), 0);
    }

    void aShortDragIsATap_data() {
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("opens");
        // The limit lies between the two rows: 1 px still opens the chat, 2 px moves the marker
        // instead.
        QTest::newRow("1 px") << 1 << true;
        QTest::newRow("2 px") << 2 << false;
    }
    void aShortDragIsATap() {
        QFETCH(int, moved);
        QFETCH(bool, opens);
        Fixture f;
        f.p()->show();
        f.answer(QStringLiteral("<r>") + contact("near2", 40, -0.05) + QStringLiteral("</r>"));
        QWidget* marker = f.p()->markers.at(0);
        const QPoint at(36, 36);
        QTest::mousePress(marker, Qt::LeftButton, {}, at);
        // Built by hand so that the move carries the held left button, which marks it as part of a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(moved, 0)),
                         QPointF(marker->mapToGlobal(at + QPoint(moved, 0))), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(marker, &move);
        // Positions are local to the marker. Once it has followed the pointer, the same spot lies
        // under it again, so the two offsets cancel and the release is at the press point.
        QTest::mouseRelease(marker, Qt::LeftButton, {}, at + QPoint(moved, 0) - QPoint(moved, 0));
        if (opens) {
            QCOMPARE(f.selectedId(), QStringLiteral("200"));
            QVERIFY(!f.p()->isVisible());
            // Opening the chat leaves the map, and the list of nearby contacts is emptied with it.
            QCOMPARE(f.s.dpnearcontact.length(), 0);
            return;
        }
        QCOMPARE(f.selectedId(), QString());
        // Stored as the dropped top left, the label beside it.
        QCOMPARE(f.centre(0), QPoint(158 - 32 + moved, 400 - 32));
        QCOMPARE(f.p()->names.at(0)->pos(), QPoint(158 - 32 + moved + 64 + 10, 400 - 32));
        // The double-tap box now starts at the top left.
        taponcontactloc(f.s, 158 - 32 + moved + 48, 400 - 32 + 48);
        QCOMPARE(f.selectedId(), QStringLiteral("200"));
    }

    void doubleTapBeforeADragStartsAtTheCentre() {
        Fixture f;
        f.answer(QStringLiteral("<r>") + contact("near3", 40, 0) + QStringLiteral("</r>"));
        // The marker's centre is (240, 400). One pixel up and left of it is already outside the
        // box, though still on the marker, while 48 px down and right is the last point tried
        // inside.
        taponcontactloc(f.s, 239, 399);
        QCOMPARE(f.selectedId(), QString());
        taponcontactloc(f.s, 288, 448);
        QCOMPARE(f.selectedId(), QStringLiteral("300"));
    }

    // The marker shows the contact's cached picture through the circle, on its white disc.
    void theMarkerShowsTheCachedPicture() {
        Fixture f;
        QImage avatar(64, 64, QImage::Format_RGB32);
        avatar.fill(QColor(200, 20, 40));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        avatar.save(&buffer, "PNG");
        // The file name is the last part of the contact's picture address. It must be in the store
        // before the answer comes, because the marker is made then.
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage,
                                 QStringLiteral("Quomar/avatars/near3.png"), png));
        f.p()->show();
        f.answer(QStringLiteral("<r>") + contact("near3", 40, 0) + QStringLiteral("</r>"));
        QWidget* marker = f.p()->markers.at(0);
        const QImage drawn = marker->grab().toImage();
        const QPoint c(drawn.width() / 2, drawn.height() / 2);
        QCOMPARE(QColor(drawn.pixel(c)), QColor(200, 20, 40));
        QCOMPARE(QColor(drawn.pixel(c + QPoint(0, 20))), QColor(200, 20, 40));
        // Between the mask's edge (32) and the disc's (36) the disc shows white.
        QCOMPARE(QColor(drawn.pixel(c + QPoint(34, 0))), QColor(Qt::white));
        // A corner of the picture's square lies outside the mask.
        QVERIFY(QColor(drawn.pixel(c + QPoint(-30, -30))) != QColor(200, 20, 40));
    }

    // A marker's picture comes from the web only: an address of another scheme, a local file
    // among them, is not fetched.
    void aMarkerPictureComesFromTheWebOnly_data() {
        QTest::addColumn<QString>("pic");
        QTest::addColumn<bool>("fetched");
        // The file name differs from the contacts' own pictures and is not stored by the test, so
        // it has to come over the network.
        QTest::newRow("http") << "http://127.0.0.1:1/avatars/other.png" << true;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("a resource") << "qrc:/ui/logo.png" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
    }
    void aMarkerPictureComesFromTheWebOnly() {
        QFETCH(QString, pic);
        QFETCH(bool, fetched);
        Fixture f;
        test::CountingNetwork network;
        // Replaced before the answer is handled, so that the marker's picture request goes to the
        // counter.
        f.s.platform.network = &network;
        const int at = f.s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("near3"));
        // The row is changed as a copy and put back with replace(), so the list holds the new
        // address before the marker is made.
        Record near3 = f.s.dpclistControl.at(at);
        near3.set(contactfield::Pic, pic);
        f.s.dpclistControl.replace(at, near3);
        f.p()->show();
        f.answer(QStringLiteral("<r>") + contact("near3", 40, 0) + QStringLiteral("</r>"));
        QCOMPARE(f.p()->markers.size(), 1);
        // Requests are looked up by the last part of the path, such as "other.png". For the
        // refused schemes that name alone would prove little, so the list of requests must also be
        // empty.
        const QString file = QUrl(pic).path().section(QLatin1Char('/'), -1);
        QCOMPARE(network.scripts.contains(file), fetched);
        if (!fetched)
            QVERIFY2(network.scripts.isEmpty(), qPrintable(network.scripts.join(u' ')));
    }

    // A double tap on the map opens the chat of the marker whose box holds the point.
    void aDoubleTapOnTheMapOpensTheChat() {
        Fixture f;
        f.p()->show();
        f.answer(QStringLiteral("<r>") + contact("near3", 40, 0) + QStringLiteral("</r>"));
        // Takes a point in window coordinates and turns it into the panel's own, so the tests can
        // use the same numbers as the marker positions. The event goes to the panel itself, not to
        // a marker.
        auto doubleClick = [&](QPointF window) {
            const QPointF local = f.p()->item()->mapFromScene(window);
            QMouseEvent e(QEvent::MouseButtonDblClick, local, f.p()->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.p(), &e);
        };
        doubleClick({300, 300}); // no marker's box
        QCOMPARE(f.selectedId(), QString());
        QVERIFY(f.p()->isVisible());
        // The marker's disc ends at 240 + 36 = 276, so this point misses it, but the box from the
        // centre reaches 288.
        doubleClick({285.5, 445.5}); // past the marker, inside the box from its centre
        QCOMPARE(f.selectedId(), QStringLiteral("300"));
        QVERIFY(!f.p()->isVisible());
        QCOMPARE(f.s.wuser, QStringLiteral("near3"));
    }

    void garbageAnswersAreSurvived() {
        Fixture f;
        const QString good = QStringLiteral("<r>") + contact("near1", 40, 0.01) +
                             contact("near2", 40.01, 0) + QStringLiteral("</r>");
        auto* rng = QRandomGenerator::global();
        for (int i = 0; i < 300; ++i) {
            // The bound is one more than the length, so anything from an empty text to the whole
            // answer can come out. It also keeps the bound above zero when the text is empty.
            QString t = good.left(int(rng->bounded(good.size() + 1)));
            // Even rounds are only cut short; odd rounds also get five random ASCII characters,
            // control characters among them, at random places.
            if (i % 2) {
                for (int k = 0; k < 5; ++k)
                    t.insert(int(rng->bounded(t.size() + 1)), QChar(char16_t(rng->bounded(128))));
            }
            f.answer(t);
            // The intact answer names two contacts, so a damaged one must never yield more. The
            // rounds follow each other on one fixture, so rows left over from an earlier answer
            // would show up here too.
            QVERIFY(f.s.dpnearcontact.length() <= 2);
        }
    }
};

QTEST_MAIN(NearbyMapTest)
#include "nearby_map_test.moc"
