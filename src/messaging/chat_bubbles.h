#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace ozlet {

struct AppState;
namespace ui {
class Button;
class ImageView;
} // namespace ui

// One bubble of the open chat. It paints its ground, text, smileys, marks and date itself,
// with an opacity that fades it in (an effect would not draw through the stage's proxy).
// Its clip origin is at originX() in the column; everything drawn lies in bounds(), given
// in the clip's own coordinates.
class ChatBubble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double paintOpacity READ paintOpacity WRITE setPaintOpacity)
public:
    ChatBubble(AppState& s, QWidget* column);

    double paintOpacity() const { return m_opacity; }
    void setPaintOpacity(double opacity);

    // What an own text's mark says: handed over, waiting for the server (queued or still being
    // posted), or given up.
    enum class SendMark { Sent, Pending, NotSent };

    QString kind;      // "TEXT", "PIC", "VID", "AUD"
    QString direction; // "O" or "I"
    QString dateLabel;
    QString url; // the picture's, video's or voice note's address
    QStringList smileys;
    int animation = -1; // the animated emoticon shown instead of text
    int slot = 0;       // the player slot of a video or voice note
    SendMark sendMark = SendMark::Sent;
    quint32 sendTicket = 0; // the send an own pending text waits for (0: none)
    int W = 300;            // the bubble's width
    int H = 0;              // the height of its text area
    int X0 = 0;
    int M = 0; // the media width
    QTextDocument doc;
    QImage picture;
    QSize pictureSize;
    QRect bounds;

    ui::ImageView* avatar = nullptr;
    ui::Button* playButton = nullptr;
    ui::Button* stopButton = nullptr;
    ui::Button* fullscreenIcon = nullptr;
    QWidget* videoHolder = nullptr;

    int originX() const { return m_originX; }
    // How wide the bubble counts when it is placed: for a text, from the clip's origin to the
    // right end of what it draws, so that an own text keeps its margin from the edge.
    int extent() const;
    // Places the clip's origin at x, y in the column.
    void placeAt(int x, int y);
    // The link under a point of the column, "" when none.
    QString anchorAt(QPointF inColumn) const;
    // Hands the link under that point to the system when it is a web or mail address.
    void openLinkAt(AppState& s, QPointF inColumn) const;
    // The point of the column as a point of the clip.
    QPointF toClip(QPointF inColumn) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& m_s;
    double m_opacity = 1.0;
    int m_originX = 0;
};

// The chat's bubble column.

// Adds one bubble to the open chat: msg is the text or media tag, type the direction ("O",
// "I"), cname the date of a new message ("" when msg carries its own), ttype the kind
// ("TEXT", "PIC", "VID", "AUD"); with khist the peer's latest line and log are kept too.
void addimmsg(AppState& s, const QString& msg, const QString& type = QStringLiteral("O"),
              const QString& cname = QString(), const QString& ttype = QStringLiteral("TEXT"),
              bool khist = true);
// Draws one bubble of the open chat into the column (not yet placed) and sets imH.
ChatBubble* drawIMBox(AppState& s, const QString& msg, const QString& mdate, const QString& mtype,
                      const QString& mttype = QStringLiteral("TEXT"));
// The bubble of one line as addimmsg draws it (the date taken from the line when cname is
// empty), not yet placed; sets imH. Places a drawn bubble at the column's height y, fading in.
ChatBubble* drawChatLine(AppState& s, const QString& msg, const QString& type, const QString& cname,
                         const QString& ttype);
void placeChatBubble(AppState& s, ChatBubble* b, int y);
// A fresh empty column for a chat that opens or closes: the bubbles go, the counters start at 0.
void newChatColumn(AppState& s);
// The own text bubble of the open chat that waits for that send takes the mark.
void markChatSend(AppState& s, quint32 ticket, ChatBubble::SendMark mark);

// Shared with the group-chat bubbles: the path of a chat picture, a picture decoded once at a
// size, the next slot of the player ring (a slot in use again loses its old stream first), and
// one column of the smiley table in table order.
QString chatArt(const QString& name);
const QImage& artImage(const QString& path, QSize size);
qint32 takePlayerSlot(AppState& s);
QList<QString> smileyColumn(const AppState& s, const QString& field);

// The player ring.
void playvidagain(AppState& s, qint32 slot);
void pausevid(AppState& s, qint32 slot);
void fullscreenpic(AppState& s, const QString& url);
void fullscreenvideo(AppState& s, qint32 slot);
// Status of every bubble player; none changes anything.
void netStatusHandlerVPlaying(AppState& s, const QString& code);

// Unsends the text bubble imnum whose plain text is dmsg.
void deletemsgIM(AppState& s, const QString& dmsg, double mx, double my, qint32 imnum);
// Ends the chat screen's conversation (poll, bubbles, media); the screen stays.
void endim(AppState& s);

} // namespace ozlet
