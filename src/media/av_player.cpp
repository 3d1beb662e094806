/*
 * Reads the length of a playing message from its stream metadata, as a number or as numeric text,
 * and stores it in AppState.
 */
#include "media/av_player.h"

#include <cmath>
#include <limits>

#include "calls/progressive_stream.h"
#include "media/attachments.h"
#include "rtmp/amf0.h"
#include "shell/app_state.h"

namespace ozlet {

bool AVPlayNS_onMetaData(AppState& s, const rtmp::amf0::Value& info) {
    const rtmp::amf0::Value duration = info.property(QStringLiteral("duration"));
    double seconds = 0;
    if (duration.isNumber()) {
        seconds = duration.toNumber();
    } else if (duration.isString()) {
        bool ok = false;
        seconds = duration.toString().trimmed().toDouble(&ok);
        if (!ok)
            return false;
    } else {
        return false;
    }
    // Text such as "inf" or "nan" parses as a number, so it is refused here.
    if (!std::isfinite(seconds) || seconds < 0)
        return false;
    // Capped first, since converting a larger double would be undefined.
    s.messageduration =
        qint32(std::min(std::trunc(seconds), double(std::numeric_limits<qint32>::max())));
    return true;
}

} // namespace ozlet
