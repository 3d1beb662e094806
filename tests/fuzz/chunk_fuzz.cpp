// The media server's chunk stream after the handshake, fed in pieces of varying size.
#include <cstddef>
#include <cstdint>

#include "rtmp/chunk_stream.h"

using namespace ozlet::rtmp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks how the rest is cut up.
    const size_t step = size_t(data[0]) * 7 + 1;
    ChunkReader reader;
    QList<RtmpMessage> out;
    for (size_t at = 1; at < size; at += step) {
        const size_t n = at + step <= size ? step : size - at;
        if (!reader.feed(QByteArrayView(data + at, qsizetype(n)), out))
            break;
        out.clear();
    }
    return 0;
}
