// How soon a call carries sound and pictures through nginx's RTMP module on loopback: two app
// states (the test fixtures, synthetic microphones and cameras, their clocks moved with the
// wall clock) hold 20 video calls; for each, the time from bob's answer to the first peer
// sound reaching each side's output, and to the first remote picture shown on each side (the
// later side counts). Median and p99 in ms. The peer column gives the median of the same
// figure for the set-up alone (answer to both sides' streams open) as the floor.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "calls/call_flow.h"
#include "calls/video_view.h"
#include "shell/router.h"
#include "support/call_fixture.h"
#include "support/nginx_rtmp.h"

#include "bench_report.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

constexpr int kCalls = 20;
constexpr qint64 kLimitMs = 15000;

QString setUpAnswer(const QString& url) {
    return QStringLiteral("1<x nc=\"%1\" / > <y sec=\"F\" / >").arg(url);
}

// Both clocks follow the wall clock, 20 ms at a time, while the condition is false.
bool runUntil(CallFixture& a, CallFixture& b, QElapsedTimer& wall, qint64& moved,
              const std::function<bool()>& done) {
    const qint64 until = wall.elapsed() + kLimitMs;
    while (!done()) {
        if (wall.elapsed() > until)
            return false;
        while (moved + 20 <= wall.elapsed()) {
            a.fp.clock.advance(20);
            b.fp.clock.advance(20);
            moved += 20;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

// What each output stream held at the answer.
std::vector<qsizetype> heldAt(const CallFixture& f) {
    std::vector<qsizetype> sizes;
    for (const auto& stream : f.fp.audio.streams)
        sizes.push_back(stream->samples.size());
    return sizes;
}

// Whether sound (not the silence a player may write while it waits) reached an output stream
// since the answer.
bool heard(const CallFixture& f, const std::vector<qsizetype>& before) {
    const auto& streams = f.fp.audio.streams;
    for (qsizetype i = 0; i < streams.size(); ++i) {
        const QVector<float>& x = streams[i]->samples;
        for (qsizetype k = size_t(i) < before.size() ? before[size_t(i)] : 0; k < x.size(); ++k) {
            if (x[k] > 0.01f || x[k] < -0.01f)
                return true;
        }
    }
    return false;
}

bool open(rtmp::MediaStream* stream) {
    return stream != nullptr && stream->isOpen();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    NginxRtmp nginx;
    if (!nginx.start()) {
        std::fprintf(stderr, "nginx: %s\n", qPrintable(nginx.error()));
        return 1;
    }
    FakeOperatorServer op;
    FakeMediaServer settingsOnly;
    CallFixture alice(op, settingsOnly, CallFixture::alice, CallFixture::bob,
                      QStringLiteral("1001"), QStringLiteral("2002"));
    CallFixture bob(op, settingsOnly, CallFixture::bob, CallFixture::alice, QStringLiteral("2002"),
                    QStringLiteral("1001"));
    alice.fp.microphone.setSine(440);
    bob.fp.microphone.setSine(660);
    for (CallFixture* f : {&alice, &bob}) {
        f->fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        f->s.nettype = QStringLiteral("WiFi");
    }

    std::vector<double> sound, picture, setUp;
    QElapsedTimer wall;
    wall.start();
    qint64 moved = 0;
    for (int call = 0; call < kCalls; ++call) {
        op.answer(QStringLiteral("jovjovinit.php"), setUpAnswer(nginx.url()));
        alice.select(0);
        navigateto(alice.s, QStringLiteral("videocall"));
        if (!runUntil(alice, bob, wall, moved,
                      [&] { return open(alice.s.ns) && open(alice.s.nsout); })) {
            std::fprintf(stderr, "call %d: alice's streams did not open\n", call);
            return 1;
        }
        const std::vector<qsizetype> aliceBefore = heldAt(alice);
        const std::vector<qsizetype> bobBefore = heldAt(bob);
        const quint64 aliceFrames = alice.s.video_in->framesShown();

        op.answer(QStringLiteral("jovjovinit.php"), setUpAnswer(nginx.url()));
        bob.s.rwuser = CallFixture::alice;
        const qint64 answered = wall.elapsed();
        navigateto(bob.s, QStringLiteral("videocallIN"));
        const quint64 bobFrames = bob.s.video_in->framesShown();
        double streamsAt = -1, soundAt = -1, pictureAt = -1;
        const bool done = runUntil(alice, bob, wall, moved, [&] {
            const double now = double(wall.elapsed() - answered);
            if (streamsAt < 0 && open(bob.s.ns) && open(bob.s.nsout))
                streamsAt = now;
            if (soundAt < 0 && heard(alice, aliceBefore) && heard(bob, bobBefore))
                soundAt = now;
            if (pictureAt < 0 && alice.s.video_in->framesShown() > aliceFrames &&
                bob.s.video_in->framesShown() > bobFrames)
                pictureAt = now;
            return streamsAt >= 0 && soundAt >= 0 && pictureAt >= 0;
        });
        if (!done) {
            std::fprintf(stderr,
                         "call %d: within %lld ms, streams at %.0f, sound at %.0f, picture at "
                         "%.0f ms (-1: never)\n",
                         call, static_cast<long long>(kLimitMs), streamsAt, soundAt, pictureAt);
            return 1;
        }
        setUp.push_back(streamsAt);
        sound.push_back(soundAt);
        picture.push_back(pictureAt);

        bob.s.Endvcall->click();
        if (!runUntil(alice, bob, wall, moved, [&] {
                return !alice.s.invcall && alice.s.nc == nullptr && bob.s.nc == nullptr;
            })) {
            std::fprintf(stderr, "call %d: the hang-up did not reach alice\n", call);
            return 1;
        }
    }

    const std::string floor = benchreport::num(benchreport::median(setUp), " ms set-up", 1);
    benchreport::atMost("answer to first peer sound, median", benchreport::median(sound), 1000,
                        " ms", floor);
    benchreport::atMost("answer to first peer sound, p99", benchreport::percentile(sound, 99), 3000,
                        " ms", floor);
    // The side that joins a stream already running waits for its next key frame (every 2 s).
    benchreport::atMost("answer to first remote picture, median", benchreport::median(picture),
                        2500, " ms", floor);
    benchreport::atMost("answer to first remote picture, p99", benchreport::percentile(picture, 99),
                        3000, " ms", floor);
    return benchreport::exitCode();
}
