/*
 * Feeds synthetic camera pictures to a VideoPublisher and checks the FLV video it makes, first
 * through its encoded signal and our own decoder, then over RTMP through a local nginx. In the
 * second test rtmpdump records the stream while a StreamPlayer plays it on another connection, and
 * Speex sound goes straight to the published stream beside the pictures. Both tests hand over one
 * picture at a time and wait until the publisher is no longer busy. The recording is read only
 * after the streams are closed and rtmpdump has ended.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "calls/stream_player.h"
#include "calls/video_publisher.h"
#include "calls/video_view.h"
#include "codec/video_decoder.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "support/manual_clock.h"
#include "support/nginx_rtmp.h"
#include "support/pcm_recorder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

using namespace ozlet;

namespace {

// A synthetic camera picture: a red "up" marker along the top, a number of moving bars.
QImage cameraPicture(int i) {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    QPainter p(&image);
    p.fillRect(QRect(220, 0, 200, 60), Qt::red);
    // The bar moves 13 pixels a picture and wraps at 600, so picture 46 has it at 598 and picture
    // 47 at 11. With its width of 40 it stays inside the 640 pixels, and from y 200 down it never
    // touches the marker.
    p.fillRect(QRect((i * 13) % 600, 200, 40, 200), Qt::white);
    return image;
}

// The wide limits allow for colours shifted by lossy coding, yet the grey background (90, 90, 90)
// fails on red and the white bar on green and blue.
bool isRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100;
}

// The mode is upright, 288 by 420, while the pictures the tests expect from it lie on their side,
// 420 by 288.
CaptureMode wifiMode() {
    CaptureMode mode;
    mode.width = 288;
    mode.height = 420;
    mode.fps = 20;
    mode.quality = 80;
    return mode;
}

// A 1000 Hz tone as the microphone sends it: Speex, 16 kHz mono, one 20 ms frame a message.
QList<QByteArray> speexTone(int frames) {
    // The list stays empty when libspeex is missing or does not open, so a caller has to check the
    // number of messages it gets.
    QList<QByteArray> out;
    const AVCodec* codec = avcodec_find_encoder_by_name("libspeex");
    if (!codec)
        return out;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->sample_rate = 16000;
    ctx->sample_fmt = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&ctx->ch_layout, 1);
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return out;
    }
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    frame->nb_samples = ctx->frame_size;
    frame->format = ctx->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
    av_frame_get_buffer(frame, 0);
    // Counts samples across all frames and not within one, so the sine runs on without a jump
    // where two messages meet.
    qint64 n = 0;
    for (int f = 0; f < frames; ++f) {
        // The encoder may still hold a reference to the buffer of the last frame; this gives the
        // frame a buffer of its own before new samples are written.
        av_frame_make_writable(frame);
        auto* s = reinterpret_cast<qint16*>(frame->data[0]);
        for (int i = 0; i < frame->nb_samples; ++i, ++n)
            s[i] = qint16(9000 * std::sin(2 * M_PI * 1000 * n / 16000.0));
        frame->pts = n;
        avcodec_send_frame(ctx, frame);
        // One frame may yield no packet or several, so packets are taken until the encoder asks
        // for more input.
        while (avcodec_receive_packet(ctx, packet) == 0) {
            // The byte in front is the FLV sound header: 0xb2 is 1011 0010, format 11 (Speex) in
            // the high four bits, then 16-bit samples and mono in the low ones.
            out << QByteArray(1, char(0xb2)) +
                       QByteArray(reinterpret_cast<const char*>(packet->data), packet->size);
            av_packet_unref(packet);
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    return out;
}

// Gives the standard output, or an empty array when the program does not start, runs longer than
// 60 s, crashes or exits with a code other than 0.
QByteArray runTool(const QString& program, const QStringList& args, QByteArray* errors = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    if (errors)
        *errors = p.readAllStandardError();
    return p.readAllStandardOutput();
}

} // namespace

class VideoPublisherTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sendsTurnedPicturesAtTheModeRate_data();
    void sendsTurnedPicturesAtTheModeRate();
    void nginxRecordsFlv1AndSpeex();
};

// The two sides are turned in opposite directions, so the marker from the top of the camera
// picture ends at the right for FRONT and at the left for BACK.
void VideoPublisherTest::sendsTurnedPicturesAtTheModeRate_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("markerRight");
    QTest::newRow("front") << "FRONT" << true;
    QTest::newRow("back") << "BACK" << false;
}

void VideoPublisherTest::sendsTurnedPicturesAtTheModeRate() {
    QFETCH(QString, side);
    QFETCH(bool, markerRight);
    VideoView preview;
    VideoPublisher publisher;
    publisher.setMode(wifiMode());
    publisher.setSide(side);
    publisher.setPreview(&preview);
    QList<QByteArray> sent;
    QList<qint64> times;
    // With the test object as context the lambda runs on the test's thread, so the two lists need
    // no lock. The processEvents call in the loop below lets queued signals arrive.
    connect(&publisher, &VideoPublisher::encoded, this, [&](const QByteArray& p, qint64 ts) {
        sent << p;
        times << ts;
    });
    // One second of a 30 frames-per-second camera, each picture waited for.
    for (int i = 0; i < 30; ++i) {
        publisher.takeCameraFrame(cameraPicture(i), i * 1000 / 30);
        QVERIFY(QTest::qWaitFor([&] { return !publisher.busy(); }));
        QCoreApplication::processEvents();
    }
    // The camera offers 30 pictures at 0, 33, 66 up to 966 ms, and the mode's 20 a second lets two
    // out of three through.
    QCOMPARE(sent.size(), 20);
    // In the first byte of an FLV picture the high half is the frame type and the low half the
    // codec: 0x12 is a key frame and 0x22 an inter frame, both Sorenson H.263.
    QCOMPARE(quint8(sent.first().at(0)), quint8(0x12));
    QCOMPARE(quint8(sent.last().at(0)), quint8(0x22));
    QVERIFY(times.first() == 0 && times.last() < 1000);
    // The preview shows the picture that goes out: landscape, turned.
    QCOMPARE(preview.frame().size(), QSize(420, 288));
    // The marker spans x 220 to 420, centred on the 640-pixel camera picture, so after a quarter
    // turn it is centred on a side edge. Hence the probe 5 pixels from the right at y 144, half
    // the height.
    QCOMPARE(isRed(preview.frame().pixel(415, 144)), markerRight);

    codec::FlvVideoDecoder decoder;
    QImage back;
    // Inter frames build on the pictures before them, so one decoder takes them all in order; back
    // ends up as the last picture.
    for (int i = 0; i < sent.size(); ++i)
        back = decoder.decode(sent[i], times[i]);
    QCOMPARE(back.size(), QSize(420, 288));
    QCOMPARE(isRed(back.pixel(back.width() - 8, 144)), markerRight);
    QCOMPARE(isRed(back.pixel(8, 144)), !markerRight);
}

void VideoPublisherTest::nginxRecordsFlv1AndSpeex() {
    const QString ffprobe = test::NginxRtmp::tool(QStringLiteral("ffprobe"));
    const QString ffmpeg = test::NginxRtmp::tool(QStringLiteral("ffmpeg"));
    const QString rtmpdump = test::NginxRtmp::tool(QStringLiteral("rtmpdump"));
    QVERIFY2(!ffprobe.isEmpty() && !ffmpeg.isEmpty() && !rtmpdump.isEmpty(),
             "ffmpeg, ffprobe and rtmpdump are needed (scripts/setup)");
    test::NginxRtmp nginx;
    QVERIFY2(nginx.start(), qPrintable(nginx.error()));
    QTemporaryDir dir;
    const QString recorded = dir.filePath(QStringLiteral("recorded.flv"));
    QProcess dump;
    // The recorder starts before anything is published and waits for the stream, so it does not
    // join halfway.
    dump.start(rtmpdump,
               {"-r", nginx.url(QStringLiteral("VideoCall/4711")), "--live", "-o", recorded});
    // Each read takes away what it returns, and the awaited words may come in two pieces, so the
    // output is gathered over the tries.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += dump.readAllStandardError()).contains("Starting Live Stream"),
                             20000);

    ManualClock clock;
    rtmp::MediaConnection nc(clock);
    nc.connect(nginx.url());
    QTRY_VERIFY_WITH_TIMEOUT(nc.isConnected(), 10000);
    rtmp::MediaStream nsout(nc);
    QStringList codes;
    nsout.setStatusHandler([&](const QString& code) { codes << code; });
    nsout.publish(QStringLiteral("4711"));
    QTRY_VERIFY_WITH_TIMEOUT(codes.contains(QStringLiteral("NetStream.Publish.Start")), 10000);

    // Our own player on a second connection plays the stream back live.
    rtmp::MediaConnection ncIn(clock);
    ncIn.connect(nginx.url());
    QTRY_VERIFY_WITH_TIMEOUT(ncIn.isConnected(), 10000);
    rtmp::MediaStream ns(ncIn);
    QStringList playCodes;
    ns.setStatusHandler([&](const QString& code) { playCodes << code; });
    // The recorder, the view and the stream are declared before the player that gets pointers to
    // them. Locals are destroyed in reverse order, so all three outlive it.
    test::PcmRecorder out;
    VideoView view;
    StreamPlayer player;
    player.setView(&view);
    player.setSink(&out);
    player.attachStream(&ns);
    ns.play(QStringLiteral("4711"));
    QTRY_VERIFY_WITH_TIMEOUT(playCodes.contains(QStringLiteral("NetStream.Play.Start")), 10000);

    VideoPublisher publisher;
    publisher.setMode(wifiMode());
    publisher.setSide(QStringLiteral("FRONT"));
    publisher.setStream(&nsout);
    const QList<QByteArray> sound = speexTone(100); // two seconds
    // Also stops the test here when libspeex could not be used, before sound[i] would read past
    // the end of the list.
    QCOMPARE(sound.size(), 100);
    for (int i = 0; i < 100; ++i) {
        QVERIFY(nsout.sendAudio(quint32(i * 20), sound[i]));
        // Remainders 0, 2 and 4 give pictures at 0, 40, 80, 100, 140 and 180 ms: three in 100 ms,
        // 60 in the two seconds. They share the time line of the sound, i * 20.
        if (i % 5 == 0 || i % 5 == 2 || i % 5 == 4) { // a 30 frames-per-second camera, about
            publisher.takeCameraFrame(cameraPicture(i), i * 20);
            QVERIFY(QTest::qWaitFor([&] { return !publisher.busy(); }));
            QCoreApplication::processEvents();
        }
    }
    // At 20 a second about 40 of the 60 pictures go out; the uneven spacing may cost one or two.
    // The player's limit of 36 is lower still, as a player that falls behind skips pictures.
    QTRY_VERIFY(publisher.framesSent() >= 38);
    QTRY_VERIFY_WITH_TIMEOUT(player.audioBytes() >= 90 * quint64(sound.first().size()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(player.picturesShown() >= 36, 10000);
    QVERIFY(qAbs(player.currentFps() - 20) <= 1);
    QCOMPARE(view.frame().size(), QSize(420, 288));
    QTRY_VERIFY(out.playedMs() >= 1800);
    QVERIFY(qAbs(out.toneHz() - 1000) < 40);
    ns.close();
    // Ending the publication ends the live stream that rtmpdump records, so it finishes by itself
    // and its file is complete when ffprobe opens it.
    nsout.close();
    QTRY_VERIFY_WITH_TIMEOUT(dump.state() == QProcess::NotRunning, 30000);
    QCOMPARE(dump.exitCode(), 0);

    const QJsonObject json =
        QJsonDocument::fromJson(runTool(ffprobe, {"-hide_banner", "-loglevel", "error",
                                                  "-show_streams", "-of", "json", recorded}))
            .object();
    QJsonObject video, audio;
    for (const auto& s : json.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject o = s.toObject();
        (o.value(QStringLiteral("codec_type")).toString() == QLatin1String("video") ? video
                                                                                    : audio) = o;
    }
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("flv1"));
    QCOMPARE(video.value(QStringLiteral("width")).toInt(), 420);
    QCOMPARE(video.value(QStringLiteral("height")).toInt(), 288);
    QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("speex"));
    // ffprobe writes the sample rate as a JSON string but width, height and channels as numbers,
    // hence toString here and toInt there.
    QCOMPARE(audio.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("16000"));
    QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 1);

    QByteArray errors;
    runTool(ffmpeg, {"-hide_banner", "-v", "error", "-i", recorded, "-f", "null", "-"}, &errors);
    QVERIFY2(errors.trimmed().isEmpty(), errors.constData());
}

QTEST_MAIN(VideoPublisherTest)
#include "video_publisher_test.moc"
