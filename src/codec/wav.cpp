#include "codec/wav.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace ozlet {

namespace {

void putU32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putU16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

qint16 wavSample(float value) {
    if (std::isnan(value))
        return 0;
    const double held = std::clamp(double(value), -1.0, 1.0);
    return qint16(std::lround(held * 32767.0));
}

QByteArray wavHeader(quint32 sampleCount) {
    // A recording long enough to overflow the sizes is cut at what the header can say.
    const quint32 maxSamples = (0xFFFFFFFFu - 36u) / 2u;
    const quint32 dataBytes = qMin(sampleCount, maxSamples) * 2u;
    QByteArray out;
    out.reserve(kWavHeaderBytes);
    out.append("RIFF", 4);
    putU32(out, 36u + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    putU32(out, 16);           // the format chunk's size
    putU16(out, 1);            // PCM
    putU16(out, 1);            // mono
    putU32(out, kWavRate);     // samples per second
    putU32(out, kWavRate * 2); // bytes per second
    putU16(out, 2);            // bytes per frame
    putU16(out, 16);           // bits per sample
    out.append("data", 4);
    putU32(out, dataBytes);
    return out;
}

QByteArray encodeWav(const float* samples, qsizetype count) {
    const quint32 n = quint32(qBound<qsizetype>(0, count, (0xFFFFFFFFu - 36u) / 2u));
    QByteArray out = wavHeader(n);
    out.reserve(kWavHeaderBytes + qsizetype(n) * 2);
    for (quint32 i = 0; i < n; ++i)
        putU16(out, quint16(wavSample(samples[i])));
    return out;
}

} // namespace ozlet
