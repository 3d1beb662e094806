/*
 * Finds the contacts within a chosen range of the user's own position and shows them as draggable
 * markers on a map of 480 by 800. getmylocation asks for a fix, getnearcontacts posts it, and
 * getlocationSuccessful filters the answer into s.dpnearcontact, which drawlocationgrid turns into
 * labels and markers. A row's index is the shared key to s.dpnearcontact, the panel's markers and
 * its names, so the three are filled in one order and emptied together by clearcontactlocations. A
 * touch on a marker ends in stopDragging, a double tap in taponcontactloc, and both can open a
 * chat through locationopenim.
 */
#include "media/nearby_map.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <numbers>

#include "contacts/avatars.h"
#include "contacts/contact_actions.h"
#include "contacts/contact_store.h"
#include "link/notifications_list.h"
#include "link/url_table.h"
#include "media/location.h"
#include "model/near_contact_fields.h"
#include "net/answers.h"
#include "screens/im_panel.h"
#include "screens/location_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "shell/toast.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace nf = nearcontactfield;

namespace {

// kMarker is the side of a square, while kDisc and kAvatar are radii. The picture's circle is 2 *
// 32 = 64 across and just fills the box; the white disc reaches 4 pixels beyond it on each side.
constexpr int kMarker = 64;
constexpr int kDisc = 36;
constexpr int kAvatar = 32;

// One contact's marker: a white disc behind the contact's picture in a circle. It follows the
// finger while pressed; the map is told when the touch ends.
class MapMarker : public QWidget {
public:
    MapMarker(AppState& s, int row, const QString& initial, QWidget* parent)
        : QWidget(parent), m_s(s), m_row(row), m_initial(initial) {
        // The side is 64 + 2 * 4 = 72. A widget of only 64 would clip the white rim, since
        // painting stops at the widget's edge.
        resize(kMarker + 2 * overhang, kMarker + 2 * overhang);
        picture = new ui::ImageView(this);
        picture->setObjectName(QStringLiteral("avatar"));
        picture->setGeometry(overhang, overhang, kMarker, kMarker);
        picture->setCircular(true);
        // The touch belongs to the marker, which drags.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        QObject::connect(picture, &ui::ImageView::loaded, this, [this] { update(); });
    }
    // The marker's box of 64 by 64 sits inside the widget with the disc's overhang around it.
    static constexpr int overhang = kDisc - kAvatar;
    // Outside the class positions are those of the 64 by 64 box, never of the widget. These two
    // convert: a box at (208, 368) means a widget at (204, 364).
    QPoint boxTopLeft() const { return pos() + QPoint(overhang, overhang); }
    void moveBoxTo(int x, int y) { move(x - overhang, y - overhang); }

    ui::ImageView* picture = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QPointF c(width() / 2.0, height() / 2.0);
        p.drawEllipse(c, kDisc, kDisc);
        // Until the picture is there, the contact's initial stands in the circle.
        if (picture->hasImage())
            return;
        p.setBrush(QColor(0x4a, 0x6f, 0x9c));
        p.drawEllipse(c, kAvatar, kAvatar);
        p.setPen(Qt::white);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, m_initial);
    }

public:
    // Where the box was when the finger came down.
    QPoint dragStart;

protected:
    // m_grab is in the widget's own coordinates and dragStart in the map's. dragStart lets
    // stopDragging tell a tap from a drag, and raise() keeps the held marker above those it
    // crosses.
    void mousePressEvent(QMouseEvent* e) override {
        m_grab = e->position().toPoint();
        dragStart = boxTopLeft();
        m_dragging = true;
        raise();
    }
    // The event's position is relative to a widget that itself moves. Grabbed at (30, 30) and now
    // read at (35, 28), the widget shifts by (5, -2), which puts the finger back over (30, 30).
    void mouseMoveEvent(QMouseEvent* e) override {
        if (m_dragging)
            move(pos() + e->position().toPoint() - m_grab);
    }
    void mouseReleaseEvent(QMouseEvent*) override { end(); }
    void leaveEvent(QEvent*) override { end(); }

