/*
 * Gives the location, file, recorder, drawing and viewer fields of the app state their start
 * values in one pass. It reads the platform's clock, so that has to be set before the call.
 */
#include "media/media_start.h"

#include <QRandomGenerator>

#include "shell/app_state.h"

namespace ozlet {

void setMediaStartValues(AppState& s) {
    const QString none = QStringLiteral("");
    s.my_lat = none;
    s.my_long = none;
    s.sharelocationwuser = none;
    s.sharelocationlat = none;
    s.sharelocationlong = none;
    s.gotlocation = false;
    // The same value that onGeoUpdate restores after each fix: sharing is the default use.
    s.locationforsharing = true;

    s.sendfiletype = none;
    s.mediatype = QStringLiteral("IMAGE");
    s.sendfileuser = none;
    s.imfilesendname = none;
    s.sentimfile = false;
    s.maxsendfilesize = 30000000;
    s.maxrecfilesize = 30000000;
    s.receivefile = none;
    s.receivefileID = none;
    s.receivefrom = none;
    s.avrecording = false;
    s.avplaying = false;
    s.recaudio = false;
    s.playingavmessage = false;
    s.avmtype = QStringLiteral("A");
    s.avuser = none;
    s.messagemaxtime = 60;
    s.messagestarttime = 0;
    s.messageduration = 0;
    s.racounter = 0;
    s.ramax = 30;
    s.playingavmessageid = -1;
    s.multitouchmode = QStringLiteral("T");

    s.drawingKind = QStringLiteral("IM");
    // The first paint colour is (16, 0, 0) and the second (128, 0, 0), a very dark and a medium
    // red.
    s.paintColorR1 = 0x10;
    s.paintColorG1 = 0;
    s.paintColorB1 = 0;
    s.paintColorR2 = 0x80;
    s.paintColorG2 = 0;
    s.paintColorB2 = 0;
    // Seeded from the system's generator, so the dot sizes differ from run to run.
    s.dotRandom.seed(QRandomGenerator::system()->generate());
    s.fstype = none;
    s.fsvnum = 0;
    s.fsvstate = none;

    s.nearlocation = false;
    s.locationupdate = false;
    s.locationupdateDate = s.platform.clock->now();
    s.neardistance = 10;
    s.nearcontacts = 0;
    // One radius in four units: 3959 miles times 5280 is 20,903,520 feet, and 6371 km is 6,371,000
    // m.
    s.RADIUS_OF_EARTH_IN_MILES = 3959;
    s.RADIUS_OF_EARTH_IN_FEET = 20903520;
    s.RADIUS_OF_EARTH_IN_KM = 6371;
    s.RADIUS_OF_EARTH_IN_M = 6371000;
}

} // namespace ozlet
