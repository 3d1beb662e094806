/*
 * Captures the microphone as fixed blocks of mono float samples, and plays PCM streams and short
 * sounds, through Qt Multimedia. Captured bytes go from the source's readyRead into
 * readAvailable(), which gathers them until a whole block is there and then calls the handler
 * given to start(). Each output stream registers with the DesktopAudioOut that opened it, so a new
 * global volume reaches open streams at once, while a short sound takes that volume only when
 * play() is called.
 */
#include "platform/desktop_audio.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>

namespace ozlet {

namespace {

// At 48000 Hz a block is 48000 * 20 / 1000 = 960 samples: 3840 bytes as floats, 1920 as 16-bit
// integers.
constexpr int BlockMs = 20;

QAudioFormat monoFloat(int rate) {
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Float);
    return f;
}

QAudioDevice inputDevice(const QByteArray& id) {
    if (id.isEmpty())
        return QMediaDevices::defaultAudioInput();
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice& d : inputs) {
        if (d.id() == id)
            return d;
    }
    // An id that is not listed gives a null device, not the default one, and start() turns that
    // into NoDevice.
    return {};
}

} // namespace

DesktopMicrophone::DesktopMicrophone(const QByteArray& deviceId, QObject* parent)
    : QObject(parent), m_deviceId(deviceId) {}

DesktopMicrophone::~DesktopMicrophone() {
    stop();
}

Microphone::Status DesktopMicrophone::start(BlockHandler onBlock) {
    stop();
    const QAudioDevice device = inputDevice(m_deviceId);
    if (device.isNull())
        return Status::NoDevice;
    QAudioFormat format = monoFloat(Rate);
    // Either format reaches the handler as floats, because readAvailable() converts. The sample
    // size must be taken after this choice: 4 bytes for Float, 2 for Int16.
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    m_bytesPerSample = format.bytesPerSample();
    m_source = std::make_unique<QAudioSource>(device, format);
    // The duration is in microseconds: 200 ms, or ten blocks. It has to be set before the source
    // starts.
    m_source->setBufferSize(format.bytesForDuration(200 * 1000));
    m_io = m_source->start();
    if (m_io.isNull() || m_source->error() != QAudio::NoError) {
        m_source.reset();
        return Status::Refused;
    }
    // Stored only once the source is open, so a refused start leaves no handler behind.
    m_onBlock = std::move(onBlock);
    connect(m_io, &QIODevice::readyRead, this, &DesktopMicrophone::readAvailable);
    return Status::Started;
}

void DesktopMicrophone::stop() {
    // Disconnected first, so that nothing the source signals while stopping gets back into
    // readAvailable(). Every step here also works when nothing is running, as start() and the
    // destructor call it in any state.
    if (m_io)
        disconnect(m_io, nullptr, this, nullptr);
    if (m_source)
        m_source->stop();
    m_source.reset();
    m_io = nullptr;
    m_pending.clear();
    m_onBlock = nullptr;
}

void DesktopMicrophone::readAvailable() {
    if (m_io.isNull())
        return;
    m_pending += m_io->readAll();
    const qsizetype blockBytes = qsizetype(Rate) * BlockMs / 1000 * m_bytesPerSample;
    // One read may bring less than a block or several: 5000 pending float bytes give one block and
    // leave 1160 for the next read. The handler is tested again on each pass because stop() clears
    // it.
    while (m_pending.size() >= blockBytes && m_onBlock) {
        QVector<float> block(blockBytes / m_bytesPerSample);
        const char* p = m_pending.constData();
        for (qsizetype i = 0; i < block.size(); ++i) {
            if (m_bytesPerSample == 4) {
                float v;
                // Copied bytewise, since a position in the byte array need not be aligned for the
                // sample type.
                memcpy(&v, p + i * 4, 4);
                block[i] = std::clamp(v, -1.0f, 1.0f);
            } else {
                qint16 v;
                memcpy(&v, p + i * 2, 2);
                // Maps -32768 to -1.0 and 32767 to just under 1.0, so no clamp is needed.
                block[i] = v / 32768.0f;
            }
        }
        m_pending.remove(0, blockBytes);
        // The handler may stop the microphone.
        const BlockHandler handler = m_onBlock;
        // Called through the copy because stop() resets m_onBlock while this call is still
        // running.
        handler(block);
    }
}

