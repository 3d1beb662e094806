#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class QMovie;

namespace ozlet {

class ChatBubble;
class ProgressiveStream;
class StreamPlayer;
namespace ui {
class ImageView;
}

// The number of progressive players the chat and group-chat bubbles share.
inline constexpr int kPlayerSlots = 10;

// The open chat's column and composer, the player ring and the emoticon players.
struct ChatScreenState {
    // Bubble i (from 1) is imBox[i - 1], as its plain form is imMsg[i - 1]; an unsent one stays
    // in its place, hidden.
    QList<QPointer<ChatBubble>> imBox;
    qint32 immsgdelcount = 0;
    qint32 immcheight = 0;
    qint32 imH = 0;
    bool loadingimhistory = false;      // the log is being read back into the column
    QPointer<ui::ImageView> imuiloader; // the picture loader that just loaded a picture
    QString delmsguser;
    QString deletetype;

    // The ring: slot k (1 to 10) is index k; vplaying is the slot used last.
    qint32 vplaying = 0;
    std::array<QString, kPlayerSlots + 1> vidsource;
    std::array<bool, kPlayerSlots + 1> vslotopen{};
    // The slot's stream (owned, it owns its player) while the slot is open.
    std::array<ProgressiveStream*, kPlayerSlots + 1> vns{};
    std::array<StreamPlayer*, kPlayerSlots + 1> vnsplayer{};

    // One player per animated emoticon; the bubble that shows it last holds it.
    std::array<QPointer<QMovie>, 11> gifPlayer;
    std::array<QPointer<ChatBubble>, 11> gifHolder;
    bool animotesloaded = false;

    qint32 IMTabypos = 0;
    quint32 longholdtimer = 0;
    double velocityim = 0;
    double prevYim = 0;
    double imPressY = 0; // where the finger went down, in the pane
    double imPressX = 0;
    double imFingerX = 0; // where the finger is now, in the pane
    double imFingerY = 0;
};

} // namespace ozlet
