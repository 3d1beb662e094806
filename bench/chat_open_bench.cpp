// Opening a chat whose log holds 10,000 lines (texts, links, smileys, one in ten an animation),
// offscreen, through the history load the chat runs when it opens: from the load to the first
// render of the stage, once with no unread line and once with the last 2,000 unread. The peer
// is a QTextBrowser given the same shown lines as one rich text and rendered once.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <cstdio>

#include "bench_report.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_log.h"
#include "messaging/chat_markup.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_receive.h"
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

// Lines are made once from a fixed seed and kept in two lists that share an index: in clear for
// the peer, enciphered for the app. For each unread count main joins the enciphered list into a
// log, then in each run writes it to the fake file store, times the load and first render, lets
// the clock finish the bubbles and times the browser. The bubble check comes before the medians,
// so a figure is printed only for a history that was loaded in full.
constexpr int kLines = 10000;
// An odd count, so the median is a run that took place: the fourth of seven in order.
constexpr int Runs = 7;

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

// The painter is declared after the image and so ends first, as a QPainter must not outlive its
// device.
void render(QWidget& widget, QSize size) {
    QImage shot(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&shot);
    widget.render(&p);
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
    s.IMTab->show();
    stage.resize(480, 800);

    // The log as the receiving side leaves it, written once per run with its unread marks.
    QRandomGenerator rng(33);
    QStringList plain, enc;
    for (int i = 0; i < kLines; ++i) {
        plain.append((i % 3 == 0 ? QStringLiteral("me: (at 5-DEC-25 9:00) ")
                                 : QStringLiteral("alice: (at 5-DEC-25 9:00) ")) +
                     lineText(rng, i));
        // The text is enciphered here without a mark; the unread marks are put in front of the
        // finished line later, so one enciphered list serves both rounds.
        enc.append(encryptLogLine(s, plain.last()));
    }
    const QString path = conversationLogPath(s, s.wuser);

    for (int unread : {0, 2000}) {
        QStringList lines = enc;
        for (int i = kLines - unread; i < kLines; ++i)
            lines[i].prepend(QLatin1String(kUnreadMark));
        const QByteArray log = lines.join(QLatin1Char('\n')).toUtf8();
        // The number of bubbles expected: the usual history length, or all the unread lines when
        // they are more.
        const int shownLines = qMax(unread, kChatHistoryLines);
        QString html;
        // Escaping is needed because the word list holds "&" and "<3", which the browser would
        // otherwise read as markup.
        for (int i = kLines - shownLines; i < kLines; ++i)
            html += QStringLiteral("<p>") + plain.at(i).toHtmlEscaped() + QStringLiteral("</p>");

        std::vector<benchreport::Sample> ours, peer;
        qsizetype bubbles = 0;
        bool whole = true;
        for (int run = 0; run < Runs; ++run) {
            // Written anew before each run and outside the timing, so each load starts from the
            // same bytes whatever an earlier one did to the file.
            fp.files.write(FileStore::Root::AppStorage, path, log);
            newChatColumn(s);
            ours.push_back(benchreport::measureOnce([&] {
                loadimhistory(s, s.wuser);
                render(stage, QSize(480, 800));
            }));
            // The older bubbles are drawn after the first paint.
            while (fp.clock.nextDueIn() == 0)
                fp.clock.advance(0);
            bubbles = s.imBox.size();
            for (const auto& b : s.imBox)
                whole = whole && b != nullptr;
            peer.push_back(benchreport::measureOnce([&] {
                // Built inside the timed call, so making and destroying the browser count towards
                // the peer's time.
                QTextBrowser browser;
                browser.resize(480, 607);
                browser.setHtml(html);
                render(browser, QSize(480, 607));
            }));
        }
        if (bubbles != shownLines || !whole) {
            std::fprintf(stderr, "chat bench: %lld bubbles of %d lines%s\n",
                         static_cast<long long>(bubbles), shownLines,
                         whole ? "" : ", some never drawn");
            return 1;
        }
        const benchreport::Sample a = benchreport::medianOf(ours);
        const benchreport::Sample b = benchreport::medianOf(peer);
        // The ratio to the browser is only shown; the verdict rests on the app's own wall time.
        // With 60 ms against 120 ms the line reads 0.50x and ok.
        benchreport::line("chat open to first paint, 10,000-line log, " + std::to_string(unread) +
                              " unread (" + std::to_string(shownLines) + " bubbles)",
                          benchreport::ms(a), "text view: " + benchreport::ms(b),
                          benchreport::num(b.wallMs > 0 ? a.wallMs / b.wallMs : 0, "x"),
                          "<= 100 ms wall", a.wallMs <= 100);
    }
    return benchreport::exitCode();
}
