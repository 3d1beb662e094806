/*
 * Checks late loading from two sides. One test lists the libraries the app binary is linked to;
 * the others confirm that a C function's address does not lie in its own library, then run real
 * data through the classes built on it. A round trip that gives back the picture, tone or text
 * shows that the calls reach working code.
 */
#include <QProcess>
#include <QtTest>
#include <dlfcn.h>

#include "codec/speex_codec.h"
#include "codec/video_decoder.h"
#include "codec/video_encoder.h"
#include "link/saved_login_store.h"
#include "support/tone_checks.h"

extern "C" {
#include <libavcodec/avcodec.h>
}
#include <openssl/evp.h>
#include <speex/speex.h>
#include <speex/speex_resampler.h>

using namespace ozlet;
using namespace ozlet::codec;

namespace {

// Where the code behind a function pointer lives.
QByteArray libraryOf(void* fn) {
    // Zeroed first; dladdr returns 0 when no loaded object contains the address, and the result is
    // then an empty array.
    Dl_info where{};
    return dladdr(fn, &where) != 0 ? QByteArray(where.dli_fname) : QByteArray();
}

} // namespace

// The app loads libav, libcrypto and Speex only when they are first called, and Qt Multimedia
// and Qt Positioning with its devices: its binary names none of them, nor the shared core. Its
// own entry points for the C libraries, which this program carries as the app does, hand over
// to the real functions.
class OnDemandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appLoadsNoneOfThemAtStart() {
        const QString app = qEnvironmentVariable("OZLET_APP");
        QVERIFY2(!app.isEmpty(), "OZLET_APP names the app binary");
        QProcess ldd;
        // The ldd tool also lists libraries needed by other libraries, so an indirect dependency
        // would fail this test too.
        ldd.start(QStringLiteral("ldd"), {app});
        QVERIFY(ldd.waitForFinished(30000));
        const QByteArray libraries = ldd.readAllStandardOutput();
        // Guards the checks below: had ldd failed and printed nothing, they would all pass without
        // proving anything.
        QVERIFY2(libraries.contains("libQt6Widgets"), libraries.constData());
        for (const char* name :
             {"libavcodec", "libavutil", "libswscale", "libcrypto.", "libspeex", "libQt6Multimedia",
              "libQt6Positioning", "libpulse", "libozlet_core"})
            QVERIFY2(!libraries.contains(name), name);
    }

    void codecsRunThroughTheEntryPoints() {
        // The address has to belong to something other than libavcodec, here the entry point
        // linked into this program. The second argument prints the place found if the check fails.
        QVERIFY2(!libraryOf(reinterpret_cast<void*>(&avcodec_send_packet)).contains("libavcodec"),
                 libraryOf(reinterpret_cast<void*>(&avcodec_send_packet)).constData());

        QImage picture(420, 288, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        FlvVideoEncoder encoder;
        QVERIFY(encoder.open(420, 288, 20, 2));
        const QByteArray coded = encoder.encode(picture, 0);
        QVERIFY(!coded.isEmpty());
        FlvVideoDecoder decoder;
        const QImage back = decoder.decode(coded, 0);
        QCOMPARE(back.size(), picture.size());
        // This is the centre pixel of the 420 by 288 picture. Red went in as 200 and the coding is
        // lossy, so anything above 170 will do.
        QVERIFY(qRed(back.pixel(210, 144)) > 170);
    }

    void speexRunsThroughTheEntryPoints() {
        for (void* fn : {reinterpret_cast<void*>(&speex_encode),
                         reinterpret_cast<void*>(&speex_resampler_process_float)})
            QVERIFY2(!libraryOf(fn).contains("libspeex"), libraryOf(fn).constData());

        SpeexEncoder encoder;
        SpeexDecoder decoder;
        QVector<float> heard;
        for (int i = 0; i < 50; ++i) {
            // The last argument moves the sine on by the samples already sent, so the wave runs on
            // from packet to packet without a jump.
            const QByteArray packet = encoder.encode(
                test::sine(440, 16000, SpeexFrameSamples, 0.5, i * SpeexFrameSamples));
            QVERIFY(!packet.isEmpty());
            heard += decoder.decode(packet);
        }
        // Half a second at 16000 samples per second, taken from the end to leave out the codec's
        // settling at the start.
        const QVector<float> late = heard.mid(heard.size() - 8000);
        QVERIFY(test::decibels(test::goertzel(late, 440, 16000) /
                               test::goertzel(late, 1000, 16000)) >= 20);
    }

    void theSavedLoginIsSealedThroughTheEntryPoints() {
        QVERIFY2(!libraryOf(reinterpret_cast<void*>(&EVP_EncryptUpdate)).contains("libcrypto"),
                 libraryOf(reinterpret_cast<void*>(&EVP_EncryptUpdate)).constData());
        const QByteArray key(32, '\x5a');
        const QByteArray sealed = sealSavedLogin(key, QStringLiteral("alice||f00d"));
        QVERIFY(!sealed.isEmpty());
        // The name must not be readable in the sealed bytes, or the text would merely have been
        // stored.
        QVERIFY(!sealed.contains("alice"));
        const SavedLoginFile opened = openSavedLogin(key, sealed);
        QVERIFY(opened.found && opened.protectedForm);
        QCOMPARE(opened.text, QStringLiteral("alice||f00d"));
        // This key differs from the right one in the lowest bit of each byte, and the login is
        // then reported as not found instead of giving back garbled text.
        QVERIFY(!openSavedLogin(QByteArray(32, '\x5b'), sealed).found);
    }
};

QTEST_GUILESS_MAIN(OnDemandTest)
#include "on_demand_test.moc"
