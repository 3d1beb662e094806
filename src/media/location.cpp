/*
 * Fetches the own position once and hands it to one of three uses, and shows positions that
 * contacts share. getlocation starts the platform's position service together with a guard timer;
 * onGeoAnswer takes the answer and onGeoUpdate stores the fix and sends it on to a share, the
 * server upload or the nearby query. Flags in AppState choose the use, so callers set them before
 * the fetch. Each fetch has a number, by which late answers and timers are recognised and ignored.
 * In the other direction, showlocation asks the user and openlocation opens the place page.
 */
#include "media/location.h"

#include <QUrl>
#include <charconv>
#include <cmath>

#include "contacts/contact_store.h"
#include "link/info_screens.h"
#include "link/peer_channel.h"
#include "link/url_table.h"
#include "media/nearby_map.h"
#include "platform/platform.h"
#include "platform/position.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "shell/toast.h"

namespace ozlet {

namespace {

// Serves both as the limit given to the position service and as the length of the guard timer.
constexpr int kGuardMs = 6000;
const QString kPlaceUrlKey = QStringLiteral("map/placeurl");
const QString kDefaultPlaceUrl = QStringLiteral("https://www.openstreetmap.org/search?query=%1");

// Latitude and longitude of a text pair, when both are finite degrees on the earth.
bool readPosition(const QString& lat, const QString& lng, double& la, double& lo) {
    bool okLat = false;
    bool okLng = false;
    la = lat.trimmed() == lat ? lat.toDouble(&okLat) : 0;
    lo = lng.trimmed() == lng ? lng.toDouble(&okLng) : 0;
    return okLat && okLng && std::isfinite(la) && std::isfinite(lo) && std::fabs(la) <= 90 &&
           std::fabs(lo) <= 180;
}

void clearServerFlags(AppState& s) {
    s.nearlocation = false;
    s.locationupdate = false;
}

void locationFailed(AppState& s) {
    showmsg(s, fixedtext::locationError);
    clearServerFlags(s);
}

// Ends the awaited fetch: no answer of it, and no guard, acts any more.
void endFetch(AppState& s) {
    // Setting locationFetch to 0 is what makes onGeoAnswer drop later answers. The service is
    // stopped only while my_geo says that it still runs.
    if (s.locationGuard)
        s.platform.timers->stop(s.locationGuard);
    s.locationGuard = 0;
    s.locationFetch = 0;
    if (s.my_geo && s.platform.position)
        s.platform.position->stop();
    s.my_geo = false;
}

void shareLocation(AppState& s) {
    const QString to = s.sharelocationwuser;
    // A contact of type "P" whose status is not "0" gets the position directly, as
    // "ann|52.5|13.4". For others it goes through the server as "52.5|13.4", with the sender in
    // its own field.
    if (getuserkatype(s, to) == QLatin1String("P") && getuserstatus(s, to) != QLatin1String("0")) {
        sendMessage(s, peertype::Location,
                    s.user + QLatin1Char('|') + s.my_lat + QLatin1Char('|') + s.my_long,
                    getuserip(s, to), getuserport(s, to));
    } else if (s.sharelocRequest) {
        RequestSlot& slot = *s.sharelocRequest;
        // The slot is reused for each share, so the fields of the previous one are removed first.
        slot.vars.clear();
        slot.vars.set(QStringLiteral("u"), s.user);
        slot.vars.set(QStringLiteral("p"), s.epwd);
        slot.vars.set(QStringLiteral("v"), s.dbappversion);
        slot.vars.set(QStringLiteral("wu"), to);
        slot.vars.set(QStringLiteral("msg"), s.my_lat + QLatin1Char('|') + s.my_long);
        slot.url = s.activityurl + QLatin1String("sendloc.php");
        slot.method = Method::Post;
        slot.httpsPort = securePort(s, &LinkState::activityurl);
        slot.send();
    }
    displaytoast(s, fixedtext::locationSent, QStringLiteral("S"));
}

void onGeoUpdate(AppState& s, double latitude, double longitude) {
    s.gotlocation = true;
    s.my_lat = degreesText(latitude);
    s.my_long = degreesText(longitude);
    // The fetch ends before the fix is used, so the guard can no longer report a failure for it.
    endFetch(s);
    // The order decides: sharing wins over both flags, and the upload over the nearby query. After
    // updatemylocation, which raises both flags, the fix is therefore posted.
    if (s.locationforsharing)
        shareLocation(s);
    else if (s.locationupdate)
        updatelocation(s);
    else if (s.nearlocation)
        getnearcontacts(s);
    s.sharelocationwuser = QStringLiteral("");
    s.locationforsharing = true;
}

void onGeoAnswer(AppState& s, quint32 fetch, const Position::Answer& answer) {
    // The test for 0 is needed because locationFetch is also 0 when no fetch is awaited.
    if (fetch == 0 || fetch != s.locationFetch)
        return;
    s.my_geo = false; // the service answered once and is done
    switch (answer.outcome) {
    case Position::Outcome::Fix:
        onGeoUpdate(s, answer.latitude, answer.longitude);
        break;
    case Position::Outcome::NoService:
    case Position::Outcome::AccessDenied:
        endFetch(s);
        locationFailed(s);
        break;
    default:
        // No fix within the service's own limit: the guard tells.
        break;
    }
}

void locationGuardFired(AppState& s, quint32 fetch) {
    if (fetch != s.locationFetch)
        return;
    // A one-shot timer that has fired is spent; clearing its handle keeps endFetch from stopping
    // it.
    s.locationGuard = 0;
    if (s.gotlocation)
        return;
    endFetch(s);
    // Only a share tells the user about the timeout; a background fetch ends quietly.
    if (s.locationforsharing)
        showmsg(s, fixedtext::locationError);
    clearServerFlags(s);
}

} // namespace

// to_chars writes no terminating zero, so the length is passed along. The result ignores the
// locale, and very small values may come out with an exponent: 0.00001 gives "1e-05".
QString degreesText(double degrees) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, degrees);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString placePageUrl(const AppState& s, const QString& lat, const QString& lng) {
    double la = 0;
    double lo = 0;
    if (!readPosition(lat, lng, la, lo))
        return QString();
    // The numbers are written anew rather than copied from the input: "52.50" and "13.40" become
    // "52.5,13.4", encoded as "52.5%2C13.4".
    const QString place = degreesText(la) + QLatin1Char(',') + degreesText(lo);
    QString pattern = s.platform.settings->value(kPlaceUrlKey, kDefaultPlaceUrl);
    // A setting without the placeholder could not carry the position, so the default page is used.
    if (!pattern.contains(QLatin1String("%1")))
        pattern = kDefaultPlaceUrl;
    return pattern.replace(QLatin1String("%1"),
                           QString::fromLatin1(QUrl::toPercentEncoding(place)));
}

