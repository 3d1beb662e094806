/*
 * Turns a gain setting into a linear factor, applies it to samples and measures a block's peak.
 */
#include "codec/mic_gain.h"

#include <algorithm>
#include <cmath>

namespace ozlet::codec {

double micGainFactor(int gain) {
    gain = std::clamp(gain, 0, 100);
    if (gain == 0)
        return 0.0;
    // 75 gives 6 dB, a factor near 2; 1 gives -11.76 dB, about 0.26.
    const double db = (gain - 50) * 12.0 / 50.0;
    return std::pow(10.0, db / 20.0);
}

void applyGain(QVector<float>& samples, double factor) {
    for (float& v : samples)
        v = float(std::clamp(double(v) * factor, -1.0, 1.0));
}

double activityLevel(const QVector<float>& samples) {
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::fabs(v));
    return std::min(1.0f, peak) * 100.0;
}

} // namespace ozlet::codec
