#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ozlet {

// The voice recordings' file form: RIFF/WAVE, PCM, 16-bit signed, one channel, 44,100 Hz.
inline constexpr int kWavRate = 44100;
inline constexpr int kWavHeaderBytes = 44;

// One float sample as a 16-bit value: NaN is silence, the value is held to -1..1, scaled by
// 32767 and rounded half away from zero.
qint16 wavSample(float value);

// The 44-byte header for that many samples.
QByteArray wavHeader(quint32 sampleCount);

// The whole file: header and little-endian samples.
QByteArray encodeWav(const float* samples, qsizetype count);

} // namespace ozlet
