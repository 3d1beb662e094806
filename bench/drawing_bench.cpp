// 10,000 scripted finger moves over the drawing board (curves, turns back, speed changes) with a
// snapshot every 100 moves, offscreen: the cost of a move over the first and the last 1,000
// moves, which stay the same because each segment is painted into the bitmap at once, and the
// cost of a full-board snapshot.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench_report.h"

#include "media/drawing.h"
#include "screens/drawing_panel.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "support/fake_platform.h"
#include "ui/stage.h"

using namespace ozlet;

namespace {

constexpr int kMoves = 10000;
constexpr int kWindow = 1000;
constexpr int kSnapshotEvery = 100;

// A wandering path: a slow curve, a fast sweep, and a turn back every so often.
QPointF pathPoint(int i) {
    const double t = i / 50.0;
    const double speed = 1.0 + 0.8 * std::sin(i / 300.0);
    const double x = 242 + 200 * std::sin(t * speed) * std::cos(t / 7.0);
    const double y = 365 + 330 * std::sin(t / 3.0 + std::cos(t * 0.5));
    const double back = (i / 37) % 2 == 0 ? 1 : -1;
    return QPointF(x + back * 3 * std::sin(i * 0.9), y);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FakePlatform fp;
    AppState s(fp.platform());
    ui::Stage stage;
    createPanels(s, stage);
    setStartValues(s);
    s.netconnected = true;
    s.user = QStringLiteral("me");
    s.wuser = QStringLiteral("alice");
    startdrawing(s);
    opendrawing(s);

    QElapsedTimer clock;
    qint64 firstNs = 0;
    qint64 lastNs = 0;
    qint64 snapshotNs = 0;
    int snapshots = 0;
    startDraw(s, pathPoint(0));
    for (int i = 1; i <= kMoves; ++i) {
        clock.start();
        drawLine(s, pathPoint(i));
        const qint64 ns = clock.nsecsElapsed();
        if (i <= kWindow)
            firstNs += ns;
        if (i > kMoves - kWindow)
            lastNs += ns;
        if (i % kSnapshotEvery == 0) {
            // A stroke ends (its snapshot is taken) and the next one starts where it stopped.
            clock.start();
            stopDraw(s);
            snapshotNs += clock.nsecsElapsed();
            ++snapshots;
            startDraw(s, pathPoint(i));
        }
    }
    stopDraw(s);
    // The peer: the same segments drawn with a round pen into a bare picture of the board.
    QImage board(480, 800, QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::white);
    const benchreport::Sample peer = benchreport::measureOnce([&] {
        QPainter p(&board);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (int i = 1; i <= kMoves; ++i)
            p.drawLine(pathPoint(i - 1), pathPoint(i));
    });
    const double perMove = double(lastNs) / 1000.0 / kWindow;
    benchreport::line(
        "drawing board: a finger move over the last 1,000 of 10,000",
        benchreport::num(perMove, " us", 1) + " (first 1,000: " +
            benchreport::num(double(firstNs) / 1000.0 / kWindow, " us", 1) + ")",
        "QPainter line: " + benchreport::num(peer.wallMs * 1000.0 / kMoves, " us", 1),
        benchreport::num(perMove / std::max(peer.wallMs * 1000.0 / kMoves, 1e-3), "x"), "-", true);
    benchreport::line("drawing board: a snapshot of the whole board",
                      benchreport::num(double(snapshotNs) / 1e6 / snapshots, " ms", 2), "-", "-",
                      "-", true);
    return benchreport::exitCode();
}
