#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace ozlet::test {

// A PulseAudio of the test's own: its socket, home and runtime folder in a temporary folder, a
// null sink as the default output, a 440 Hz sine source as the default input, and "nullback",
// an input that hears what the null sink plays (Qt lists no monitor sources). Stopped by its
// pid when the fixture goes.
class PrivatePulse {
public:
    PrivatePulse();
    ~PrivatePulse();
    PrivatePulse(const PrivatePulse&) = delete;
    PrivatePulse& operator=(const PrivatePulse&) = delete;

    bool isRunning() const { return m_running; }
    // The PULSE_SERVER value that reaches it.
    QString server() const;
    // Points this process (and children it starts) at it; Qt Multimedia must not have started.
    void useInThisProcess() const;
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_running = false;
};

// Runs the current test function again in a child whose Qt Multimedia reaches the given sound
// server (a private PulseAudio's, or one that is not there); the child's failure fails the test.
void runInChildWithSoundServer(const QString& server);

} // namespace ozlet::test
