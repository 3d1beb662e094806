/*
 * Tests the RTMP client against a real media server and real command-line tools, comparing media
 * byte for byte in both directions. initTestCase has a short clip made once and parses it into
 * m_tags, and both tests use those tags as the expected content. Each test starts a server of its
 * own and brings up the receiving end first, because a live stream gives a late listener only what
 * is sent after it joined.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "support/manual_clock.h"
#include "support/nginx_rtmp.h"

using namespace ozlet;
using namespace ozlet::rtmp;
using amf0::Value;
using ozlet::test::FlvTag;
using ozlet::test::NginxRtmp;

namespace {

constexpr int ToolLimitMs = 60000;

// Keeps the payloads of one tag type in their order and drops the timestamps, so comparing two
// such lists checks content, count and order but not timing.
QList<QByteArray> payloads(const QList<FlvTag>& tags, quint8 type) {
    QList<QByteArray> out;
    for (const auto& t : tags) {
        if (t.type == type)
            out << t.payload;
    }
    return out;
}

// The same filter for messages received over RTMP. FLV tags and RTMP messages use the same type
// numbers, so one constant such as AudioType selects matching lists from both sides.
QList<QByteArray> payloads(const QList<RtmpMessage>& messages, quint8 type) {
    QList<QByteArray> out;
    for (const auto& m : messages) {
        if (m.type == type)
            out << m.payload;
    }
    return out;
}

qint64 total(const QList<QByteArray>& parts) {
    qint64 n = 0;
    for (const auto& p : parts)
        n += p.size();
    return n;
}

// Runs a tool to its end; its output, or none when it failed.
std::optional<QByteArray> run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The order of the tests matters: waitForFinished is false on a timeout and also when the
    // program never started, and exitCode means something only after a normal exit. A tool still
    // running at the limit is killed when p is destroyed.
    if (!p.waitForFinished(ToolLimitMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << p.readAllStandardError();
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

struct Client {
    ManualClock clock;
    // Holds a reference to clock, so clock has to be declared first: members are built in this
    // order and destroyed in reverse.
    MediaConnection nc{clock};
    QStringList statuses;
    explicit Client(const QString& url) {
        // Set before connect so that no status is missed. The lambda captures this, so a Client
        // has to stay where it was built.
        nc.setStatusHandler([this](const QString& code) { statuses << code; });
        nc.connect(url);
    }
};

} // namespace

// nginx's RTMP module as the media server, with ffmpeg, ffprobe and rtmpdump on the other
// side: what we play is what ffmpeg published, and what we publish is what rtmpdump records.
class NginxRelayTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_clip; // Speex at 16 kHz and FLV1 video, made by ffmpeg
    QList<FlvTag> m_tags;
    QString m_ffmpeg, m_ffprobe, m_rtmpdump;

private Q_SLOTS:
    void initTestCase() {
        m_ffmpeg = NginxRtmp::tool(QStringLiteral("ffmpeg"));
        m_ffprobe = NginxRtmp::tool(QStringLiteral("ffprobe"));
        m_rtmpdump = NginxRtmp::tool(QStringLiteral("rtmpdump"));
        QVERIFY2(!NginxRtmp::nginxProgram().isEmpty() && !NginxRtmp::rtmpModule().isEmpty(),
                 "nginx and libnginx-mod-rtmp are needed (scripts/setup)");
        QVERIFY2(!m_ffmpeg.isEmpty() && !m_ffprobe.isEmpty() && !m_rtmpdump.isEmpty(),
                 "ffmpeg, ffprobe and rtmpdump are needed (scripts/setup)");
        QVERIFY(m_dir.isValid());
        m_clip = m_dir.filePath(QStringLiteral("clip.flv"));
        const auto made = run(m_ffmpeg, {"-hide_banner",
                                         "-loglevel",
                                         "error",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "sine=frequency=440:sample_rate=16000:duration=2",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "testsrc=size=160x120:rate=10:duration=2",
                                         "-c:a",
                                         "libspeex",
                                         "-ar",
                                         "16000",
                                         "-ac",
                                         "1",
                                         "-c:v",
                                         "flv",
                                         "-f",
                                         "flv",
                                         "-y",
                                         m_clip});
        // Checks that there is a result, not that it has content: ffmpeg prints nothing on success
        // here, which comes back as an empty array inside a filled optional.
        QVERIFY(made);
        QFile clip(m_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        QVERIFY(ozlet::test::readFlv(clip.readAll(), m_tags));
        QVERIFY(payloads(m_tags, AudioType).size() >= 40);
        // Lower bounds leave room for the encoders: two seconds at 10 frames a second make about
        // 20 video tags, and 15 are enough.
        QVERIFY(payloads(m_tags, VideoType).size() >= 15);
        // The first payload byte packs several values. The audio codec is in its upper four bits,
        // so 0xB2 >> 4 gives 11; the video codec is in the lower four, so 0x12 & 0x0F gives 2. The
        // size checks above make first() valid.
        QCOMPARE(quint8(payloads(m_tags, AudioType).first().at(0)) >> 4, 11);  // Speex
        QCOMPARE(quint8(payloads(m_tags, VideoType).first().at(0)) & 0x0F, 2); // FLV1
    }

    void ffmpegPublishesWhileWePlay() {
        NginxRtmp nginx;
        QVERIFY2(nginx.start(), qPrintable(nginx.error()));
        Client c(nginx.url());
        QTRY_VERIFY_WITH_TIMEOUT(c.nc.isConnected(), 10000);
        MediaStream stream(c.nc);
        QStringList codes;
        QList<RtmpMessage> media;
        stream.setStatusHandler([&](const QString& code) { codes << code; });
        stream.setMediaSink([&](const RtmpMessage& m) { media << m; });
        stream.play(QStringLiteral("clip"));
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(QStringLiteral("NetStream.Play.Start")), 10000);

        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
        // -c copy passes the encoded packets on unchanged, without which the payloads could not be
        // expected to be equal; -re sends them at the clip's own pace, about two seconds.
        ffmpeg.start(m_ffmpeg, {"-hide_banner", "-loglevel", "error", "-re", "-i", m_clip, "-c",
                                "copy", "-f", "flv", nginx.url(QStringLiteral("VideoCall/clip"))});
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(PublishNotify), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(UnpublishNotify), 30000);
        // waitForFinished is false for a process that has already ended, so the state is asked
        // first.
        QVERIFY(ffmpeg.state() == QProcess::NotRunning || ffmpeg.waitForFinished(ToolLimitMs));
        QCOMPARE(ffmpeg.exitCode(), 0);
        QVERIFY(codes.indexOf(PublishNotify) < codes.indexOf(UnpublishNotify));

        const QList<QByteArray> audio = payloads(m_tags, AudioType);
        QCOMPARE(payloads(media, AudioType), audio);
        // The stream's own counters have to match the payload sizes alone, with no header bytes in
        // them.
        QCOMPARE(qint64(stream.audioBytes()), total(audio));
        QCOMPARE(stream.audioMessages(), quint64(audio.size()));
        QCOMPARE(payloads(media, VideoType), payloads(m_tags, VideoType));
        QCOMPARE(qint64(stream.videoBytes()), total(payloads(m_tags, VideoType)));
    }

    void rtmpdumpRecordsWhatWePublish() {
        NginxRtmp nginx;
        QVERIFY2(nginx.start(), qPrintable(nginx.error()));
        const QString recorded = m_dir.filePath(QStringLiteral("recorded.flv"));
        QProcess rtmpdump;
        rtmpdump.start(m_rtmpdump, {"-r", nginx.url(QStringLiteral("VideoCall/alice01")), "--live",
                                    "-o", recorded});
        QByteArray said;
        // QTRY evaluates this again and again, and each read empties the pipe. Adding to said
        // keeps the earlier pieces, so the words are found even when they arrive split over two
        // reads.
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += rtmpdump.readAllStandardError()).contains("Starting Live Stream"), 20000);

        Client c(nginx.url());
        QTRY_VERIFY_WITH_TIMEOUT(c.nc.isConnected(), 10000);
        MediaStream stream(c.nc);
        QStringList codes;
        stream.setStatusHandler([&](const QString& code) { codes << code; });
        stream.publish(QStringLiteral("alice01"));
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(QStringLiteral("NetStream.Publish.Start")), 10000);
        const Value callData =
            Value::object({{QStringLiteral("user"), Value::string(QStringLiteral("alice01"))},
                           {QStringLiteral("type"), Value::string(QStringLiteral("orientation"))},
                           {QStringLiteral("data"), Value::string(QStringLiteral("FRONT"))}});
        // Sent ahead of the media; ffprobe has to find the three values again as tags of the
        // recorded file at the end of the test.
        QVERIFY(stream.sendMetaData(0, callData));
        // Other tag types, such as the clip's own metadata, are passed over. The tags go out
        // without pauses, and only their timestamps carry the timing.
        for (const FlvTag& tag : m_tags) {
            if (tag.type == AudioType)
                QVERIFY(stream.sendAudio(tag.timestamp, tag.payload));
            else if (tag.type == VideoType)
                QVERIFY(stream.sendVideo(tag.timestamp, tag.payload));
        }
        stream.close();
        // It ends by itself once the stream is unpublished.
        QTRY_VERIFY_WITH_TIMEOUT(rtmpdump.state() == QProcess::NotRunning, 30000);
        QCOMPARE(rtmpdump.exitCode(), 0);

        QFile file(recorded);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<FlvTag> got;
        QVERIFY(ozlet::test::readFlv(file.readAll(), got));
        QCOMPARE(payloads(got, AudioType), payloads(m_tags, AudioType));
        QCOMPARE(payloads(got, VideoType), payloads(m_tags, VideoType));

        const auto probe = run(m_ffprobe, {"-hide_banner", "-loglevel", "error", "-show_streams",
                                           "-show_format", "-of", "json", recorded});
        QVERIFY(probe);
        const QJsonObject json = QJsonDocument::fromJson(*probe).object();
        QStringList codecs;
        for (const auto& s : json.value(QStringLiteral("streams")).toArray())
            codecs << s.toObject().value(QStringLiteral("codec_name")).toString();
        // The order of the streams in the file is not part of the test, so the names are sorted
        // before they are compared.
        codecs.sort();
        QCOMPARE(codecs, (QStringList{QStringLiteral("flv1"), QStringLiteral("speex")}));
        const QJsonObject tags = json.value(QStringLiteral("format"))
                                     .toObject()
                                     .value(QStringLiteral("tags"))
                                     .toObject();
        QCOMPARE(tags.value(QStringLiteral("user")).toString(), QStringLiteral("alice01"));
        QCOMPARE(tags.value(QStringLiteral("type")).toString(), QStringLiteral("orientation"));
        QCOMPARE(tags.value(QStringLiteral("data")).toString(), QStringLiteral("FRONT"));
    }
};

QTEST_GUILESS_MAIN(NginxRelayTest)
#include "nginx_relay_test.moc"