void getlocation(AppState& s, bool share) {
    s.locationforsharing = share;
    s.my_lat = QStringLiteral("");
    s.my_long = QStringLiteral("");
    if (share)
        displaytoast(s, fixedtext::loadingLocation, QStringLiteral("S"));
    Position* position = s.platform.position;
    if (!position) {
        locationFailed(s);
        return;
    }
    endFetch(s);
    s.gotlocation = false;
    // 0 means that no fetch is awaited, so the counter skips it when it wraps from 4294967295.
    if (++s.locationFetches == 0)
        ++s.locationFetches;
    const quint32 fetch = s.locationFetches;
    // The number and the guard are in place before start(), so even an answer given during that
    // call would find its fetch.
    s.locationFetch = fetch;
    s.locationGuard =
        s.platform.timers->startOneShot(kGuardMs, [&s, fetch] { locationGuardFired(s, fetch); });
    s.my_geo = true;
    const Position::Outcome started = position->start(
        kGuardMs, [&s, fetch](const Position::Answer& a) { onGeoAnswer(s, fetch, a); });
    if (started == Position::Outcome::Pending)
        return;
    // The service did not start, so endFetch must not try to stop it.
    s.my_geo = false;
    endFetch(s);
    locationFailed(s);
}

void updatemylocation(AppState& s) {
    // The flags go up before the call, since getlocation can fail at once and clears them then.
    s.nearlocation = true;
    s.locationupdate = true;
    getlocation(s, false);
}

void updatelocation(AppState& s) {
    // Lowered first, so one request for an upload posts once. The position sent is whatever my_lat
    // and my_long hold.
    s.locationupdate = false;
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("plat"), QStringLiteral("ANDROID"));
    vars.set(QStringLiteral("long"), s.my_long);
    vars.set(QStringLiteral("lat"), s.my_lat);
    sendSilent(s.platform.network, s.homeurls + QLatin1String("updloc.php"), Method::Post, vars,
               securePort(s, &LinkState::homeurls));
}

void sharelocSuccessful(AppState&, const QString&) {
    // The answer is read as text and nothing is shown for it.
}

void handlesharelocError(AppState& s, TransportError) {
    showmsg(s, messageOr(s, &TextTable::errorloginnetwork));
}

void showlocation(AppState& s, const QString& user, const QString& lat, const QString& lng) {
    // The pair "0" and "0" is passed over without a word. The comparison is on the text, so "0.0"
    // would go on to the range check.
    if (lat == QLatin1String("0") && lng == QLatin1String("0"))
        return;
    // A position that is not one on the earth is never offered.
    if (placePageUrl(s, lat, lng).isNull())
        return;
    // The box carries only the name of its action, so the position waits here for openlocation. A
    // later offer replaces it.
    s.sharelocationwuser = user;
    s.sharelocationlat = lat;
    s.sharelocationlong = lng;
    MessageMarkup box;
    box.text = fillMsg(fixedtext::sharedLocationQuestion, user);
    box.hasMarkup = true;
    box.title = fixedtext::sharedLocationTitle;
    box.button = fixedtext::cancelButton;
    box.icall = QStringLiteral("openlocation");
    box.link = QStringLiteral("");
    showmsg(s, box);
}

void openlocation(AppState& s) {
    // The address is built again from the remembered texts; if they are no position, nothing
    // opens.
    const QString url = placePageUrl(s, s.sharelocationlat, s.sharelocationlong);
    if (!url.isNull())
        openwebview(s, url);
}

} // namespace ozlet
