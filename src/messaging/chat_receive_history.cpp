// The open chat's history and its incoming pictures.
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <memory>

#include "contacts/contacts_screen.h"
#include "link/url_table.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_log.h"
#include "messaging/chat_receive.h"
#include "messaging/chat_receive_parts.h"
#include "messaging/chat_screen.h"
#include "screens/im_panel.h"
#include "screens/message_panel.h"
#include "shell/app_state.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/image_view.h"
#include "ui/progress_bar.h"
#include "ui/touch_pane.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

using Root = FileStore::Root;

// A shown media line leaves the log: it was meant to be seen once.
void cutLogLine(AppState& s, const QString& peer, const QString& enc) {
    const QString path = conversationLogPath(s, peer);
    if (path.isNull() || enc.isEmpty())
        return;
    FileStore& files = *s.platform.files;
    const QByteArray data = files.read(Root::AppStorage, path);
    if (data.isNull())
        return;
    QString log = QString::fromUtf8(data);
    const QString inner = QLatin1Char('\n') + enc;
    const qsizetype at = log.indexOf(inner);
    if (at >= 0) {
        log.remove(at, inner.size());
    } else if (log.startsWith(enc)) {
        const qsizetype nl = log.indexOf(QLatin1Char('\n'));
        if (nl < 0) {
            files.remove(Root::AppStorage, path);
            return;
        }
        log.remove(0, nl + 1);
    } else {
        return;
    }
    files.write(Root::AppStorage, path, log.toUtf8());
}

// The user's own lines start with the user's name and " (" or ": ("; a peer's text that holds
// them further on stays the peer's.
bool isOwnLine(const AppState& s, const QString& plain) {
    return !s.user.isEmpty() && (plain.startsWith(s.user + QStringLiteral(" (")) ||
                                 plain.startsWith(s.user + QStringLiteral(": (")));
}

// One line of the history as its bubble shows it.
struct HistoryLine {
    QString msg;
    QString direction;
    QString kind;
};

// Bubbles drawn at once when a chat opens: more than fill the view. The older ones are drawn
// above them afterwards, a slice per turn of the event loop, newest first.
constexpr qsizetype kBubblesAtOnce = 30;
constexpr qsizetype kBubblesPerSlice = 100;

// The older lines still to draw: lines[0, end) go to the places kept for them at the top of
// the column, whose first drawn bubble is `below`.
struct OlderBubbles {
    QList<HistoryLine> lines;
    qsizetype end = 0;
    QPointer<ChatBubble> below;
};

void drawOlderSlice(AppState& s, const std::shared_ptr<OlderBubbles>& older) {
    // The chat was closed or opened anew: its column is gone.
    if (s.IMTab == nullptr || older->below.isNull() || s.imBox.size() <= older->end ||
        s.imBox.at(older->end) != older->below)
        return;
    const qsizetype from = qMax<qsizetype>(0, older->end - kBubblesPerSlice);
    // The animated emoticons stay with the newest bubble that shows them.
    const auto holders = s.gifHolder;
    int y = 0;
    for (qsizetype i = from; i < older->end; ++i) {
        const HistoryLine& line = older->lines.at(i);
        ChatBubble* b = drawChatLine(s, line.msg, line.direction, QString(), line.kind);
        if (b == nullptr)
            continue;
        placeChatBubble(s, b, y);
        y += s.imH + 10;
        s.imBox[i] = b;
    }
    for (size_t k = 0; k < holders.size(); ++k)
        if (holders[k] != nullptr)
            s.gifHolder[k] = holders[k];
    // What was drawn before moves down by the slice, and the view with it.
    for (qsizetype i = older->end; i < s.imBox.size(); ++i)
        if (ChatBubble* b = s.imBox.at(i))
            b->move(b->x(), b->y() + y);
    s.immcheight += y;
    ui::TouchPane* pane = s.IMTab->imOutput;
    const double at = pane->scrollPosition();
    s.animator->stop(pane, ui::Prop::ScrollY);
    pane->setColumnHeight(s.immcheight);
    pane->setScrollPosition(at + y);
    older->end = from;
    older->below = s.imBox.at(from);
    if (from > 0)
        s.platform.timers->startOneShot(0, [&s, older] { drawOlderSlice(s, older); });
}

