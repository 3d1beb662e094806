#pragma once

#include <QVector>
#include <functional>

namespace ozlet {

// The platform's default microphone: mono float blocks (-1..1) at the device's rate.
class Microphone {
public:
    // NoDevice: there is no microphone to take (or it is in use elsewhere); Refused: the
    // platform would not let the app have it.
    enum class Status { Started, NoDevice, Refused };
    using BlockHandler = std::function<void(const QVector<float>& samples)>;

    virtual ~Microphone() = default;
    // Starts capture; blocks come to onBlock on the app's thread until stop. Taking it again
    // replaces the handler.
    virtual Status start(BlockHandler onBlock) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Samples per second of the blocks.
    virtual int rate() const = 0;
};

} // namespace ozlet
