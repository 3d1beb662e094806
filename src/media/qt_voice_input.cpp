/*
 * Opens the default audio input as a mono stream of floats and hands the scaled samples to the
 * caller's callback. start connects the device's readyRead to read, which copies the bytes,
 * applies the gain and calls back. stop undoes all of it and also runs before each start, after a
 * failed one and on destruction.
 */
#include "media/qt_voice_input.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QList>
#include <QMediaDevices>
#include <cstring>

namespace ozlet {

QtVoiceInput::QtVoiceInput() = default;

QtVoiceInput::~QtVoiceInput() {
    stop();
}

VoiceInput::Start QtVoiceInput::start(Samples onSamples) {
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return Start::NoMicrophone;
    QAudioFormat format;
    // A preferred rate of 192000 becomes 96000; the rate really used is kept for sampleRate().
    format.setSampleRate(qBound(8000, device.preferredFormat().sampleRate(), 96000));
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        return Start::NoMicrophone;
    m_rate = format.sampleRate();
    m_source = std::make_unique<QAudioSource>(device, format);
    m_onSamples = std::move(onSamples);
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        // Read before stop(), which destroys the source holding the error.
        const bool refused = m_source->error() == QAudio::OpenError;
        stop();
        return refused ? Start::Refused : Start::NoMicrophone;
    }
    QObject::connect(m_device, &QIODevice::readyRead, m_device, [this] { read(); });
    return Start::Started;
}

void QtVoiceInput::stop() {
    // Disconnected first, so that stopping the source cannot call read() during the teardown.
    if (m_device)
        QObject::disconnect(m_device, nullptr, nullptr, nullptr);
    if (m_source)
        m_source->stop();
    m_source.reset();
    m_device = nullptr;
    m_onSamples = nullptr;
}

void QtVoiceInput::read() {
    if (!m_device)
        return;
    const QByteArray bytes = m_device->readAll();
    const qsizetype n = bytes.size() / qsizetype(sizeof(float));
    if (n == 0 || !m_onSamples)
        return;
    QList<float> samples(n);
    std::memcpy(samples.data(), bytes.constData(), size_t(n) * sizeof(float));
    // A gain of 50 leaves samples unchanged and 100 doubles them.
    const float factor = float(m_gain) / 50.0f;
    for (float& v : samples)
        v *= factor;
    m_onSamples(samples.constData(), n);
}

} // namespace ozlet