// Draws the history's bubbles: the latest at once, the older ones in slices after the first
// paint. Every line has its place in the bubble lists from the start.
void showHistory(AppState& s, QList<HistoryLine> lines) {
    qsizetype first = qMax<qsizetype>(0, lines.size() - kBubblesAtOnce);
    // Videos and voice notes take player slots in order: those and all after them at once.
    for (qsizetype i = 0; i < first; ++i) {
        if (lines.at(i).kind != QLatin1String("TEXT")) {
            first = i;
            break;
        }
    }
    for (qsizetype i = 0; i < first; ++i) {
        s.immsgcount += 1;
        s.imMsg.append(lines.at(i).msg);
        s.imEMsg.append(QString());
        s.imBox.append(nullptr);
    }
    for (qsizetype i = first; i < lines.size(); ++i) {
        const HistoryLine& line = lines.at(i);
        addimmsg(s, line.msg, line.direction, QString(), line.kind, false);
    }
    if (first == 0 || s.imBox.size() <= first || s.imBox.at(first).isNull())
        return;
    auto older = std::make_shared<OlderBubbles>();
    older->end = first;
    older->below = s.imBox.at(first);
    lines.resize(first);
    older->lines = std::move(lines);
    s.platform.timers->startOneShot(0, [&s, older] { drawOlderSlice(s, older); });
}

} // namespace

std::optional<ChatMediaRef> chatMediaRef(const QString& text) {
    for (const char* kind : {"pic", "vid", "aud"}) {
        const QString name = QString::fromLatin1(kind);
        const QString openTag = QLatin1Char('<') + name + QLatin1Char('>');
        const QString closeTag = QStringLiteral("</") + name + QLatin1Char('>');
        const qsizetype open = text.indexOf(openTag);
        const qsizetype close = text.indexOf(closeTag, 1);
        if (open < 0 || close < 1)
            continue;
        if (close < open + openTag.size())
            return std::nullopt; // tags out of order: a text
        const qsizetype from = open + openTag.size();
        return ChatMediaRef{name, open, text.mid(from, close - from)};
    }
    return std::nullopt;
}

void queueChatPicture(AppState& s, const QString& entry) {
    s.impic.append(entry);
    s.impicnum = qint32(s.impic.size());
}

void loadimpicIN(AppState& s) {
    if (s.impicnum <= 0 || s.impicloading || !isOpenChat(s, s.wuser))
        return;
    for (qsizetype i = 0; i < s.impic.size(); ++i) {
        const QString entry = s.impic.at(i);
        const QString sender = entry.left(entry.indexOf(QLatin1Char(':')));
        if (sender != s.wuser)
            continue;
        s.impic.removeAt(i);
        s.impicnum = qint32(s.impic.size());
        const auto ref = chatMediaRef(entry.mid(sender.size() + 1));
        const QString address = ref ? chatMediaAddress(s, ref->address, sender) : QString();
        if (address.isNull()) {
            --i;
            continue;
        }
        loadChatPicture(s, address);
        displaytoast(s, fixedtext::chatLoadingPicture);
        return;
    }
}

void loadChatPicture(AppState& s, const QString& address) {
    IMPanel* im = s.IMTab;
    // A loader that no bubble took goes with the next load.
    if (s.imuiloader != nullptr && s.imuiloader->parentWidget() == im)
        s.imuiloader->deleteLater();
    auto* loader = new ui::ImageView(im);
    loader->setObjectName(QStringLiteral("imuiloader"));
    loader->hide();
    s.imuiloader = loader;
    s.impicloading = true;
    ui::ProgressBar* bar = im->picProgress;
    bar->setProgress(0, 1);
    ui::show(bar);
    QObject::connect(loader, &ui::ImageView::progress, loader,
                     [&s, loader](qint64 got, qint64 all) {
                         if (s.imuiloader == loader)
                             uiloaderprogressHandler(s, got, all);
                     });
    QObject::connect(loader, &ui::ImageView::failed, loader, [&s, loader] {
        if (s.imuiloader == loader)
            uiloadererrorIO(s);
    });
    QObject::connect(loader, &ui::ImageView::loaded, loader, [&s, loader] {
        if (s.imuiloader == loader)
            uiloadcompleteIN(s);
    });
    const QString url =
        effectiveUrl(address, Method::Get, RequestVars(), securePortForUrl(s, address));
    loader->load(*s.platform.network, QUrl(url), false);
}

void uiloaderprogressHandler(AppState& s, qint64 loaded, qint64 total) {
    if (total > 0)
        s.IMTab->picProgress->setProgress(double(loaded), double(total));
}

void uiloadererrorIO(AppState& s) {
    s.impicloading = false;
    ui::hide(s.IMTab->picProgress);
}

void uiloadcompleteIN(AppState& s) {
    s.impicloading = false;
    ui::hide(s.messageTab);
    ui::hide(s.IMTab->picProgress);
    const QString direction = s.sentimfile ? QStringLiteral("O") : QStringLiteral("I");
    s.sentimfile = false;
    const QString address = s.imuiloader != nullptr ? s.imuiloader->url().toString() : QString();
    addimmsg(s, QStringLiteral("<pic>") + address + QStringLiteral("</pic>"), direction,
             getDate(s, s.platform.clock->now()), QStringLiteral("PIC"), false);
    loadimpicIN(s);
}

