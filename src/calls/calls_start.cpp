/*
 * Fills the call, conference and sound fields of the app state with their start values. It stops
 * no timer and closes no stream: conblinkeruint simply becomes 0, so no conference counter may be
 * running at that point. The conference code later builds its roster slots in cptyid, which is
 * left with no entries here.
 */
#include "calls/calls_start.h"

#include <QRandomGenerator>

#include "link/link_start.h"
#include "shell/app_state.h"

namespace ozlet {

void setCallsStartValues(AppState& s) {
    const QString none = QStringLiteral("");
    s.ncin = none;
    s.hasfrontcam = false;
    s.usingcam = QStringLiteral("BACK");
    s.ringing = QStringLiteral(":/sounds/ring.wav");
    s.micAccess = false;
    s.micActivity = false;
    s.mute = false;
    s.micAccessTry = 0;
    s.micgaindown = 0;
    s.echosuppress = false;
    s.msuppress = false;
    s.nsbt = 0;
    s.escounterint = 0;
    s.smc = 0;
    s.insndbytes.clear();
    s.nccounter = 0;
    s.nccounteruint = 0;

    for (bool* f : {&s.injjcall, &s.invcall, &s.injjconf, &s.jjdialing, &s.dialingjj, &s.dialing,
                    &s.incall, &s.inboundcall, &s.securecall, &s.vidConfLayoutFocus})
        *f = false;
    s.callcounter = 0;
    s.videoControlsTimer = 0;
    s.vidInFocus = 0;
    s.vcallnewlayout = false;

    for (QString* f : {&s.confid, &s.conftype, &s.contype, &s.ncconfcall})
        *f = none;
    s.myconference = false;
    s.numinconf = 0;
    s.concounter = 0;
    s.confkacounter = 0;
    // The interval startjjcon hands to the repeating timer; the field's own initial 0 would be
    // raised there to 1.
    s.conblinkerint = 1000;
    s.cptyid.clear();
    s.nsab1 = s.nsab2 = s.nsab3 = s.nsab4 = 0;
    s.conblinkeruint = 0;
    s.shakeRandom.seed(QRandomGenerator::system()->generate());
    s.ncavcon = defaultMediaServer(s);
}

} // namespace ozlet
