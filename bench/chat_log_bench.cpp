// The conversation log at 10,000 messages: every line appended as it would be sent, then the
// log read whole and every line deciphered. Prints the time, the time per line and the file
// bytes per second of each.
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

#include "messaging/chat_log.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {

constexpr int kLines = 10000;

// 20 to 200 characters; every tenth line holds letters outside ASCII.
QString lineText(QRandomGenerator& rng, int i) {
    const int length = int(rng.bounded(20, 201));
    QString text;
    text.reserve(length);
    for (int k = 0; k < length; ++k) {
        if (i % 10 == 0 && k % 3 == 0)
            text.append(QChar(ushort(rng.bounded(0xC0, 0x2FF))));
        else
            text.append(QChar(ushort(rng.bounded(0x20, 0x7F))));
    }
    return text;
}

void report(const char* what, qint64 ns, qint64 bytes) {
    const double ms = double(ns) / 1e6;
    std::printf("%-22s %9.1f ms %9.2f us/line %9.2f MB/s\n", what, ms, double(ns) / 1e3 / kLines,
                double(bytes) / (double(ns) / 1e9) / 1e6);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FakePlatform fake;
    AppState s(fake.platform());
    setStartValues(s);
    s.user = QStringLiteral("me");
    s.mkey = QStringLiteral("me-own-key-of-thirty-seven-characters");
    QRandomGenerator rng(31);
    QStringList texts;
    for (int i = 0; i < kLines; ++i)
        texts.append(lineText(rng, i));

    QElapsedTimer timer;
    timer.start();
    for (const QString& text : texts)
        appendLogLine(s, QStringLiteral("alice"), encryptLogLine(s, text));
    const qint64 appendNs = timer.nsecsElapsed();
    const QString path = conversationLogPath(s, QStringLiteral("alice"));
    const qint64 bytes = fake.files.read(FileStore::Root::AppStorage, path).size();
    report("append", appendNs, bytes);

    timer.restart();
    const QByteArray file = fake.files.read(FileStore::Root::AppStorage, path);
    const QString plain = decryptimfile(s, QString::fromUtf8(file));
    const qint64 readNs = timer.nsecsElapsed();
    report("read and decipher", readNs, file.size());
    const qsizetype lines = plain.count(QLatin1Char('\n')) + 1;
    if (lines != kLines)
        std::printf("read back %lld lines of %d\n", static_cast<long long>(lines), kLines);
    return lines == kLines ? 0 : 1;
}
