// The published video's cost: 600 synthetic camera pictures cut to 288 by 420, turned for the
// front camera, FLV1-encoded at quality 80 and decoded again, as a call does for each picture.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <cstdio>

#include "codec/video_decoder.h"
#include "codec/video_encoder.h"
#include "codec/video_frames.h"

using namespace ozlet::codec;

namespace {

constexpr int Frames = 600;

QImage picture(int i) {
    QImage image(288, 420, QImage::Format_RGB32);
    image.fill(QColor(60 + i % 120, 90, 140));
    QPainter p(&image);
    p.fillRect(QRect((i * 7) % 248, 100, 40, 220), Qt::white);
    p.fillRect(QRect(44, (i * 5) % 380, 200, 40), Qt::red);
    return image;
}

double fps(qint64 nanoseconds) {
    return nanoseconds > 0 ? Frames * 1e9 / double(nanoseconds) : 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QList<QImage> camera;
    for (int i = 0; i < Frames; ++i)
        camera << picture(i);

    FlvVideoEncoder encoder;
    if (!encoder.open(420, 288, 20, quantiserForQuality(80))) {
        std::fprintf(stderr, "the FLV1 encoder did not open\n");
        return 1;
    }
    QList<QByteArray> coded;
    qint64 bytes = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < Frames; ++i) {
        const QImage out = publishedFrame(camera[i], 288, 420, QStringLiteral("FRONT"));
        coded << encoder.encode(out, i * 50);
        bytes += coded.last().size();
    }
    const qint64 encodeNs = t.nsecsElapsed();

    FlvVideoDecoder decoder;
    int shown = 0;
    t.restart();
    for (int i = 0; i < Frames; ++i)
        if (!decoder.decode(coded[i], i * 50).isNull())
            ++shown;
    const qint64 decodeNs = t.nsecsElapsed();
    if (shown != Frames) {
        std::fprintf(stderr, "decoded %d of %d pictures\n", shown, Frames);
        return 1;
    }
    std::printf("flv1 420x288: encode %.0f fps, decode %.0f fps, encode+decode %.0f fps, %lld "
                "bytes/frame\n",
                fps(encodeNs), fps(decodeNs), fps(encodeNs + decodeNs),
                static_cast<long long>(bytes / Frames));
    // What a 20 fps call needs, for comparison.
    std::printf("a call at 20 fps needs 20 fps; headroom %.0fx\n", fps(encodeNs + decodeNs) / 20);
    return 0;
}
