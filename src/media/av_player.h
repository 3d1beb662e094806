#pragma once

namespace ozlet {

struct AppState;

namespace rtmp::amf0 {
class Value;
}

// The player of recorded voice and video messages (AVPlayNS, a progressive stream), shared by
// the message recorder's review and the attachments screen.

// The metadata of the message that plays: a duration that is there and not empty gives
// messageduration its whole seconds (fraction dropped). A duration that is no number, not
// finite or below 0 leaves it as it was. True when it gave the duration.
bool AVPlayNS_onMetaData(AppState& s, const rtmp::amf0::Value& info);

} // namespace ozlet
