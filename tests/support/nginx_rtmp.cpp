/*
 * Runs a private nginx with its RTMP module on loopback and reads back what it did. start() writes
 * a config into a temporary folder, launches the process and waits until the RTMP port takes a
 * connection. It also picks the two ports that url() and liveStreams() use, so it has to come
 * first. Live state comes from the statistics page, past commands from the error log in the same
 * folder. When start() or liveStreams() fails, the reason is left in m_error. readFlv() needs no
 * server: it splits the bytes of an FLV recording into tags.
 */
#include "nginx_rtmp.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace ozlet::test {

namespace {

// Applies to each wait on its own: start() may spend it once on the launch and again on the first
// connection.
constexpr int StartLimitMs = 15000;

quint16 freeLoopbackPort() {
    QTcpServer probe;
    // Port 0 lets the system choose a free port.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // free again when the probe goes
}

// Reads n bytes (at most 4) as a big-endian number: 00 01 2C gives 300. Nothing is checked here,
// so the caller makes sure that at + n lies within the array. The quint8 cast keeps bytes above 7F
// from being sign-extended over the higher ones.
quint32 be(const QByteArray& b, qsizetype at, int n) {
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

} // namespace

NginxRtmp::NginxRtmp() = default;

NginxRtmp::~NginxRtmp() {
    stop();
}

QString NginxRtmp::tool(const QString& name) {
    // With a folder list given, only these folders are searched and PATH is not, so the sbin ones
    // count even when the user's PATH lacks them. The result is empty when nothing is found.
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                           QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

QString NginxRtmp::nginxProgram() {
    return tool(QStringLiteral("nginx"));
}

QString NginxRtmp::rtmpModule() {
    const QString path = QStringLiteral("/usr/lib/nginx/modules/ngx_rtmp_module.so");
    return QFileInfo::exists(path) ? path : QString();
}

QString NginxRtmp::url(const QString& path) const {
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(path);
}

QByteArray NginxRtmp::errorLog() const {
    QFile f(m_dir.filePath(QStringLiteral("error.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool NginxRtmp::start() {
    const QString program = nginxProgram();
    const QString module = rtmpModule();
    if (program.isEmpty() || module.isEmpty()) {
        m_error = QStringLiteral("nginx or its RTMP module is not installed (scripts/setup)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_port = freeLoopbackPort();
    m_statPort = freeLoopbackPort();
    const QString dir = m_dir.path();
    // Without daemon and master process, nginx stays the one process that m_process started, so
    // its state and terminate() concern the server itself. The info level is what makes the log
    // carry the lines logged() looks for. The temporary paths keep nginx's working files inside
    // the test's folder. %5 becomes the vod application, or nothing when no play folder is set.
    const QString config =
        QStringLiteral("load_module %1;\n"
                       "daemon off;\n"
                       "master_process off;\n"
                       "pid %2/nginx.pid;\n"
                       "error_log %2/error.log info;\n"
                       "events { worker_connections 64; }\n"
                       "rtmp {\n"
                       "    server {\n"
                       "        listen 127.0.0.1:%3;\n"
                       "        application VideoCall {\n"
                       "            live on;\n"
                       "            publish_notify on;\n"
                       "            meta copy;\n"
                       "        }\n"
                       "%5"
                       "    }\n"
                       "}\n"
                       "http {\n"
                       "    access_log off;\n"
                       "    client_body_temp_path %2/body;\n"
                       "    proxy_temp_path %2/proxy;\n"
                       "    fastcgi_temp_path %2/fastcgi;\n"
                       "    uwsgi_temp_path %2/uwsgi;\n"
                       "    scgi_temp_path %2/scgi;\n"
                       "    server {\n"
                       "        listen 127.0.0.1:%4;\n"
                       "        location /stat { rtmp_stat all; }\n"
                       "    }\n"
                       "}\n")
            .arg(module, dir)
            .arg(m_port)
            .arg(m_statPort)
            .arg(m_playFolder.isEmpty() ? QString()
                                        : QStringLiteral("        application vod {\n"
                                                         "            play %1;\n"
                                                         "        }\n")
                                              .arg(m_playFolder));
    QFile file(m_dir.filePath(QStringLiteral("nginx.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write nginx.conf");
        return false;
    }
    // Closing flushes the buffered text, so that nginx finds the whole config on disk.
    file.close();
    // Merged, so that readAll() below also returns what nginx wrote to standard error before it
    // ended.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // -e names the log on the command line too, so messages from before the config is read land in
    // the same file.
    m_process.start(program,
                    {QStringLiteral("-p"), dir + QLatin1Char('/'), QStringLiteral("-e"),
                     dir + QStringLiteral("/error.log"), QStringLiteral("-c"), file.fileName()});
    if (!m_process.waitForStarted(StartLimitMs)) {
        m_error = QStringLiteral("nginx did not start: ") + m_process.errorString();
        return false;
    }
    // Ready once it takes a connection; it may also end at once on a bad config.
    const QDeadlineTimer deadline(StartLimitMs);
    while (!deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("nginx ended: ") +
                      QString::fromUtf8(m_process.readAll() + errorLog());
            return false;
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return true;
        }
        // Serves as the pause between attempts and also lets QProcess notice an exit without an
        // event loop; the state check above relies on that.
        m_process.waitForFinished(50);
    }
    m_error = QStringLiteral("nginx took no connection in time");
    return false;
}

// No value means the page could not be fetched; an empty list means it was fetched and shows no
// stream.
std::optional<QList<NginxRtmp::LiveStream>> NginxRtmp::liveStreams() {
    QTcpSocket http;
    http.connectToHost(QHostAddress::LocalHost, m_statPort);
    if (!http.waitForConnected(StartLimitMs)) {
        m_error = QStringLiteral("no statistics page: ") + http.errorString();
        return std::nullopt;
    }
    // An HTTP/1.0 request without keep-alive makes the server close after its answer, and that
    // close ends the read loop below.
    http.write("GET /stat HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray page;
    const QDeadlineTimer deadline(StartLimitMs);
    while (http.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        if (http.waitForReadyRead(500))
            page += http.readAll();
    }
    // Bytes that came in together with the close are still in the socket's buffer.
    page += http.readAll();
    if (!page.startsWith("HTTP/1.1 200") && !page.startsWith("HTTP/1.0 200")) {
        m_error =
            QStringLiteral("the statistics page answered: ") + QString::fromUtf8(page.left(200));
        return std::nullopt;
    }
    // Each <stream> of an application's <live>: its <name>, <nclients>, and <publishing/>
    // once someone publishes it (its clients carry one each, before the stream's own).
    QList<LiveStream> out;
    const QByteArray open = "<stream>";
    const QByteArray close = "</stream>";
    for (qsizetype at = page.indexOf(open); at >= 0; at = page.indexOf(open, at + 1)) {
        const qsizetype end = page.indexOf(close, at);
        if (end < 0)
            break;
        const QByteArray block = page.mid(at, end - at);
        // Takes the text of the first such tag in the block. A missing tag gives an empty array,
        // which toInt() below turns into 0 clients.
        const auto field = [&block](const QByteArray& tag) {
            const QByteArray from = "<" + tag + ">";
            const qsizetype a = block.indexOf(from);
            const qsizetype b = block.indexOf("</" + tag + ">", a);
            return a < 0 || b < 0 ? QByteArray() : block.mid(a + from.size(), b - a - from.size());
        };
        LiveStream s;
        s.name = QString::fromUtf8(field("name"));
        s.clients = field("nclients").toInt();
        // Searching from the last client's end skips the markers inside the clients. With no
        // client listed, the whole block is searched.
        const qsizetype lastClient = block.lastIndexOf("</client>");
        s.publishing = block.indexOf("<publishing/>", lastClient < 0 ? 0 : lastClient) >= 0;
        out << s;
    }
    // Sorted by name so that a test can compare the list whatever the page's order.
    std::sort(out.begin(), out.end(),
              [](const LiveStream& a, const LiveStream& b) { return a.name < b.name; });
    return out;
}

// A failed query yields one placeholder entry, so a test that expects no streams cannot mistake it
// for an empty server.
QStringList NginxRtmp::liveStreamNames() {
    const auto streams = liveStreams();
    if (!streams)
        return {QStringLiteral("(no statistics)")};
    QStringList names;
    for (const LiveStream& s : *streams)
        names << s.name;
    return names;
}

// Returns each name once, in the order of first appearance, however often the command was
// repeated.
QStringList NginxRtmp::logged(const char* command) const {
    // nginx logs "publish: name='N' ..." and "play: name='N' ..." at level info.
    const QByteArray mark = QByteArray(command) + ": name='";
    QStringList out;
    const QByteArray log = errorLog();
    for (qsizetype at = log.indexOf(mark); at >= 0; at = log.indexOf(mark, at + 1)) {
        // The command has to start a word: "play" must not match the end of a longer one such as
        // "replay".
        if (at > 0 && log.at(at - 1) != ' ')
            continue;
        const qsizetype from = at + mark.size();
        const qsizetype to = log.indexOf('\'', from);
        // No closing quote means that the log ends within this line.
        if (to < 0)
            break;
        const QString name = QString::fromUtf8(log.mid(from, to - from));
        if (!out.contains(name))
            out << name;
    }
    return out;
}

// Asks nginx to end and kills it only after 10 s. With nothing running it returns at once, so the
// destructor may follow an explicit stop().
void NginxRtmp::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// Appends to `tags` without clearing it. On a cut-off file it returns false, and the tags read up
// to there stay in the list.
bool readFlv(const QByteArray& bytes, QList<FlvTag>& tags) {
    if (bytes.size() < 9 || !bytes.startsWith("FLV"))
        return false;
    // Bytes 5 to 8 hold the header's length; the usual 9 puts the first tag at 13.
    qsizetype pos = be(bytes, 5, 4) + 4; // the header, then the first back pointer
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 11)
            return false;
        FlvTag tag;
        tag.type = quint8(bytes[pos]) & 0x1F;
        const quint32 size = be(bytes, pos + 1, 3);
        // The top 8 bits of the timestamp follow its low 24: bytes 00 00 10 01 give 0x01000010.
        tag.timestamp = be(bytes, pos + 4, 3) | (quint32(quint8(bytes[pos + 7])) << 24);
        // A tag is 11 header bytes, the payload and a 4-byte back pointer, so a payload of 20
        // needs 35 bytes. Checked before mid(), which would silently return a shorter payload.
        if (bytes.size() - pos - 11 < qsizetype(size) + 4)
            return false;
        tag.payload = bytes.mid(pos + 11, size);
        tags << tag;
        pos += 11 + size + 4;
    }
    return true;
}

} // namespace ozlet::test