class DesktopAudioOut::Output : public PcmOutput {
public:
    Output(DesktopAudioOut& owner, int rate) : m_owner(&owner), m_rate(rate) {
        QAudioFormat format = monoFloat(rate);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!device.isNull()) {
            // Without an output device both pointers stay null: the stream still exists, and
            // write() drops its samples.
            m_sink = std::make_unique<QAudioSink>(device, format);
            m_io = m_sink->start();
        }
        owner.m_outputs.append(this);
        applyVolume();
    }
    ~Output() override {
        if (m_owner)
            m_owner->m_outputs.removeOne(this);
        if (m_sink)
            m_sink->stop();
    }
    int rate() const override { return m_rate; }
    void write(const QVector<float>& samples) override {
        if (m_io.isNull())
            return;
        m_io->write(reinterpret_cast<const char*>(samples.constData()),
                    samples.size() * qsizetype(sizeof(float)));
    }
    void setVolume(double volume) override {
        m_volume = volume;
        applyVolume();
    }
    double volume() const override { return m_volume; }
    void applyVolume() {
        // The two volumes multiply: 0.5 for the stream and 0.8 globally give 0.4. Only the product
        // is clamped; volume() returns the value as it was set.
        if (m_sink && m_owner)
            m_sink->setVolume(std::clamp(m_volume * m_owner->m_volume, 0.0, 1.0));
    }
    void detach() { m_owner = nullptr; }

private:
    QPointer<DesktopAudioOut> m_owner;
    int m_rate;
    double m_volume = 1.0;
    std::unique_ptr<QAudioSink> m_sink;
    QPointer<QIODevice> m_io;
};

class DesktopAudioOut::Sound : public SoundChannel {
public:
    explicit Sound(const QString& name) {
        // A resource path such as ":/a.wav" becomes "qrc:/a.wav"; other names are local files.
        const QUrl url = name.startsWith(QLatin1Char(':')) ? QUrl(QLatin1String("qrc") + name)
                                                           : QUrl::fromLocalFile(name);
        m_effect.setSource(url);
    }
    void play(double volume) {
        m_effect.setVolume(float(std::clamp(volume, 0.0, 1.0)));
        // Stopping first makes a sound that is still playing start again from its beginning.
        m_effect.stop();
        m_effect.play();
    }
    void stop() override { m_effect.stop(); }
    bool isPlaying() const override { return m_effect.isPlaying(); }

private:
    QSoundEffect m_effect;
};

DesktopAudioOut::DesktopAudioOut(QObject* parent) : QObject(parent) {}

DesktopAudioOut::~DesktopAudioOut() {
    // The caller owns its streams and may keep them longer than this object. A detached stream no
    // longer touches the list or the global volume.
    for (Output* o : std::as_const(m_outputs))
        o->detach();
}

std::unique_ptr<PcmOutput> DesktopAudioOut::openStream(int rate) {
    return std::make_unique<Output>(*this, rate);
}

SoundChannel* DesktopAudioOut::play(const QString& sound) {
    // The cache owns the channel and drops no entry, so the returned pointer lasts as long as this
    // object. Playing the same name again returns the same channel.
    std::shared_ptr<Sound>& s = m_sounds[sound];
    if (!s)
        s = std::make_shared<Sound>(sound);
    s->play(m_volume);
    return s.get();
}

void DesktopAudioOut::setGlobalVolume(double volume) {
    m_volume = volume;
    for (Output* o : std::as_const(m_outputs))
        o->applyVolume();
}

} // namespace ozlet

// The meta-object code goes with the classes, not into the shared moc file: the app builds
// these classes into its device module only.
#include "moc_desktop_audio.cpp"
