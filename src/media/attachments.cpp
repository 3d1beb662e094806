/*
 * Fetches the user's voice messages, video messages and offered files as XML, shows them in a
 * list, and plays, marks or deletes the selected one. A load empties the record list, and the
 * answer handler refills it from parsed rows. Playing builds a stream, a player and, where there
 * is a stage, a video view, all kept in AppState; stopavmessage takes them down again. The index
 * of the last played row is kept so that a reload can select it again. Setup must run first, since
 * it binds the list and connects the buttons and touch handlers that lead to the other functions.
 */
#include "media/attachments.h"

#include <QGraphicsScene>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>

#include "calls/calls_state.h"
#include "calls/progressive_stream.h"
#include "calls/stream_player.h"
#include "calls/video_view.h"
#include "contacts/contact_store.h"
#include "link/notifications_list.h"
#include "link/url_table.h"
#include "media/av_player.h"
#include "media/received_files.h"
#include "model/attachment_fields.h"
#include "net/request_slot.h"
#include "platform/audio_out.h"
#include "platform/pcm_output_sink.h"
#include "screens/avmessage_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/stage.h"
#include "ui/theme.h"
#include "ui/visibility.h"
#include "widgets/list_motion.h"
#include "widgets/row_paint.h"

namespace ozlet {

namespace af = attachfield;

namespace {

const QString kIcons = QStringLiteral(":/ozlet/attachments/%1.svg");

// A type other than "A" or "V" counts as a file, both here and in iconOf.
QString kindWord(const QString& type) {
    if (type == QLatin1String("A"))
        return QStringLiteral("Audio");
    if (type == QLatin1String("V"))
        return QStringLiteral("Video");
    return QStringLiteral("File");
}

QString iconOf(const QString& type, const QString& status) {
    // Only the exact status "R" gives a read icon; "U", an empty status or anything else shows as
    // unread.
    const bool read = status == QLatin1String("R");
    if (type == QLatin1String("A"))
        return read ? QStringLiteral("voicemessageread") : QStringLiteral("voicemessageunread");
    if (type == QLatin1String("V"))
        return read ? QStringLiteral("videomessageread") : QStringLiteral("videomessageunread");
    return read ? QStringLiteral("filerecread") : QStringLiteral("filerecunread");
}

// Keeps a value from breaking up a query string: "a&b c" becomes "a%26b%20c". The encoded bytes
// are plain ASCII, so the Latin-1 conversion loses nothing.
QString enc(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The read mark or the delete of a voice or video message; t "R" or "D".
RequestVars messageVars(const AppState& s, const Record& row, const QString& t) {
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("at"), row.str(af::Type));
    vars.set(QStringLiteral("wu"), row.str(af::From));
    vars.set(QStringLiteral("id"), row.str(af::data));
    vars.set(QStringLiteral("t"), t);
    return vars;
}

// An "F" row becomes the offered file of the receive-file window.
void takeFileRow(AppState& s, const Record& row) {
    const QString message = row.str(af::Message);
    s.receivefrom = row.str(af::From);
    s.receivefileID = row.str(af::data);
    // The file name is what follows the last "||": for "x||report.pdf" the separator is at 1, so
    // the text from 3 on, "report.pdf", is kept.
    s.receivefile = message.mid(message.lastIndexOf(QStringLiteral("||")) + 2);
}

bool isMessageRow(const Record& row) {
    const QString type = row.str(af::Type);
    return type == QLatin1String("A") || type == QLatin1String("V");
}

// Builds the playback chain for one message row. The caller must have checked that nothing plays,
// because the AppState pointers are overwritten here without releasing what they held.
void startStream(AppState& s, const Record& row) {
    AvmessagePanel* p = s.avmessageTab;
    s.playingavmessage = true;
    // The previous message's length must not show for this one; both values stay cleared until
    // metadata brings a usable duration.
    s.messageduration = 0;
    s.avmessageHasDuration = false;
    if (s.stage) {
        s.avVideo = new VideoView;
        s.avVideo->setSize(AvmessagePanel::PlayerW, AvmessagePanel::PlayerH);
        s.avVideo->setPos(AvmessagePanel::PlayerX, AvmessagePanel::PlayerY);
        // A fresh top z value puts the video above the items already on the stage.
        s.avVideo->setZValue(s.stage->nextTopZ());
        s.stage->designScene()->addItem(s.avVideo);
    }
    s.avPlayer = new StreamPlayer(p);
    s.avPlayer->setView(s.avVideo);
    if (s.platform.audio)
        s.avPlayer->setSink(new PcmOutputSink(*s.platform.audio, s.avPlayer));
    s.AVPlayNS =
        new ProgressiveStream(s.platform.network, *s.platform.clock, *s.platform.timers, p);
    // Set before play(), so that metadata arriving early in the stream finds its handler. A
    // duration that cannot be used leaves avmessageHasDuration false.
    s.AVPlayNS->setDataHandler([&s](const rtmp::amf0::Value& info) {
        if (AVPlayNS_onMetaData(s, info))
            s.avmessageHasDuration = true;
    });
    // Changes the output only when it is in voice mode; an output in another mode keeps its mode
    // and loudspeaker setting.
    if (AudioOut* out = s.platform.audio; out && out->mode() == AudioOut::Mode::Voice) {
        out->setMode(AudioOut::Mode::Media);
        out->setLoudspeaker(true);
    }
    const QString url =
        s.avmurl + QStringLiteral("getmessage.php?mname=") + enc(row.str(af::data)) + ".flv";
    s.AVPlayNS->setHttpsPort(securePortForUrl(s, url));
    s.AVPlayNS->attach(s.avPlayer);
    s.AVPlayNS->play(url);
}

// Moves the list towards a position, shared by drag, release and wheel. The permitted range runs
// from 0 to row height times row count: with ten rows of 50, a target of 620 becomes 500.
void scrollTo(AppState& s, double target, bool end) {
    ui::ListView* list = s.avmessageTab->avlist;
    const double bound = double(list->rowHeight()) * list->length();
    if (target < 0 || target > bound) {
        target = std::clamp(target, 0.0, bound);
        // Hitting either limit also kills the stored speed, so a release that follows at once adds
        // no further distance.
        s.avScrollVelocity = 0;
    }
    if (!s.avScrollMotion)
        s.avScrollMotion = std::make_shared<EasedMotion>(*s.platform.clock, *s.platform.timers);
    QEasingCurve easing(end ? QEasingCurve::OutBack : QEasingCurve::Linear);
    // The motion is held by AppState and could tick after the list widget is destroyed; the
    // guarded pointer turns such a tick into nothing.
    QPointer<ui::ListView> view = list;
    // A drag or wheel step follows in a short linear leg. A release gets a leg twenty times as
    // long, whose OutBack curve runs a little past the target and then settles back on it.
    s.avScrollMotion->start(list->scrollPosition(), {MotionLeg{target, end ? 1000 : 50, easing}},
                            [view](double y) {
                                if (view)
                                    view->setScrollPosition(y);
                            });
}

} // namespace

void setupavmessage(AppState& s) {
    // The shared state is reset before the panel check, so it is valid even without a panel. An
    // index of -1 means no row has been played.
    s.dpavlist.clear();
    s.playingavmessage = false;
    s.playingavmessageid = -1;
    AvmessagePanel* p = s.avmessageTab;
    if (!p)
        return;
    ui::ListView* list = p->avlist;
    list->bind(&s.dpavlist, af::label);
    list->setRowHeight(AvmessagePanel::RowHeight);
    list->setFormat(ui::arialFormat(20, false, Qt::black, Qt::AlignLeft | Qt::AlignVCenter));
    list->setBackgroundRole(QPalette::Base);
    // Rows are transparent on the white list; the pressed and selected row takes the
    // highlight of the app's other lists.
    list->setSkins(QString(), rowBackgroundSkin());
    list->setCellTint(RowTintColor);
    list->setRowSkin(QString());
    list->setIconField(af::icon, kIcons);
    p->avatar->setCircular(true);
    p->ButClose->hide();
    // The panel is the context object of these connections, so they end when it is destroyed.
    QObject::connect(p->ButPlay, &ui::Button::clicked, p, [&s] { playavmessageBut(s); });
    QObject::connect(p->ButStop, &ui::Button::clicked, p, [&s] { stopavmessage(s); });
    QObject::connect(p->ButDelete, &ui::Button::clicked, p, [&s] { deleteavmessage(s); });
    QObject::connect(p->ButClose, &ui::Button::clicked, p, [&s] { closeavmessage(s); });
    QObject::connect(p->avatar, &ui::ImageView::loaded, p, [p] { p->avatar->setSmoothing(true); });
    QObject::connect(list, &ui::ListView::clicked, p, [&s] { selavmessageload(s); });
    list->setTouchHandlers(
        {[&s](double y) { avlistTouchBegin(s, y); }, [&s](double y) { avlistTouchMove(s, y); },
         [&s](double) { avlistTouchEnd(s); }, [&s](int notches) { avlistWheel(s, notches); }});
}

void openavmessages(AppState& s) {
    if (!s.avmessageTab)
        return;
    ui::show(s.avmessageTab);
    ui::raise(s.avmessageTab);
    loadavmessages(s);
}

void loadavmessages(AppState& s, const QString& kind) {
    // Emptied at once, so rows of the previous load cannot be selected or played while the answer
    // is awaited; a failed load leaves the list empty.
    s.dpavlist.clear();
    // The server reads the time zone's bytes as they stand; every other value is encoded.
    const QString url = s.homeurls + QStringLiteral("getavmessages.php?u=") + enc(s.user) +
                        QStringLiteral("&p=") + enc(s.epwd) + QStringLiteral("&t=") + enc(kind) +
                        QStringLiteral("&tz=") + s.timezone;
    sendFresh(
        s.platform.network, url, Method::Get, RequestVars(),
        [&s](const QString& answer) { gotavmessages(s, answer); },
        [&s](TransportError) { showmsg(s, s.errornetwork); }, securePort(s, &LinkState::homeurls),
        kListAnswerLimit);
}

// Parses the whole answer into a separate list first and touches dpavlist only once the XML has
// proved well formed, so a truncated answer never shows as a partial list.
void gotavmessages(AppState& s, const QString& answer) {
    QList<Record> rows;
    QXmlStreamReader xml(answer);
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 1 is the root element, so only its direct children count; an avrec nested
            // deeper is ignored.
            if (depth == 2 && xml.name() == QLatin1String("avrec")) {
                const QXmlStreamAttributes a = xml.attributes();
                const QString type = a.value(QLatin1String("type")).toString();
                const QString from = a.value(QLatin1String("from")).toString();
                const QString status = a.value(QLatin1String("status")).toString();
                const QString date = a.value(QLatin1String("date")).toString();
                Record row;
                row.set(af::data, a.value(QLatin1String("id")).toString());
                // The label has two lines: the date, then an indented text such as "Video from
                // ann".
                row.set(af::label, date + QStringLiteral("\n     ") + kindWord(type) +
                                       QStringLiteral(" from ") + from);
                row.set(af::Type, type);
                row.set(af::AVDate, date);
                row.set(af::From, from);
                row.set(af::Status, status);
                row.set(af::Message, a.value(QLatin1String("message")).toString());
                row.set(af::icon, iconOf(type, status));
                rows.append(row);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // An empty answer also ends up here, because the reader reports a missing root element as an
    // error. A root without any avrec is well formed and goes on to the empty case below.
    if (xml.hasError()) {
        // Not a list at all: a failed load, not an empty one.
        showmsg(s, s.errornetwork);
        return;
    }
    // Cleared again because two loads can overlap, for example a reload after a read mark; without
    // this the second answer would append its rows to the first one's.
    s.dpavlist.clear();
    for (const Record& row : rows)
        s.dpavlist.append(row);
    if (rows.isEmpty()) {
        // With nothing to list the screen closes, which also stops a message still playing and
        // clears its notifications, before the notice appears.
        closeavmessage(s);
        showmsg(s, fixedtext::attachmentsNone, QStringLiteral("0"), fixedtext::attachmentsTitle);
        return;
    }
    // Rows are replaced on each load, so the selection has to be set again. The row is remembered
    // by index, not by message id, and stopping the playback does not reset it.
    if (s.playingavmessageid != -1 && s.avmessageTab)
        s.avmessageTab->avlist->setSelectedIndex(s.playingavmessageid);
}

void reloadAttachmentsIfShown(AppState& s) {
    if (ui::isShown(s.avmessageTab))
        loadavmessages(s);
}

void playavmessageBut(AppState& s) {
    AvmessagePanel* p = s.avmessageTab;
    const int index = p ? p->avlist->selectedIndex() : -1;
    if (index < 0) {
        showmsg(s, fixedtext::attachmentsSelectPlay);
        return;
    }
    // Neither a second playback nor an offered file is opened while a message plays or callUp
    // holds.
    if (s.playingavmessage || callUp(s))
        return;
    const Record row = s.dpavlist.at(index);
    if (isMessageRow(row)) {
        startStream(s, row);
        // Stored before the read mark is sent, because the reload that follows its answer uses
        // this index to select the row again.
        s.playingavmessageid = index;
        if (row.str(af::Status) == QLatin1String("U")) {
            sendFresh(
                s.platform.network, s.avmurl + QStringLiteral("updavmessage.php"), Method::Get,
                messageVars(s, row, QStringLiteral("R")),
                [&s](const QString&) { loadavmessages(s); }, {}, securePort(s, &LinkState::avmurl));
        }
    } else if (row.str(af::Type) == QLatin1String("F")) {
        // Must come before loadReceiveFile and updatedownload, which are passed the sender and
        // file id it stores.
        takeFileRow(s, row);
        loadReceiveFile(s, s.receivefrom);
        if (row.str(af::Status) == QLatin1String("U"))
            updatedownload(s, s.receivefileID, false);
    }
}

void selavmessageload(AppState& s) {
    AvmessagePanel* p = s.avmessageTab;
    // The counter text is cleared on every tap, even when the checks below leave the name and
    // picture as they were.
    p->counter->setText(QStringLiteral(""));
    const int index = p->avlist->selectedIndex();
    if (index < 0 || s.playingavmessage || callUp(s))
        return;
    const QString from = s.dpavlist.at(index).str(af::From);
    p->userID->setText(from);
    const QUrl pic(getuserpic(s, from));
    if (s.platform.network && pic.isValid() && !pic.isEmpty())
        p->avatar->load(*s.platform.network, pic);
}

// Safe to call at any time by way of the flag, which is cleared first so that a nested call
// returns at once.
void stopavmessage(AppState& s) {
    if (!s.playingavmessage)
        return;
    s.playingavmessage = false;
    if (ProgressiveStream* ns = s.AVPlayNS) {
        // Each pointer is cleared before its object is shut down, so code that runs meanwhile,
        // such as avPlayTime, sees no stream. Deletion is deferred because a stop may be started
        // from within one of these objects.
        s.AVPlayNS = nullptr;
        ns->close();
        ns->deleteLater();
    }
    if (StreamPlayer* player = s.avPlayer) {
        s.avPlayer = nullptr;
        // The player lets go of the view before the view itself is taken down below.
        player->setView(nullptr);
        player->deleteLater();
    }
    if (VideoView* view = s.avVideo) {
        s.avVideo = nullptr;
        view->hide();
        // Removing an item from a scene hands its ownership back to the caller, so the deferred
        // delete below is then its only owner.
        if (view->scene())
            view->scene()->removeItem(view);
        view->deleteLater();
    }
}

void deleteavmessage(AppState& s) {
    AvmessagePanel* p = s.avmessageTab;
    const int index = p ? p->avlist->selectedIndex() : -1;
    if (index < 0) {
        showmsg(s, fixedtext::attachmentsSelectDelete);
        return;
    }
    // Row positions shift after a delete, so the remembered index is dropped and the reload
    // selects nothing.
    s.playingavmessageid = -1;
    const Record row = s.dpavlist.at(index);
    if (isMessageRow(row)) {
        sendFresh(
            s.platform.network, s.avmurl + QStringLiteral("updavmessage.php"), Method::Get,
            messageVars(s, row, QStringLiteral("D")),
            [&s](const QString& answer) {
                // Only the exact answer "1" counts as deleted; any other text is reported like a
                // network failure and the list stays as it is.
                if (answer != QLatin1String("1")) {
                    showmsg(s, s.errornetwork);
                    return;
                }
                showmsg(s, fixedtext::attachmentDeleted);
                loadavmessages(s);
            },
            [&s](TransportError) { showmsg(s, s.errornetwork); },
            securePort(s, &LinkState::avmurl));
    } else if (row.str(af::Type) == QLatin1String("F")) {
        takeFileRow(s, row);
        updatedownload(s, s.receivefileID, true);
    }
}

void closeavmessage(AppState& s) {
    stopavmessage(s);
    ui::hide(s.avmessageTab);
    cleanNotifications(s, QStringLiteral("FILE"));
    cleanNotifications(s, QStringLiteral("AVMSG"));
}

// Gives 0 while there is no stream, so callers need no check of their own.
double avPlayTime(AppState& s) {
    return s.AVPlayNS ? s.AVPlayNS->time() : 0;
}

void avlistTouchBegin(AppState& s, double y) {
    // Putting a finger down cancels the speed left from an earlier swipe.
    s.avScrollVelocity = 0;
    s.avScrollY = y;
}

void avlistTouchMove(AppState& s, double y) {
    // Moving the finger up gives a positive delta and scrolls further down the list. With a factor
    // of 1.5, going from y 200 to 190 gives 15.
    const double delta = std::round((s.avScrollY - y) * s.swipefactorlist);
    // Averaging with the previous speed evens out jerks: two deltas of 15 from rest give 7.5 and
    // then 11.25.
    s.avScrollVelocity = (delta + s.avScrollVelocity) / 2;
    scrollTo(s, s.avmessageTab->avlist->scrollPosition() + delta, false);
    s.avScrollY = y;
}

void avlistTouchEnd(AppState& s) {
    // The list coasts on by six times the last speed, so 11.25 carries it 67.5 further; a negative
    // speed carries it back.
    const double distance = s.avScrollVelocity * 6;
    scrollTo(s, s.avmessageTab->avlist->scrollPosition() + distance, true);
    s.avmessageTab->avTxt->setFocus();
}

void avlistWheel(AppState& s, int notches) {
    // A positive notch count scrolls towards the top by half a row each, so two notches make one
    // row.
    scrollTo(s,
             s.avmessageTab->avlist->scrollPosition() -
                 double(notches) * AvmessagePanel::RowHeight / 2,
             false);
}

} // namespace ozlet
