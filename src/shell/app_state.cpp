#include "shell/app_state.h"

#include <QUdpSocket>
#include <cmath>

namespace ozlet {

AppState::AppState(Platform& p) : platform(p) {}

AppState::~AppState()
{
    delete datagramSocket;
}

qint32 toInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double cut = std::trunc(value);
    const double wrapped = std::fmod(cut, 4294967296.0);  // exact for doubles
    auto bits = static_cast<qint64>(wrapped);
    if (bits < 0)
        bits += 4294967296LL;
    return static_cast<qint32>(static_cast<quint32>(bits));
}

} // namespace ozlet