private:
    // Release and leave both come here, and the flag lets only the first of them report the touch.
    // It drops before the call because stopDragging may hide this marker, and a leave event caused
    // by that must not report again.
    void end() {
        if (!m_dragging)
            return;
        m_dragging = false;
        stopDragging(m_s, m_row);
    }
    AppState& m_s;
    int m_row;
    QString m_initial;
    QPoint m_grab;
    bool m_dragging = false;
};

// Turns miles into kilometres with at most six significant digits and no trailing zeros: 1 gives
// "1.6", 10 gives "16", 100 gives "160".
QString rangeKm(qint32 range) {
    return QString::number(range * 1.6, 'g', 6);
}

// Reads s.neardistance, so it has to run after the range is changed. The panel must exist, as it
// is used without a test.
void writeScale(AppState& s) {
    s.locationTab->scaleText->setText(
        fillMsg(fixedtext::nearScale, QString::number(s.neardistance), rangeKm(s.neardistance)));
}

double degrees(const QString& text, bool& ok) {
    const double v = text.toDouble(&ok);
    ok = ok && std::isfinite(v);
    return v;
}

// The marker's label beside it: on its right, or on its left where the right side would cut
// the name off at the window's edge.
void placeLabel(ui::Label* label, const QPoint& boxTopLeft) {
    // The label's text, font and width must be set before this runs, as all three are measured.
    // With the box at x = 208 the label starts at 282, and a name of 150 pixels ends at 432 and
    // fits. With the box at 416 it would start at 490, so a label 160 wide moves to 416 - 10 - 160
    // = 246, its text aligned right to end beside the marker.
    const int right = boxTopLeft.x() + kMarker + 10;
    const bool fits = right + label->fontMetrics().horizontalAdvance(label->text()) <= 480;
    label->setAlignment(fits ? Qt::AlignLeft | Qt::AlignVCenter
                             : Qt::AlignRight | Qt::AlignVCenter);
    label->move(fits ? right : boxTopLeft.x() - 10 - label->width(), boxTopLeft.y());
}

// The contact's picture: the cached file when there is one, else from its URL. A picture
// address from outside that is not on the web loads nothing, as for every avatar.
void loadMarkerPicture(AppState& s, ui::ImageView* view, const QString& url) {
    if (!isWebPicture(url))
        return;
    // A null path or a file missing from the store falls through to the network load below.
    const QString cached = avatarCachePath(url);
    if (!cached.isNull() && s.platform.files->exists(FileStore::Root::AppStorage, cached)) {
        view->loadBytes(s.platform.files->read(FileStore::Root::AppStorage, cached));
        return;
    }
    view->load(*s.platform.network, QUrl(url));
}

// Keeps a whole marker on the map.
int clampCentre(int v, int low, int high) {
    // std::clamp needs low to be no greater than high. The callers pass 32 to 448 across and 32 to
    // 768 down, so a centre at 600 becomes 448 and its box spans 416 to 480.
    return std::clamp(v, low, high);
}

} // namespace

double distanceBetweenCoordinates(double lat1, double long1, double lat2, double long2,
                                  const QString& unit) {
    // The earth's radius sets the unit of the result. An unknown unit keeps the radius in miles.
    double radius = 3959;
    if (unit == QLatin1String("km"))
        radius = 6371;
    else if (unit == QLatin1String("meters"))
        radius = 6371000;
    else if (unit == QLatin1String("feet"))
        radius = 20903520;
    // For points one degree of latitude apart on one meridian, dLat is 0.01745 and dLon is 0, c
    // comes out as 0.01745, and the result is about 69.1 miles. Equal points give 0.
    const double rad = std::numbers::pi / 180;
    const double dLat = (lat2 - lat1) * rad;
    const double dLon = (long2 - long1) * rad;
    const double a =
        std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::sin(dLon / 2) * std::sin(dLon / 2) * std::cos(lat1 * rad) * std::cos(lat2 * rad);
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return radius * c;
}

