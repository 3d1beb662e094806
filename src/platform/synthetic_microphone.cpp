/*
 * Plays a made-up microphone: a repeating timer calls tick(), which fills one block from the
 * chosen source and passes it to the handler given to start(). The source can be changed while
 * running, as tick() looks at it for every block. The sine and the WAV loop share m_position,
 * which carries the sound on from one block to the next. The WAV reader stands alone and gives an
 * empty list for data it does not take.
 */
#include "platform/synthetic_microphone.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace ozlet {

namespace {
constexpr int BlockMs = 20;
}

QVector<float> wavSamples(const QByteArray& wav, int* rate) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    int channels = 0;
    int bits = 0;
    int sampleRate = 0;
    qsizetype at = 12;
    // Walks the chunks, each an id and a length of 4 bytes, then the body. Unknown chunks are
    // stepped over.
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const qsizetype body = at + 8;
        // Checked before the body is read, so a length running past the end of the data refuses
        // the whole file.
        if (size > quint32(wav.size() - body))
            return {};
        if (id == "fmt " && size >= 16) {
            const char* f = wav.constData() + body;
            if (qFromLittleEndian<quint16>(f) != 1) // PCM only
                return {};
            channels = qFromLittleEndian<quint16>(f + 2);
            sampleRate = int(qFromLittleEndian<quint32>(f + 4));
            bits = qFromLittleEndian<quint16>(f + 14);
        } else if (id == "data") {
            // Still 0 when the data chunk comes before a format chunk, which is refused here as
            // well.
            if (channels < 1 || bits != 16 || sampleRate <= 0)
                return {};
            // One frame holds a 2-byte sample per channel: 400 bytes of stereo are 100 frames. An
            // incomplete last frame is dropped.
            const qsizetype frames = qsizetype(size) / (2 * channels);
            QVector<float> out(frames);
            const char* d = wav.constData() + body;
            for (qsizetype i = 0; i < frames; ++i)
                out[i] = qFromLittleEndian<qint16>(d + i * 2 * channels) / 32768.0f;
            if (rate)
                *rate = sampleRate;
            return out;
        }
        // Chunks start at even offsets, so a body of 5 bytes is followed by one byte of padding.
        at = body + size + (size & 1);
    }
    return {};
}

SyntheticMicrophone::SyntheticMicrophone(Timers& timers, int rate)
    : m_timers(timers), m_rate(rate) {}

SyntheticMicrophone::~SyntheticMicrophone() {
    stop();
}

void SyntheticMicrophone::setSine(double hz, double amplitude) {
    m_source = Source::Sine;
    m_hz = hz;
    m_amplitude = amplitude;
}

bool SyntheticMicrophone::setWav(const QByteArray& wav) {
    int rate = 0;
    m_wav = wavSamples(wav, &rate);
    m_position = 0;
    if (m_wav.isEmpty()) {
        m_source = Source::Silence;
        return false;
    }
    // The file plays at the microphone's rate; tests give files at that rate.
    m_source = Source::Wav;
    return true;
}

bool SyntheticMicrophone::configure(const QString& setting) {
    const QString kind = setting.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    // Takes everything after the first colon, so a file path may contain colons itself.
    const QString arg = setting.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("sine")) {
        bool ok = false;
        const double hz = arg.toDouble(&ok);
        // A tone must lie below half the sample rate, 22050 Hz at the default 44100. A missing,
        // unreadable or out-of-range number falls back to 440 and still counts as accepted.
        setSine(ok && hz > 0 && hz < m_rate / 2.0 ? hz : 440.0);
    } else if (kind == QLatin1String("wav")) {
        QFile f(arg);
        // A file that cannot be opened leaves the source as it was; one that opens but is no
        // usable WAV leaves silence.
        if (!f.open(QIODevice::ReadOnly) || !setWav(f.readAll()))
            return false;
    } else if (kind == QLatin1String("silence")) {
        m_source = Source::Silence;
    } else if (kind == QLatin1String("nothing")) {
        m_source = Source::Nothing;
    } else if (kind == QLatin1String("none")) {
        m_source = Source::NoDevice;
    } else if (kind == QLatin1String("refused")) {
        m_source = Source::Refused;
    } else {
        return false;
    }
    return true;
}

Microphone::Status SyntheticMicrophone::start(BlockHandler onBlock) {
    if (m_source == Source::NoDevice)
        return Status::NoDevice;
    if (m_source == Source::Refused)
        return Status::Refused;
    m_onBlock = std::move(onBlock);
    m_blocks = 0;
    // Starting again while running swaps the handler and restarts the count but keeps the one
    // timer, so blocks do not come twice as fast.
    if (m_timer == 0 && m_source != Source::Nothing)
        m_timer = m_timers.startRepeating(BlockMs, [this] { tick(); });
    return Status::Started;
}

void SyntheticMicrophone::stop() {
    if (m_timer != 0)
        m_timers.stop(m_timer);
    m_timer = 0;
    m_onBlock = nullptr;
}

void SyntheticMicrophone::tick() {
    // 882 samples at 44100 Hz. A fraction is cut off: 11025 Hz gives 220, not 220.5.
    const int n = m_rate * BlockMs / 1000;
    QVector<float> block(n, 0.0f);
    if (m_source == Source::Sine) {
        // Radians per sample. Adding m_position below keeps the phase running across blocks, so
        // there is no jump where they meet.
        const double step = 2 * std::numbers::pi * m_hz / m_rate;
        for (int i = 0; i < n; ++i)
            block[i] = float(m_amplitude * std::sin(step * double(m_position + i)));
        m_position += n;
    } else if (m_source == Source::Wav && !m_wav.isEmpty()) {
        // The remainder lets a file shorter than a block repeat within it: 300 samples fill 882
        // places, and the next block begins at sample 282.
        for (int i = 0; i < n; ++i)
            block[i] = m_wav[(m_position + i) % m_wav.size()];
        m_position = (m_position + n) % m_wav.size();
    }
    // Counted before the call, so a handler that asks for blocks() finds its own included.
    ++m_blocks;
    // The handler may stop the microphone; keep it alive for this call.
    const BlockHandler handler = m_onBlock;
    if (handler)
        handler(block);
}

} // namespace ozlet