void showChatPictureProgress(AppState& s, bool shown) {
    if (s.IMTab == nullptr || s.IMTab->picProgress == nullptr)
        return;
    ui::ProgressBar* bar = s.IMTab->picProgress;
    if (!shown) {
        ui::hide(bar);
        return;
    }
    bar->setProgress(0, 1);
    ui::show(bar);
}

void setChatPictureProgress(AppState& s, qint64 sent, qint64 total) {
    if (s.IMTab == nullptr || s.IMTab->picProgress == nullptr || total <= 0 ||
        !ui::isShown(s.IMTab->picProgress))
        return;
    s.IMTab->picProgress->setProgress(double(sent), double(total));
}

void loadChatPicture(AppState& s, const QByteArray& jpeg) {
    IMPanel* im = s.IMTab;
    auto* loader = im != nullptr ? new ui::ImageView(im) : nullptr;
    if (loader == nullptr || !loader->loadBytes(jpeg)) {
        // Nothing to draw: the next picture loaded must not pass for an own one.
        delete loader;
        s.sentimfile = false;
        return;
    }
    loader->setObjectName(QStringLiteral("imuiloader"));
    loader->hide();
    ui::ImageView* inFlight = s.impicloading ? s.imuiloader : nullptr;
    if (inFlight == nullptr) {
        if (s.imuiloader != nullptr && s.imuiloader->parentWidget() == im)
            s.imuiloader->deleteLater();
        s.imuiloader = loader;
        s.impicloading = true;
        uiloadcompleteIN(s);
        return;
    }
    // A received picture is still coming in: it keeps the loader and its bar, and the own
    // picture is drawn at once instead of cutting that load off.
    s.imuiloader = loader;
    s.sentimfile = false;
    addimmsg(s, QStringLiteral("<pic></pic>"), QStringLiteral("O"),
             getDate(s, s.platform.clock->now()), QStringLiteral("PIC"), false);
    s.imuiloader = inFlight;
    loader->deleteLater();
}

void loadimhistory(AppState& s, const QString& peer) {
    s.loadingimhistory = true;
    if (s.imTimer != 0)
        s.platform.timers->stop(s.imTimer);
    s.imTimer = 0;
    const QString path = conversationLogPath(s, peer);
    FileStore& files = *s.platform.files;
    const QByteArray data = path.isNull() ? QByteArray() : files.read(Root::AppStorage, path);
    if (data.isNull()) {
        s.loadingimhistory = false;
        return;
    }
    const QString mark = QString::fromLatin1(kUnreadMark);
    QString log = QString::fromUtf8(data);
    QStringList lines = log.split(QLatin1Char('\n'));
    // The latest lines, and further back to the oldest unread one.
    qsizetype from = qMax<qsizetype>(0, lines.size() - kChatHistoryLines);
    for (qsizetype i = 0; i < from; ++i) {
        if (lines.at(i).startsWith(mark)) {
            from = i;
            break;
        }
    }
    const bool hadUnread = log.contains(mark);
    if (hadUnread) {
        log.remove(mark);
        files.write(Root::AppStorage, path, log.toUtf8());
        for (QString& line : lines)
            line.remove(mark);
    }
    // Each line's bubble, in order; the media shown once leave the log now.
    QList<HistoryLine> shown;
    QString latest; // the last text shown becomes the contact's latest
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString enc = lines.at(i);
        const QString plain = decryptLogLine(s, enc);
        if (plain.isEmpty())
            continue;
        const QString direction = isOwnLine(s, plain) ? QStringLiteral("O") : QStringLiteral("I");
        const auto media = chatMediaRef(plain);
        const bool playable = media && media->kind != QLatin1String("pic") &&
                              isOperatorMediaUrl(s, charsonlynospaces(media->address));
        if (playable) {
            cutLogLine(s, peer, enc);
            shown.append(
                {plain.left(media->open) + media->tagged(charsonlynospaces(media->address)),
                 direction, media->bubbleKind()});
            continue;
        }
        shown.append({plain, direction, QStringLiteral("TEXT")});
        const QString after = plain.mid(plain.indexOf(QLatin1Char(')')) + 1);
        latest = direction == QLatin1String("O") ? QStringLiteral("Me: ") + after : after;
    }
    showHistory(s, std::move(shown));
    if (hadUnread && !latest.isNull())
        updaterecentcontact(s, s.wuser, latest, QStringLiteral("TEXT"));
    s.loadingimhistory = false;
}

} // namespace ozlet
