#include "shell/app_state.h"

#include <QStringList>
#include <QUdpSocket>
#include <cmath>
#include <utility>

#include "calls/progressive_stream.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"

namespace ozlet {

namespace {

// The services every part of the app relies on without asking; a bundle without one of them
// is a fault of whoever assembled it, found here rather than at its first use.
void requireServices(const Platform& p) {
    QStringList missing;
    const std::pair<const void*, const char*> services[] = {
        {p.clock, "clock"},       {p.timers, "timers"},   {p.files, "files"},
        {p.settings, "settings"}, {p.network, "network"}, {p.alerts, "alerts"},
    };
    for (const auto& [service, name] : services) {
        if (service == nullptr)
            missing << QString::fromLatin1(name);
    }
    if (!missing.isEmpty())
        qFatal("AppState: the platform lacks %s", qPrintable(missing.join(QStringLiteral(", "))));
}

} // namespace

AppState::AppState(Platform& p) : platform(p) {
    requireServices(p);
}

AppState::~AppState() {
    delete datagramSocket;
    for (rtmp::MediaStream* stream : {ns, nsout, ns1, ns2, ns3, ns4})
        delete stream;
    delete nc;
    for (ProgressiveStream* stream : vns)
        delete stream;
}

qint32 toInt32(double value) {
    if (!std::isfinite(value))
        return 0;
    const double cut = std::trunc(value);
    const double wrapped = std::fmod(cut, 4294967296.0); // exact for doubles
    auto bits = static_cast<qint64>(wrapped);
    if (bits < 0)
        bits += 4294967296LL;
    return static_cast<qint32>(static_cast<quint32>(bits));
}

} // namespace ozlet
