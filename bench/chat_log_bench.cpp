// The conversation log at 10,000 messages: every line appended as it would be sent, then the
// log read whole and every line deciphered, beside the same lines in clear appended to a plain
// file and read back. No bound: the log's format (read and written whole) is what peers keep.
#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

#include "bench_report.h"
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

    const QString path = conversationLogPath(s, QStringLiteral("alice"));
    // The peer: the same lines in clear, each appended to a plain file, then read back whole.
    const QString plainPath = fake.dir.filePath(QStringLiteral("plain.log"));
    const benchreport::Sample append = benchreport::measureOnce([&] {
        for (const QString& text : texts)
            appendLogLine(s, QStringLiteral("alice"), encryptLogLine(s, text));
    });
    const benchreport::Sample appendPeer = benchreport::measureOnce([&] {
        for (const QString& text : texts) {
            QFile out(plainPath);
            if (out.open(QIODevice::Append))
                out.write((text + QLatin1Char('\n')).toUtf8());
        }
    });
    benchreport::line("10,000 chat lines appended to the log one by one", benchreport::ms(append),
                      "plain file: " + benchreport::ms(appendPeer),
                      benchreport::num(append.wallMs / std::max(appendPeer.wallMs, 1e-3), "x"), "-",
                      true);

    QString plain;
    const auto [read, readPeer] = benchreport::alternate(
        7,
        [&] {
            const QByteArray file = fake.files.read(FileStore::Root::AppStorage, path);
            plain = decryptimfile(s, QString::fromUtf8(file));
        },
        [&] {
            QFile in(plainPath);
            if (in.open(QIODevice::ReadOnly))
                (void)QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        });
    benchreport::line("the 10,000-line log read whole and deciphered", benchreport::ms(read),
                      "plain file: " + benchreport::ms(readPeer),
                      benchreport::num(read.wallMs / std::max(readPeer.wallMs, 1e-3), "x"), "-",
                      true);
    const qsizetype lines = plain.count(QLatin1Char('\n')) + 1;
    if (lines != kLines) {
        std::printf("read back %lld lines of %d\n", static_cast<long long>(lines), kLines);
        return 1;
    }
    return benchreport::exitCode();
}
