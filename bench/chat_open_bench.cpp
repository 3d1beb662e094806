// Opening a chat whose log holds 1,000 unread lines (texts, links, smileys, one in ten an
// animation), offscreen: the time to build and lay out the bubbles, the time of the stage's
// first render to an image, and the peak memory of the process. The baseline builds the same
// lines as one rich text in a QTextBrowser and renders it: what a plain text view spends.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <cstdio>

#include "messaging/chat_bubbles.h"
#include "messaging/chat_log.h"
#include "messaging/chat_markup.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_screen.h"
#include "screens/im_panel.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "support/fake_platform.h"
#include "ui/animator.h"
#include "ui/stage.h"

using namespace ozlet;

namespace {

constexpr int kLines = 1000;

QString lineText(QRandomGenerator& rng, int i) {
    if (i % 10 == 0)
        return animationCode(int(rng.bounded(10)));
    static const char* const words[] = {"see", "you", "at", "the", "*station*", "_soon_", "tonight",
                                        "ok",  ":)",  ";)", "(B)", "&",         "<3"};
    QString text;
    const int n = int(rng.bounded(3, 25));
    for (int k = 0; k < n; ++k) {
        if (k > 0)
            text += u' ';
        text += QLatin1String(words[rng.bounded(int(std::size(words)))]);
    }
    if (i % 7 == 0)
        text += QStringLiteral(" http://example.org/page") + QString::number(i);
    return text;
}

// The high-water mark of the resident set, in MB.
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FakePlatform fp;
    AppState s(fp.platform());
    ui::Stage stage;
    createPanels(s, stage);
    setStartValues(s);
    s.user = QStringLiteral("me");
    s.mkey = QStringLiteral("me-own-key-of-thirty-seven-characters");
    s.wuser = QStringLiteral("alice");
    setupChatPopups(s);
    setupImScreen(s);
    loadsmileys(s);
    loadanimotes(s);
    s.animator->setSpeed(0);

    // The log as the receiving side leaves it: every line unread.
    QRandomGenerator rng(33);
    QStringList plain;
    for (int i = 0; i < kLines; ++i)
        plain.append(QStringLiteral("alice: (at 5-DEC-25 9:00) ") + lineText(rng, i));
    for (const QString& line : plain)
        appendLogLine(s, s.wuser, QLatin1String(kUnreadMark) + encryptLogLine(s, line));

    s.IMTab->show();
    stage.resize(480, 800);
    QElapsedTimer timer;
    timer.start();
    newChatColumn(s);
    s.loadingimhistory = true;
    const QString log = QString::fromUtf8(
        fp.files.read(FileStore::Root::AppStorage, conversationLogPath(s, s.wuser)));
    for (QString line : decryptimfile(s, log).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String(kUnreadMark)))
            line.remove(0, int(qstrlen(kUnreadMark)));
        addimmsg(s, line, QStringLiteral("I"), QString(), QStringLiteral("TEXT"), false);
    }
    s.loadingimhistory = false;
    const double build = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    QImage shot(480, 800, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&shot);
        stage.render(&p);
    }
    const double render = double(timer.nsecsElapsed()) / 1e6;

    // The baseline: the same lines as one rich text, laid out and rendered.
    timer.restart();
    QString html;
    for (const QString& line : plain)
        html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    QTextBrowser browser;
    browser.resize(480, 607);
    browser.setHtml(html);
    browser.document()->adjustSize();
    const double baseBuild = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    QImage baseShot(480, 607, QImage::Format_ARGB32_Premultiplied);
    browser.render(&baseShot);
    const double baseRender = double(timer.nsecsElapsed()) / 1e6;

    std::printf("chat open, %d unread lines: %zu bubbles\n", kLines, size_t(s.imBox.size()));
    std::printf("%-28s %9.1f ms   (baseline text view %9.1f ms)\n", "build and lay out bubbles",
                build, baseBuild);
    std::printf("%-28s %9.1f ms   (baseline text view %9.1f ms)\n", "first render of the stage",
                render, baseRender);
    std::printf("%-28s %9.1f MB\n", "peak memory", peakMegabytes());
    return 0;
}
