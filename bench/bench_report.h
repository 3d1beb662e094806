// One way for every benchmark program to measure and report: our path and its peer run in
// turn in the same process, the median of each is kept with wall and CPU time, and each figure
// prints one line that scripts/bench gathers into its table. A missed bound makes the program
// exit non-zero (return benchreport::exitCode() from main).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace benchreport {

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

inline double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One run of f, wall and CPU time of the whole process (Qt's threads included).
template <class F> Sample measureOnce(F&& f) {
    const auto w0 = std::chrono::steady_clock::now();
    const double c0 = processCpuMs();
    f();
    const double c1 = processCpuMs();
    const auto w1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(w1 - w0).count(), c1 - c0};
}

inline double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, size_t(p / 100.0 * double(v.size() - 1) + 0.5));
    return v[at];
}

inline Sample medianOf(const std::vector<Sample>& runs) {
    std::vector<double> wall, cpu;
    for (const Sample& r : runs) {
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
    }
    return {median(wall), median(cpu)};
}

// Medians of `runs` (at least 7) runs of ours and of the peer, taken in turn so that both
// see the same machine load.
template <class Ours, class Peer>
std::pair<Sample, Sample> alternate(int runs, Ours&& ours, Peer&& peer) {
    std::vector<Sample> a, b;
    runs = std::max(runs, 7);
    for (int i = 0; i < runs; ++i) {
        a.push_back(measureOnce(ours));
        b.push_back(measureOnce(peer));
    }
    return {medianOf(a), medianOf(b)};
}

template <class F> Sample medianRuns(int runs, F&& f) {
    std::vector<Sample> a;
    runs = std::max(runs, 7);
    for (int i = 0; i < runs; ++i)
        a.push_back(measureOnce(f));
    return medianOf(a);
}

inline bool& anyMissed() {
    static bool missed = false;
    return missed;
}

// Prints "BENCH|figure|ours|peer|ratio|bound|ok" (ours and peer as wall/CPU in ms, or as the
// figure's own unit when given as text). scripts/bench turns these lines into its table.
inline void line(const std::string& figure, const std::string& ours, const std::string& peer,
                 const std::string& ratio, const std::string& bound, bool ok) {
    if (!ok)
        anyMissed() = true;
    std::printf("BENCH|%s|%s|%s|%s|%s|%s\n", figure.c_str(), ours.c_str(), peer.c_str(),
                ratio.c_str(), bound.c_str(), ok ? "ok" : "MISSED");
    std::fflush(stdout);
}

inline std::string ms(const Sample& s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms wall, %.1f ms CPU", s.wallMs, s.cpuMs);
    return buf;
}

inline std::string num(double v, const char* unit = "", int decimals = 2) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f%s", decimals, v, unit);
    return buf;
}

// A figure against its peer: the ratio is ours / peer on the chosen time (CPU unless told
// otherwise); ok when the ratio is at most maxRatio and, where given, ours at most maxMs.
inline bool compare(const std::string& figure, const Sample& ours, const Sample& peer,
                    double maxRatio, std::optional<double> maxMs = std::nullopt,
                    bool onWall = false) {
    const double a = onWall ? ours.wallMs : ours.cpuMs;
    const double b = onWall ? peer.wallMs : peer.cpuMs;
    const double ratio = b > 0 ? a / b : 0;
    bool ok = ratio <= maxRatio;
    std::string bound = "<= " + num(maxRatio, "x", 2) + (onWall ? " wall" : " CPU");
    if (maxMs) {
        ok = ok && a <= *maxMs;
        bound += " and <= " + num(*maxMs, " ms", 0);
    }
    line(figure, ms(ours), ms(peer), num(ratio, "x"), bound, ok);
    return ok;
}

// A figure with an absolute bound only.
inline bool atMost(const std::string& figure, double value, double bound, const char* unit,
                   const std::string& peer = "-") {
    const bool ok = value <= bound;
    line(figure, num(value, unit, 1), peer, "-", "<= " + num(bound, unit, 1), ok);
    return ok;
}

inline int exitCode() {
    return anyMissed() ? 1 : 0;
}

} // namespace benchreport
