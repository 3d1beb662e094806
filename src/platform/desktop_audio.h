#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/audio_out.h"
#include "platform/microphone.h"

class QAudioSink;
class QAudioSource;
class QIODevice;
class QSoundEffect;

namespace ozlet {

// The default microphone over Qt Multimedia, mono floats in 20 ms blocks. "No device" when the
// system lists no input; "refused" when the input is there but does not open.
class DesktopMicrophone : public QObject, public Microphone {
    Q_OBJECT
public:
    // deviceId: an input by its system id; empty for the default input.
    explicit DesktopMicrophone(const QByteArray& deviceId = {}, QObject* parent = nullptr);
    ~DesktopMicrophone() override;

    Status start(BlockHandler onBlock) override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    int rate() const override { return Rate; }

    static constexpr int Rate = 48000;

private:
    void readAvailable();

    QByteArray m_deviceId;
    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_io;
    BlockHandler m_onBlock;
    QByteArray m_pending;
    int m_bytesPerSample = 4;
};

// The default output over Qt Multimedia: a sink per stream, sound effects for short sounds.
// Voice and media mode and the loudspeaker use the same output here, so they are only kept.
class DesktopAudioOut : public QObject, public AudioOut {
    Q_OBJECT
public:
    explicit DesktopAudioOut(QObject* parent = nullptr);
    ~DesktopAudioOut() override;

    int preferredRate() const override { return 48000; }
    std::unique_ptr<PcmOutput> openStream(int rate) override;
    SoundChannel* play(const QString& sound) override;

    void setGlobalVolume(double volume) override;
    double globalVolume() const override { return m_volume; }
    void setMode(Mode mode) override { m_mode = mode; }
    Mode mode() const override { return m_mode; }
    void setLoudspeaker(bool on) override { m_loudspeaker = on; }
    bool loudspeaker() const override { return m_loudspeaker; }

private:
    class Output;
    class Sound;
    friend class Output;

    double m_volume = 1.0;
    Mode m_mode = Mode::Media;
    bool m_loudspeaker = true;
    QList<Output*> m_outputs;
    QHash<QString, std::shared_ptr<Sound>> m_sounds;
};

} // namespace ozlet
