// A datagram from anyone on the network, decoded and split as the peer channel does first.
#include <cstddef>
#include <cstdint>

#include "link/peer_datagram.h"

using namespace ozlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto d = decodePeerDatagram(bytes);
    if (!d)
        return 0;
    if (const auto text = splitPeerText(d->text)) {
        // A text that went out comes back the same.
        const auto back = decodePeerDatagram(encodePeerDatagram(d->type, d->text));
        if (!back || back->type != d->type || back->text != d->text)
            __builtin_trap();
        (void)splitPeerText(text->payload);
    }
    return 0;
}
