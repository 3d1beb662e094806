#pragma once

#include <QImage>
#include <QString>

#include "messaging/chat_bubbles.h"

namespace ozlet {

struct AppState;

// One bubble of the live group chat: fixed width, the sender's name on other members' lines,
// its ground behind text, pictures and videos alike.
class GroupChatBubble : public ChatBubble {
    Q_OBJECT
public:
    static constexpr int Width = 400;

    GroupChatBubble(AppState& s, QWidget* column);

    QString sender;
    bool own() const { return direction == QLatin1String("O"); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& m_s;
};

// Adds one line of the room: sender, body (the text, the video tag, or for "PIC" the picture's
// address), direction ("O" own, "I" another member's) and kind ("TEXT", "PIC", "VID"); a
// picture comes already loaded.
void addchatconmsg(AppState& s, const QString& sender, const QString& body,
                   const QString& direction, const QString& kind, const QImage& picture = QImage());
// Draws one line's bubble into a new clip of the room's column (not yet placed); sets imH.
GroupChatBubble* drawGCBox(AppState& s, const QString& sender, const QString& body,
                           const QString& direction, const QString& kind,
                           const QImage& picture = QImage());
// Empties the room's column.
void newGroupChatColumn(AppState& s);

} // namespace ozlet
