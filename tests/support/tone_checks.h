/*
 * Builds test tones and measures them: sine makes a block, goertzel and rms read its strength, and
 * decibels puts a ratio of two readings on a log scale.
 */
#pragma once

#include <QVector>
#include <cmath>
#include <numbers>

namespace ozlet::test {

// The magnitude of one frequency in a block of samples (Goertzel).
inline double goertzel(const QVector<float>& x, double hz, int rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The result grows with the block: whole periods of amplitude A over n samples give about A *
    // n / 2. Rounding can push the sum just below zero, hence the max.
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2));
}

inline double decibels(double ratio) {
    // The floor turns silence into -240 dB instead of minus infinity.
    return 20 * std::log10(std::max(ratio, 1e-12));
}

inline double rms(const QVector<float>& x) {
    double sum = 0;
    for (float v : x)
        sum += double(v) * v;
    return x.isEmpty() ? 0 : std::sqrt(sum / x.size());
}

// Passing the samples made so far as start keeps the phase running, so successive blocks join
// without a jump.
inline QVector<float> sine(double hz, int rate, qsizetype n, double amplitude = 0.5,
                           qsizetype start = 0) {
    QVector<float> out(n);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(start + i) / rate));
    return out;
}

} // namespace ozlet::test
