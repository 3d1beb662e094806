#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace ozlet {

// How a chat text becomes a bubble's rich text: its one link, bold and italic, and the
// emoticons taken out of it.

// The animated emoticons: ":ani0000" to ":ani0010"; the last one belongs to voice bubbles.
inline constexpr int kAnimationCount = 11;
inline constexpr int kVoiceAnimation = 10;
QString animationCode(int row);

// Which addresses become links: the chat links only the first kind found (with bold and
// italic after it); the group chat links the first web address and, apart from it, the first
// mail address, and adds no bold or italic.
enum class LinkRules { Chat, Group };

struct BubbleText {
    QString html;          // the rich text, the sender's own markup characters escaped
    QStringList smileys;   // picture names in table order, one per code taken out
    int animation = -1;    // the animated emoticon that replaces the text, -1 for none
    bool textLeft = false; // something other than blanks stays besides the smileys
    QString link;          // the first linked address's target, "" when none
    QStringList links;     // every linked target, in text order
};

// Builds the bubble text of a chat text as typed. The smileys and the animation are looked
// for outside the link's address, on the characters as typed.
BubbleText bubbleText(const QString& text, const QList<QString>& smileyCodes,
                      const QList<QString>& smileyImages, LinkRules rules = LinkRules::Chat);

// A text with its own "&", "<", ">" (and, with quotes, "'" and '"') as entities; the cipher's
// zero fill is dropped.
QString escapeHtml(const QString& text, bool quotes = false);
// A link target as escapeHtml wrote it into an attribute, back as it was: the text layout hands
// single-quoted anchors back with their entities still in.
QString unescapeHtmlAttribute(const QString& text);

// The bubble's date label of "D-MON-YY H:MM" at now: "Just now", "5 minutes ago", "1 hours
// ago", "Yesterday", ...; an unreadable date gives "0 days ago".
QString bubbleDateLabel(const QDateTime& now, const QString& shortDate);

} // namespace ozlet
