#pragma once

#include <QVector>

namespace ozlet::codec {

// The factor of a microphone gain setting from 0 to 100: 0 is silent, 50 unity, 100 is
// +12 dB, with the same number of decibels for each step between (out-of-range settings are
// taken as 0 or 100).
double micGainFactor(int gain);

// Applies the factor in place, clamping samples to -1..1.
void applyGain(QVector<float>& samples, double factor);

// The activity level of a block, 0 to 100: its peak times 100.
double activityLevel(const QVector<float>& samples);

} // namespace ozlet::codec
