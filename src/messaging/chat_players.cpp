/*
 * Plays media for chat bubbles through numbered slots, each pairing a stream in vns with its
 * player in vnsplayer. A slot has to be opened first: play, pause and close do nothing on an empty
 * one, and opening a taken one leaves it as it is. Decoded pictures go from the player to the
 * VideoView inside a SlotPictures widget, which paints them over the bubble's holder. Closing
 * takes the view off the player before the stream goes, and frees the slot for the next opening.
 */
#include "messaging/chat_players.h"

#include <QPainter>
#include <QPainterPath>

#include "calls/progressive_stream.h"
#include "calls/stream_player.h"
#include "calls/video_view.h"
#include "link/url_table.h"
#include "messaging/chat_screen_state.h"
#include "platform/audio_out.h"
#include "platform/pcm_output_sink.h"
#include "platform/platform.h"
#include "shell/app_state.h"

namespace ozlet {

namespace {

bool validSlot(qint32 slot) {
    // Slots count from 1, so 0 is refused and can stand for no slot.
    return slot >= 1 && slot <= kPlayerSlots;
}

} // namespace

SlotPictures::SlotPictures(QWidget* holder, qreal radius)
    : QWidget(holder), m_view(std::make_unique<VideoView>()), m_radius(radius) {
    setObjectName(QStringLiteral("slotPictures"));
    // The overlay covers the whole holder, so clicks have to pass through it to reach the bubble.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, holder->width(), holder->height());
    m_view->setSize(holder->width(), holder->height());
}

// Defined here because the header only forward-declares VideoView, and unique_ptr needs the full
// type to delete it.
SlotPictures::~SlotPictures() = default;

void SlotPictures::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const QImage frame = m_view->frame();
    if (frame.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(rect());
    if (m_radius > 0) {
        QPainterPath mask;
        mask.addRoundedRect(r, m_radius, m_radius);
        p.setClipPath(mask);
    }
    p.drawImage(r, frame);
}

void openslotstream(AppState& s, qint32 slot) {
    if (!validSlot(slot) || s.vns[slot] != nullptr)
        return;
    // A download without a media server; its status and metadata are of no use to a bubble.
    auto* stream = new ProgressiveStream(s.platform.network, *s.platform.clock, *s.platform.timers);
    stream->setStatusHandler([](const QString&) {});
    stream->setDataHandler([](const rtmp::amf0::Value&) {});
    auto* player = new StreamPlayer(stream);
    if (s.platform.audio)
        player->setSink(new PcmOutputSink(*s.platform.audio, player));
    stream->attach(player);
    s.vns[slot] = stream;
    s.vnsplayer[slot] = player;
}

void playslotstream(AppState& s, qint32 slot, const QString& url) {
    if (!validSlot(slot) || s.vns[slot] == nullptr)
        return;
    // Only the operator's media addresses are fetched: they carry the download credential.
    if (!isOperatorMediaUrl(s, url))
        return;
    // Done before playing, so a bubble's sound does not start in the voice mode.
    if (AudioOut* out = s.platform.audio; out && out->mode() == AudioOut::Mode::Voice)
        out->setMode(AudioOut::Mode::Media);
    s.vns[slot]->setHttpsPort(securePortForUrl(s, url));
    s.vns[slot]->play(url);
}

void pauseslotstream(AppState& s, qint32 slot) {
    if (validSlot(slot) && s.vns[slot] != nullptr)
        s.vns[slot]->pause();
}

void closeslotstream(AppState& s, qint32 slot) {
    if (!validSlot(slot) || s.vns[slot] == nullptr)
        return;
    // The bubble keeps the last picture it showed.
    s.vnsplayer[slot]->setView(nullptr);
    s.vns[slot]->close();
    delete s.vns[slot];
    // Both pointers are cleared together: openslotstream tests vns, showSlotPictures tests
    // vnsplayer.
    s.vns[slot] = nullptr;
    s.vnsplayer[slot] = nullptr;
}

void showSlotPictures(AppState& s, qint32 slot, QWidget* holder, qreal radius) {
    if (!validSlot(slot) || holder == nullptr || s.vnsplayer[slot] == nullptr)
        return;
    auto* pictures = new SlotPictures(holder, radius);
    StreamPlayer* player = s.vnsplayer[slot];
    player->setView(pictures->view());
    // An older bubble on the slot stays connected after a later one takes the player, so the views
    // are compared and only the current holder repaints.
    QObject::connect(player, &StreamPlayer::pictureShown, pictures, [pictures, player] {
        if (player->view() == pictures->view())
            pictures->update();
    });
    pictures->show();
}

} // namespace ozlet
