#include "link/link_start.h"

#include "link/url_table.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/utils.h"

namespace ozlet {

QString defaultMediaServer(const AppState& s) {
    const Settings& settings = *s.platform.settings;
    QString host = settings.host(Settings::Role::Media);
    const int port = settings.httpPort(Settings::Role::Media);
    if (port > 0 && port != 1935)
        host += QLatin1Char(':') + QString::number(port);
    return QLatin1String("rtmp://") + host + QLatin1String("/VideoCall");
}

void setLinkStartValues(AppState& s) {
    const QString none = QStringLiteral("");
    s.androidport = 0;

    for (QString LinkState::*field : urlFields())
        s.*field = none;
    seturls(s);
    s.avatarurl2 = none;

    s.localIP = findIPAddress(s);
    s.externalIP = none;
    s.rnum = randomRange(0, 10000);
    s.localPort = 30000 + s.rnum;
    s.smcount = 0;
    s.nudgePollAtMs = -1; // no call nudge has polled yet
    s.loginNoticePollAtMs = -1;
    s.pingAnsweredAtMs.clear();

    s.ncsip = none;
    s.nsst = 0.3;
    s.micgainup = 50;
    s.echoSensitivity = 0.0005;
    s.ncvcallin = defaultMediaServer(s);

    // streamout stays without a value until the login answer names it.
    for (QString* f : {&s.user, &s.pwd, &s.epwd, &s.sepwd, &s.mkey, &s.mtkey, &s.upic, &s.upicR})
        *f = none;
    s.refparty = none;
    s.ustatus = QStringLiteral("1");
    s.ustatustext = QStringLiteral("Available");
    for (QString* f : {&s.wuser, &s.rwuser, &s.rwuserplat, &s.calluser, &s.requser, &s.tconfid,
                       &s.wid, &s.unname, &s.ufname, &s.ulname, &s.uemail, &s.uphone, &s.uhphone,
                       &s.uophone, &s.umphone, &s.ucallerid, &s.ucountry, &s.uaccount})
        *f = none;
    s.rwuserver = 0;

    for (QString* f : {&s.butactfunc, &s.butactfuncp, &s.butactid, &s.butactmsg})
        *f = none;

    s.activationtype = none;
    s.data.clear();
    s.arnum = none;
    s.andsec = false;
}

} // namespace ozlet