// Call this once for a panel: a second call would connect every button again and run each action
// twice. The handlers keep a pointer to s, which must outlive the panel.
void setupLocationScreen(AppState& s) {
    LocationPanel* p = s.locationTab;
    if (!p)
        return;
    p->Refresh->setCaption(fixedtext::nearRefresh);
    p->Close->setCaption(fixedtext::nearClose);
    p->Plus->setCaption(QStringLiteral("+"));
    p->Minus->setCaption(QStringLiteral("-"));
    AppState* st = &s;
    // A double tap on the map picks the marker whose box holds it.
    p->installEventFilter(new ui::DoubleTapFilter(
        [st](const QPointF& onStage) {
            // floor keeps a point just outside the map outside: -0.5 becomes -1, where a plain
            // cast would give 0.
            taponcontactloc(*st, int(std::floor(onStage.x())), int(std::floor(onStage.y())));
        },
        p));
    QObject::connect(p->Refresh, &QAbstractButton::released, p, [st] {
        displaytoast(*st, fixedtext::refreshingLocations, QStringLiteral("S"));
        // The old markers go at once, so none can be touched while the new fix and query are under
        // way.
        clearcontactlocations(*st);
        getmylocation(*st);
    });
    QObject::connect(p->Close, &QAbstractButton::released, p, [st] { closelocation(*st); });
    QObject::connect(p->Plus, &QAbstractButton::released, p,
                     [st] { locationscale(*st, QStringLiteral("+")); });
    QObject::connect(p->Minus, &QAbstractButton::released, p,
                     [st] { locationscale(*st, QStringLiteral("-")); });
}

void openlocationTab(AppState& s) {
    if (s.IMTab && s.IMTab->isVisible())
        navigateto(s, QStringLiteral("home"));
    ui::show(s.locationTab);
    if (auto* item = s.locationTab->item())
        item->raiseToTop();
    // The range goes back to 10 before the two calls that depend on it: writeScale prints it, and
    // the answer to the query is later filtered by it.
    s.neardistance = 10;
    writeScale(s);
    s.locationTab->contactsText->setText(QStringLiteral(""));
    getmylocation(s);
}

// The range moves through 1, 10 and 100 and stops at either end. "+" at 10 gives 100, empties the
// map and queries again; "+" at 100 changes nothing, so the markers stay and only the scale text
// is rewritten. Any other direction also changes nothing.
void locationscale(AppState& s, const QString& direction) {
    const qint32 before = s.neardistance;
    if (direction == QLatin1String("-")) {
        if (s.neardistance == 10)
            s.neardistance = 1;
        else if (s.neardistance == 100)
            s.neardistance = 10;
    } else if (direction == QLatin1String("+")) {
        if (s.neardistance == 1)
            s.neardistance = 10;
        else if (s.neardistance == 10)
            s.neardistance = 100;
    }
    if (s.neardistance != before) {
        clearcontactlocations(s);
        getmylocation(s);
    }
    writeScale(s);
}

void getmylocation(AppState& s) {
    // Raised before the call, so that whatever runs inside getlocation already finds it set.
    s.nearlocation = true;
    getlocation(s, false);
}

// Posts s.my_long and s.my_lat as they stand, so they must already hold the fix. The counts are
// blanked first, so that those of an earlier answer don't stand beside the new query.
void getnearcontacts(AppState& s) {
    if (s.locationTab)
        s.locationTab->contactsText->setText(QStringLiteral(""));
    if (!s.locationRequest)
        return;
    RequestSlot& slot = *s.locationRequest;
    // The slot is reused from one query to the next, so fields left from the last send are dropped
    // before the new ones are set.
    slot.vars.clear();
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.vars.set(QStringLiteral("v"), s.dbappversion);
    slot.vars.set(QStringLiteral("plat"), QStringLiteral("ANDROID"));
    slot.vars.set(QStringLiteral("long"), s.my_long);
    slot.vars.set(QStringLiteral("lat"), s.my_lat);
    slot.url = s.activityurl + QLatin1String("contactlocation.php");
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, &LinkState::activityurl);
    slot.send();
}

