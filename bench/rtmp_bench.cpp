// Pulling a recorded FLV of about 110 MB from nginx's RTMP module over loopback: our media
// connection playing it to its end against rtmpdump fetching the same file from the same
// server, in turn. nginx runs as its own process; the file is made by ffmpeg at the start.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

#include "bench_report.h"
#include "platform/qt_timers.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "support/nginx_rtmp.h"

using namespace ozlet;
using namespace ozlet::rtmp;
using ozlet::test::NginxRtmp;

namespace {

constexpr int Runs = 7;
constexpr qint64 LimitMs = 120000;
// rtmpdump's own default: the server sends as fast as it can.
constexpr quint32 BufferMs = 36000000;

bool makeMovie(const QString& path) {
    // Noise keeps the coder from squeezing the pictures: about 11 MB a second.
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(NginxRtmp::tool(QStringLiteral("ffmpeg")),
                 {QStringLiteral("-hide_banner"),
                  QStringLiteral("-loglevel"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("testsrc2=size=640x480:rate=25"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=44100"),
                  QStringLiteral("-t"),
                  QStringLiteral("10"),
                  QStringLiteral("-vf"),
                  QStringLiteral("noise=alls=40:allf=t"),
                  QStringLiteral("-c:v"),
                  QStringLiteral("flv"),
                  QStringLiteral("-q:v"),
                  QStringLiteral("2"),
                  QStringLiteral("-c:a"),
                  QStringLiteral("aac"),
                  QStringLiteral("-b:a"),
                  QStringLiteral("96k"),
                  path});
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "rtmp bench: ffmpeg made no movie: %s\n",
                     ffmpeg.readAll().constData());
        return false;
    }
    return true;
}

// Our connection plays the file to its end; the payload bytes that came.
quint64 pullOurs(QtTimers& timers, const QString& url, const QString& name) {
    MediaConnection nc(timers);
    QString status;
    bool ended = false;
    quint64 bytes = 0;
    MediaStream* stream = nullptr;
    nc.setStatusHandler([&](const QString& code) {
        status = code;
        if (code != ConnectSuccess) {
            ended = true;
            return;
        }
        stream = new MediaStream(nc, &nc);
        stream->setMediaSink([&](const RtmpMessage& m) { bytes += quint64(m.payload.size()); });
        stream->setStatusHandler([&](const QString& code) {
            if (code == PlayStop || code.contains(QLatin1String("NotFound")) ||
                code.contains(QLatin1String("Failed")))
                ended = true;
        });
        stream->setBufferTime(BufferMs);
        stream->play(name);
    });
    // Waits in the event loop without spinning, so that the CPU time is the pull's own.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (ended)
            loop.quit();
    });
    nc.connect(url);
    limit.start(int(LimitMs));
    check.start(1);
    loop.exec();
    if (status != ConnectSuccess)
        std::fprintf(stderr, "rtmp bench: no connection to nginx (%s)\n", qPrintable(status));
    return bytes;
}

bool pullRtmpdump(const QString& url) {
    QProcess rtmpdump;
    rtmpdump.setProcessChannelMode(QProcess::MergedChannels);
    rtmpdump.start(NginxRtmp::tool(QStringLiteral("rtmpdump")),
                   {QStringLiteral("-q"), QStringLiteral("-r"), url, QStringLiteral("-o"),
                    QStringLiteral("/dev/null")});
    // It ends with 2 ("may be incomplete") on a recorded stream that simply ended.
    return rtmpdump.waitForFinished(int(LimitMs)) && rtmpdump.exitCode() != 1;
}

// The CPU time of the children that have ended and been waited for.
double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3 +
           (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (NginxRtmp::tool(QStringLiteral("rtmpdump")).isEmpty() ||
        NginxRtmp::tool(QStringLiteral("ffmpeg")).isEmpty()) {
        std::fprintf(stderr, "rtmp bench: rtmpdump or ffmpeg is not installed (scripts/setup)\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString movie = folder.filePath(QStringLiteral("movie.flv"));
    if (!makeMovie(movie))
        return 1;
    const qint64 size = QFileInfo(movie).size();

    NginxRtmp nginx;
    nginx.setPlayFolder(folder.path());
    if (!nginx.start()) {
        std::fprintf(stderr, "rtmp bench: %s\n", qPrintable(nginx.error()));
        return 1;
    }
    const QString url = nginx.url(QStringLiteral("vod"));
    const QString fileUrl = url + QStringLiteral("/movie.flv");
    QtTimers timers;

    quint64 got = 0;
    bool dumped = true;
    std::vector<benchreport::Sample> ours, peer;
    for (int i = 0; i < Runs; ++i) {
        ours.push_back(benchreport::measureOnce(
            [&] { got = pullOurs(timers, url, QStringLiteral("movie.flv")); }));
        const double cpu0 = childrenCpuMs();
        benchreport::Sample dump =
            benchreport::measureOnce([&] { dumped = pullRtmpdump(fileUrl) && dumped; });
        dump.cpuMs = childrenCpuMs() - cpu0;
        peer.push_back(dump);
    }
    // Payload alone: the file less its header, tag headers and back pointers.
    if (got < quint64(size) * 95 / 100 || !dumped) {
        std::fprintf(stderr, "rtmp bench: the pull fell short (%llu of %lld bytes)%s\n",
                     static_cast<unsigned long long>(got), static_cast<long long>(size),
                     dumped ? "" : "; rtmpdump failed");
        return 1;
    }
    std::printf("movie %.1f MB; our pull took %.1f MB of payload\n", double(size) / 1e6,
                double(got) / 1e6);
    benchreport::compare("pull of a recorded FLV from nginx, ours vs rtmpdump",
                         benchreport::medianOf(ours), benchreport::medianOf(peer), 1.0,
                         std::nullopt, true);
    return benchreport::exitCode();
}
