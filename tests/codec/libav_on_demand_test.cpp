#include <QProcess>
#include <QtTest>
#include <dlfcn.h>

#include "codec/video_decoder.h"
#include "codec/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace ozlet::codec;

// The app loads libav only when a codec first runs: its binary names neither libav nor the
// shared core, and the codecs work through the app's own libav entry points, which this test
// program carries too.
class LibavOnDemandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appLoadsNoLibavAtStart() {
        const QString app = qEnvironmentVariable("OZLET_APP");
        QVERIFY2(!app.isEmpty(), "OZLET_APP names the app binary");
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {app});
        QVERIFY(ldd.waitForFinished(30000));
        const QByteArray libraries = ldd.readAllStandardOutput();
        QVERIFY2(libraries.contains("libQt6Widgets"), libraries.constData());
        for (const char* name : {"libavcodec", "libavutil", "libswscale", "libozlet_core"})
            QVERIFY2(!libraries.contains(name), name);
    }

    void codecsRunThroughTheEntryPoints() {
        Dl_info where{};
        QVERIFY(dladdr(reinterpret_cast<void*>(&avcodec_send_packet), &where) != 0);
        QVERIFY2(!QByteArray(where.dli_fname).contains("libavcodec"), where.dli_fname);

        QImage picture(420, 288, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        FlvVideoEncoder encoder;
        QVERIFY(encoder.open(420, 288, 20, 2));
        const QByteArray coded = encoder.encode(picture, 0);
        QVERIFY(!coded.isEmpty());
        FlvVideoDecoder decoder;
        const QImage back = decoder.decode(coded, 0);
        QCOMPARE(back.size(), picture.size());
        QVERIFY(qRed(back.pixel(210, 144)) > 170);
    }
};

QTEST_GUILESS_MAIN(LibavOnDemandTest)
#include "libav_on_demand_test.moc"