// Clearing first keeps a second answer from adding its rows to those of the first. The coordinates
// are compared with the user's own fix as it is when the answer arrives.
void getlocationSuccessful(AppState& s, const QString& answer) {
    clearcontactlocations(s);
    bool okLat = false;
    bool okLong = false;
    const double ownLat = degrees(s.my_lat, okLat);
    const double ownLong = degrees(s.my_long, okLong);
    int contacts = 0;
    QXmlStreamReader xml(xmlFromFirstLt(answer));
    // Broken XML ends the loop at the first error, and the rows read before it are kept. An answer
    // without contacts leads to the "none near" message.
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("contact"))
            continue;
        // Counted before any check, so that a contact with unreadable coordinates or one too far
        // away is still part of the count below.
        ++contacts;
        const QXmlStreamAttributes at = xml.attributes();
        const QString user = at.value(QLatin1String("user")).toString();
        const QString lng = at.value(QLatin1String("long")).toString();
        const QString lat = at.value(QLatin1String("lat")).toString();
        bool a = false;
        bool b = false;
        const double la = degrees(lat, a);
        const double lo = degrees(lng, b);
        if (!a || !b || !okLat || !okLong)
            continue;
        // No unit is passed, so the distance is in miles, the unit of s.neardistance.
        const double dist = distanceBetweenCoordinates(la, lo, ownLat, ownLong);
        // Written as a negation so that a distance that is not a number is left out too; "dist >
        // range" would let it in.
        if (!(dist <= s.neardistance))
            continue;
        Record row;
        row.set(nf::RUser, user);
        row.set(nf::RID, getuserid(s, user));
        row.set(nf::Long, lng);
        row.set(nf::Lat, lat);
        row.set(nf::Dist, dist);
        // Both stay empty until drawlocationgrid has placed the row. Empty text fails to parse as
        // a number, so taponcontactloc passes over such a row.
        row.set(nf::xloc, QStringLiteral(""));
        row.set(nf::yloc, QStringLiteral(""));
        s.dpnearcontact.append(row);
    }
    const int rows = s.dpnearcontact.length();
    if (rows > 0)
        drawlocationgrid(s);
    else
        showmsg(s, fillMsg(fixedtext::noneNear, QString::number(s.neardistance),
                           rangeKm(s.neardistance)));
    // With 5 contacts in the answer, 2 of them in range, and 4 online plus 8 offline in the list,
    // the text gets 5 - 2 = 3 and 12 - 5 = 7.
    if (s.locationTab)
        s.locationTab->contactsText->setText(
            fillMsg(fixedtext::nearCounts, QString::number(contacts - rows),
                    QString::number(s.onlinecount + s.offlinecount - contacts)));
}

// Only the message is shown; the rows and markers are left as they are.
void handlegetlocationError(AppState& s, TransportError) {
    showmsg(s, messageOr(s, &TextTable::errorloginnetwork));
}

// Expects rows in s.dpnearcontact and empty marker and name lists, since it appends one of each
// for every row. Called twice without clearcontactlocations between, it would leave the indexes
// out of step.
void drawlocationgrid(AppState& s) {
    LocationPanel* p = s.locationTab;
    if (!p)
        return;
    // ok is not tested here: getlocationSuccessful adds rows only when both of the user's own
    // coordinates could be read.
    bool ok = false;
    const double ownLat = degrees(s.my_lat, ok);
    const double ownLong = degrees(s.my_long, ok);
    const double range = s.neardistance;
    QList<QPoint> centres;
    for (int i = 0; i < s.dpnearcontact.length(); ++i) {
        const Record row = s.dpnearcontact.at(i);
        const double dLong = row.str(nf::Long).toDouble() - ownLong;
        const double dLat = row.str(nf::Lat).toDouble() - ownLat;
        // The user's own position is the middle of the map, (240, 400). Window y grows downward,
        // so the latitude part is subtracted to put north at the top.
        int x = 240 + int(std::trunc(dLong * 69 * 240 / range));
        int y = 400 - int(std::trunc(dLat * 53 * 400 / range));
        // A contact within range but past the edge sits at the edge, whole.
        x = clampCentre(x, kMarker / 2, 480 - kMarker / 2);
        y = clampCentre(y, kMarker / 2, 800 - kMarker / 2);
        centres.append({x, y});
        auto* name = new ui::Label(p);
        name->setText(getusername(s, row.str(nf::RUser)));
        name->setTextInteractionFlags(Qt::NoTextInteraction);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(20);
        font.setBold(true);
        name->setFont(font);
        name->setStyleSheet(QStringLiteral("color: white;"));
        name->resize(160, 30);
        // Comes after the text, font and size are set, because placeLabel measures them to choose
        // the side.
        placeLabel(name, {x - kMarker / 2, y - kMarker / 2});
        name->show();
        p->names.append(name);
    }
    // A second pass, so that all markers are created after all labels. Later siblings are stacked
    // on top, and no name can cover a marker.
    for (int i = 0; i < centres.size(); ++i) {
        const QString user = s.dpnearcontact.at(i).str(nf::RUser);
        auto* marker = new MapMarker(s, i, getusername(s, user).left(1).toUpper(), p);
        marker->setObjectName(QStringLiteral("marker%1").arg(i));
        loadMarkerPicture(s, marker->picture, getuserpic(s, user));
        marker->moveBoxTo(centres[i].x() - kMarker / 2, centres[i].y() - kMarker / 2);
        marker->show();
        p->markers.append(marker);
        s.dpnearcontact.setField(i, nf::xloc, centres[i].x());
        s.dpnearcontact.setField(i, nf::yloc, centres[i].y());
    }
}

