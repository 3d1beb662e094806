#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace ozlet::test {

// nginx with its RTMP module on a free loopback port, run in the foreground from a config
// written into a temporary folder that also holds its pid file and logs, so it writes nothing
// outside. Application "VideoCall": live, publish_notify, meta copy; its statistics page on a
// loopback HTTP port. Stopped when it goes.
class NginxRtmp {
public:
    NginxRtmp();
    ~NginxRtmp();
    NginxRtmp(const NginxRtmp&) = delete;
    NginxRtmp& operator=(const NginxRtmp&) = delete;

    // Before start: an application "vod" that plays the recorded files of this folder.
    void setPlayFolder(const QString& folder) { m_playFolder = folder; }
    // Starts nginx and waits until it takes connections; false with the reason in error().
    bool start();
    void stop();
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    QString url(const QString& path = QStringLiteral("VideoCall")) const;
    QString folder() const { return m_dir.path(); }
    QByteArray errorLog() const;
    struct LiveStream {
        QString name;
        bool publishing = false; // someone publishes it
        int clients = 0;         // the publisher and the players
    };
    // The live streams on the statistics page (rtmp_stat), sorted by name; none, with the
    // reason in error(), when the page could not be read.
    std::optional<QList<LiveStream>> liveStreams();
    // Their names; "(no statistics)" when the page could not be read.
    QStringList liveStreamNames();
    // The names that the log shows as published, and as played, each once in order.
    QStringList published() const { return logged("publish"); }
    QStringList played() const { return logged("play"); }

    // The installed programs the checks need; empty when missing.
    static QString nginxProgram();
    static QString rtmpModule();
    static QString tool(const QString& name);

private:
    QStringList logged(const char* command) const;

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    quint16 m_statPort = 0;
    QString m_playFolder;
    QString m_error;
};

// One tag of an FLV file.
struct FlvTag {
    quint8 type = 0; // 8 audio, 9 video, 18 script data
    quint32 timestamp = 0;
    QByteArray payload;
};

// The tags of an FLV file; false when the bytes are not one (the tags read so far stay).
bool readFlv(const QByteArray& bytes, QList<FlvTag>& tags);

} // namespace ozlet::test
