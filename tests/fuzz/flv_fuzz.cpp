// An FLV stream from a sender, through the reader and every decoder the player uses.
#include <cstddef>
#include <cstdint>

#include "codec/audio_decoder.h"
#include "codec/flv_reader.h"
#include "codec/video_decoder.h"

using namespace ozlet::codec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FlvReader reader;
    // In two pieces, as bytes arrive from the network.
    const size_t cut = size / 3;
    reader.append(QByteArrayView(data, qsizetype(cut)));
    FlvVideoDecoder video;
    FlvAudioDecoder audio;
    FlvTag tag;
    bool second = false;
    for (;;) {
        const FlvReader::Result r = reader.next(tag);
        if (r == FlvReader::Result::Failed)
            break;
        if (r == FlvReader::Result::NeedMore) {
            if (second)
                break;
            reader.append(QByteArrayView(data + cut, qsizetype(size - cut)));
            second = true;
            continue;
        }
        if (tag.type == 9) {
            const QImage picture = video.decode(tag.payload, tag.timestamp);
            if (!picture.isNull())
                (void)picture.pixel(picture.width() - 1, picture.height() - 1);
        } else if (tag.type == 8) {
            audio.decode(tag.payload);
        }
    }
    (void)reader.endsCleanly();
    return 0;
}