// The row is checked against both lists because they may have been emptied since the marker was
// made. The cast relies on drawlocationgrid, which puts only MapMarker objects into the list.
void stopDragging(AppState& s, int row) {
    LocationPanel* p = s.locationTab;
    if (!p || row < 0 || row >= p->markers.size() || row >= s.dpnearcontact.length())
        return;
    auto* marker = static_cast<MapMarker*>(p->markers.at(row));
    const QPoint box = marker->boxTopLeft();
    placeLabel(p->names.at(row), box);
    const int dx = box.x() - marker->dragStart.x();
    const int dy = box.y() - marker->dragStart.y();
    s.dpnearcontact.setField(row, nf::xloc, box.x());
    s.dpnearcontact.setField(row, nf::yloc, box.y());
    const Record r = s.dpnearcontact.at(row);
    // A touch that moved less than 2 pixels both ways counts as a tap. From (208, 368) to (209,
    // 367) opens the chat; to (210, 368) is a drag and only the new place is kept.
    if (std::abs(dx) < 2 && std::abs(dy) < 2) {
        const QString id = r.str(nf::RID);
        // locationopenim empties the rows and schedules the markers for deletion, so nothing after
        // it may use marker or the lists.
        if (!id.isEmpty())
            locationopenim(s, id);
    }
}

void taponcontactloc(AppState& s, int x, int y) {
    QString id;
    // The loop does not stop at a match, so where boxes overlap the last row wins.
    for (int i = 0; i < s.dpnearcontact.length(); ++i) {
        const Record r = s.dpnearcontact.at(i);
        bool okx = false;
        bool oky = false;
        const int bx = r.str(nf::xloc).toInt(&okx);
        const int by = r.str(nf::yloc).toInt(&oky);
        if (okx && oky && x >= bx && x <= bx + 48 && y >= by && y <= by + 48)
            id = r.str(nf::RID);
    }
    if (!id.isEmpty())
        locationopenim(s, id);
}

// closelocation empties s.dpnearcontact, so id must not refer into a row; both callers pass a copy
// of their own. The contact is selected before the move to the chat screen.
void locationopenim(AppState& s, const QString& id) {
    selectcontact(s, id);
    closelocation(s);
    navigateto(s, QStringLiteral("im"));
}

// Can run inside a marker's own mouse handler, by way of stopDragging and locationopenim. Deleting
// the marker outright would destroy an object still in use, so it is hidden now and deleted once
// control is back in the event loop.
void clearcontactlocations(AppState& s) {
    if (LocationPanel* p = s.locationTab) {
        for (QWidget* m : p->markers) {
            m->hide();
            m->deleteLater();
        }
        for (ui::Label* l : p->names) {
            l->hide();
            l->deleteLater();
        }
        p->markers.clear();
        p->names.clear();
    }
    // Done even without a panel, so that no rows outlive their markers.
    s.dpnearcontact.clear();
}

void closelocation(AppState& s) {
    clearcontactlocations(s);
    ui::hide(s.locationTab);
    updateNotifications(s, false);
}

} // namespace ozlet
