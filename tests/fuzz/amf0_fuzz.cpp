// A command or data message body from the media server, read value by value.
#include <cstddef>
#include <cstdint>

#include "rtmp/amf0.h"

using namespace ozlet::rtmp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    amf0::Reader reader(bytes);
    while (!reader.atEnd()) {
        const auto value = reader.read();
        if (!value)
            break;
        // What was read writes back out.
        QByteArray out;
        amf0::write(out, *value);
    }
    (void)amf0::readAll(bytes);
    return 0;
}
