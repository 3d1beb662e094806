// RTMP throughput and call latency over loopback against the fake media server. The same
// 64 KiB writes over a bare TCP socket pair give the ceiling the figures compare against.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/qt_timers.h"
#include "rtmp/media_connection.h"
#include "support/fake_media_server.h"

using namespace ozlet;
using namespace ozlet::rtmp;
using ozlet::test::FakeMediaServer;

namespace {

constexpr qint64 MessageSize = 64 * 1024;
constexpr qint64 Queued = 1024 * 1024; // kept waiting in the sender's buffer
constexpr qint64 PhaseMs = 2000;
constexpr int RoundTrips = 10000;

void spinUntil(const std::function<bool()>& done, qint64 limitMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Keeps the sender's queue topped up for the phase; the receiver's count gives the rate.
double rate(const std::function<qint64()>& queued, const std::function<void()>& sendOne,
            const std::function<quint64()>& received) {
    const quint64 before = received();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < PhaseMs) {
        while (queued() < Queued)
            sendOne();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    return double(received() - before) / seconds / 1e6;
}

bool chunkFigures(QtTimers& timers, quint32 chunkSize) {
    FakeMediaServer server;
    server.setRecordMessages(false);
    server.setChunkSize(int(chunkSize));
    MediaConnection nc(timers);
    QString status;
    quint64 read = 0;
    nc.setStatusHandler([&](const QString& code) { status = code; });
    nc.setMessageHandler([&](const RtmpMessage& m, const QList<amf0::Value>&) {
        read += quint64(m.payload.size());
    });
    nc.connect(server.url());
    spinUntil([&] { return !status.isEmpty(); });
    if (status != ConnectSuccess || !nc.setChunkSize(chunkSize)) {
        std::fprintf(stderr, "rtmp bench: no connection to the fake server\n");
        return false;
    }

    RtmpMessage video;
    video.type = VideoType;
    video.streamId = 1;
    video.payload = QByteArray(MessageSize, 'v');
    const double write = rate([&] { return nc.bytesToWrite(); },
                              [&] {
                                  video.timestamp += 40;
                                  nc.send(video);
                              },
                              [&] { return server.messageBytes(); });
    spinUntil([&] { return nc.bytesToWrite() == 0; });

    test::fakertmp::Message incoming;
    incoming.type = 9;
    incoming.chunkStream = 6;
    incoming.streamId = 1;
    incoming.payload = video.payload;
    const double readRate = rate([&] { return server.bytesToWrite(); },
                                 [&] {
                                     incoming.timestamp += 40;
                                     server.send({incoming});
                                 },
                                 [&] { return read; });
    std::printf("rtmp chunk %u: write %.1f MB/s, read %.1f MB/s\n", chunkSize, write, readRate);
    return true;
}

bool callFigures(QtTimers& timers) {
    FakeMediaServer server;
    server.setRecordMessages(false);
    server.setCallAnswer(QStringLiteral("echo"));
    MediaConnection nc(timers);
    QString status;
    nc.setStatusHandler([&](const QString& code) { status = code; });
    nc.connect(server.url());
    spinUntil([&] { return !status.isEmpty(); });
    if (status != ConnectSuccess) {
        std::fprintf(stderr, "rtmp bench: no connection to the fake server\n");
        return false;
    }
    // "echo", its transaction id, a null and the text: 200 bytes of AMF0.
    const QList<amf0::Value> args{
        amf0::Value::string(QString(200 - 7 - 9 - 1 - 3, QLatin1Char('c')))};
    std::vector<qint64> times;
    times.reserve(RoundTrips);
    QElapsedTimer clock;
    std::function<void()> next = [&] {
        clock.start();
        nc.call(QStringLiteral("echo"), args, [&](const QList<amf0::Value>&) {
            times.push_back(clock.nsecsElapsed());
            if (times.size() < RoundTrips)
                next();
        });
    };
    next();
    spinUntil([&] { return times.size() >= RoundTrips; }, 120000);
    if (times.size() < RoundTrips) {
        std::fprintf(stderr, "rtmp bench: calls went unanswered\n");
        return false;
    }
    std::sort(times.begin(), times.end());
    std::printf("rtmp call: median %.0f µs, p99 %.0f µs\n", double(times[times.size() / 2]) / 1e3,
                double(times[times.size() * 99 / 100]) / 1e3);
    return true;
}

// The same writes over a bare socket pair on loopback.
void tcpBaseline() {
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost, 0);
    QTcpSocket out;
    QTcpSocket* in = nullptr;
    quint64 got = 0;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] {
        in = listener.nextPendingConnection();
        QObject::connect(in, &QTcpSocket::readyRead, [&] { got += quint64(in->readAll().size()); });
    });
    out.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    spinUntil([&] { return in != nullptr && out.state() == QAbstractSocket::ConnectedState; });
    const QByteArray block(MessageSize, 'v');
    const double mbs =
        rate([&] { return out.bytesToWrite(); }, [&] { out.write(block); }, [&] { return got; });
    std::printf("tcp loopback baseline: %.1f MB/s\n", mbs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QtTimers timers;
    bool ok = true;
    for (quint32 size : {128u, 4096u})
        ok = chunkFigures(timers, size) && ok;
    ok = callFigures(timers) && ok;
    tcpBaseline();
    return ok ? 0 : 1;
}
