/*
 * Turns the plain text of a message into the HTML of a chat bubble, with its links, smileys and
 * animation reported separately. bubbleText cuts the text into plain and linked pieces with
 * findLinks, takes out smiley codes, lets markPairs tag the bold and italic marks, and then writes
 * the pieces out escaped. That order matters, because the tags are stored by character position
 * and would no longer fit if the text changed afterwards. The remaining functions undo the
 * attribute escaping and shorten dates for display.
 */
#include "messaging/chat_markup.h"

#include "shell/utils.h"

#include <algorithm>
#include <optional>

namespace ozlet {

namespace {

// One piece of the text: plain characters, or the one linked address.
struct Piece {
    QString text;
    bool link = false;
    // Filled only for a linked piece; text keeps the address as the user typed it.
    QString target;
};

// One linked address: where it starts and ends in the text, and its target.
struct LinkSpan {
    qsizetype from = 0;
    // One past the last character, so the length is to less from.
    qsizetype to = 0;
    QString target;
};

qsizetype nextBlank(const QString& text, qsizetype at) {
    // Only a space ends an address; punctuation, tabs and line breaks are taken in with it.
    const qsizetype blank = text.indexOf(QLatin1Char(' '), at);
    return blank < 0 ? text.size() : blank;
}

// The first occurrence of the first of the kinds that occurs, in the kinds' order.
std::optional<LinkSpan> firstOfKinds(const QString& text,
                                     std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds) {
        const qsizetype at = text.indexOf(QLatin1String(kind));
        if (at < 0)
            continue;
        const qsizetype to = nextBlank(text, at);
        const QString address = text.mid(at, to - at);
        return LinkSpan{at, to,
                        qstrcmp(kind, "www.") == 0 ? QStringLiteral("http://") + address : address};
    }
    return std::nullopt;
}

// The word around the first at sign as a mail link, unless a colon stands right before an at
// sign after the first character.
std::optional<LinkSpan> mailWord(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    // The search for ":@" starts at 1, so a text that begins with it does not rule out a link.
    if (at < 0 || text.indexOf(QLatin1String(":@"), 1) >= 0)
        return std::nullopt;
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), at);
    const qsizetype from = blank <= 0 ? 0 : blank + 1;
    const qsizetype to = nextBlank(text, at);
    return LinkSpan{from, to, QStringLiteral("mailto://") + text.mid(from, to - from)};
}

// The addresses to link, in text order and never overlapping (the earlier one wins).
QList<LinkSpan> findLinks(const QString& text, LinkRules rules) {
    QList<LinkSpan> found;
    // Chat rules give one link at most, and a mail word counts only when no other kind occurs. The
    // other rules allow one web and one mail address.
    if (rules == LinkRules::Chat) {
        if (auto l = firstOfKinds(text, {"http:", "https:", "www.", "mailto:"}))
            found.append(*l);
        else if (auto m = mailWord(text))
            found.append(*m);
        return found;
    }
    if (auto web = firstOfKinds(text, {"http:", "https:", "www."}))
        found.append(*web);
    if (auto mail = firstOfKinds(text, {"mailto:"}))
        found.append(*mail);
    else if (auto word = mailWord(text))
        found.append(*word);
    // The web address is found first but may stand later in the text, and bubbleText needs the
    // spans in order to cut its pieces.
    std::sort(found.begin(), found.end(),
              [](const LinkSpan& a, const LinkSpan& b) { return a.from < b.from; });
    QList<LinkSpan> out;
    for (const LinkSpan& l : found) {
        if (out.isEmpty() || l.from >= out.last().to)
            out.append(l);
    }
    return out;
}

} // namespace

QString escapeHtml(const QString& text, bool quotes) {
    QString out;
    out.reserve(text.size() + 8);
    // One pass over the characters, so the ampersands of the entities written here are not escaped
    // again. Quotes matter only inside an attribute value.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '\'':
            out += quotes ? QLatin1String("&#39;") : QLatin1String("'");
            break;
        case '"':
            out += quotes ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case 0:
            break; // the cipher's zero fill draws nothing
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// Marks pairs of one character, outermost first: the first with open, the last with close.
// With evenOnly an odd count marks nothing.
void markPairs(const QList<Piece>& pieces, QChar mark, bool evenOnly, QList<QList<int>>& tags,
               int openTag, int closeTag) {
    QList<QPair<int, int>> at; // piece, position
    for (int p = 0; p < pieces.size(); ++p) {
        if (pieces[p].link)
            continue;
        // Positions are gathered across all plain pieces, so a pair may enclose an address.
        // Characters that already carry a tag are left out.
        for (int i = 0; i < pieces[p].text.size(); ++i)
            if (pieces[p].text.at(i) == mark && tags[p][i] == 0)
                at.append({p, i});
    }
    if (at.isEmpty() || (evenOnly && at.size() % 2 != 0))
        return;
    // The marks in "*a* *b*" become two openings and then two closings, so all of it is bold. Of
    // three marks the middle one stays a plain character, and a single one marks nothing.
    for (int lo = 0, hi = int(at.size()) - 1; lo < hi; ++lo, --hi) {
        tags[at[lo].first][at[lo].second] = openTag;
        tags[at[hi].first][at[hi].second] = closeTag;
    }
}

} // namespace

QString animationCode(int row) {
    // Row 7 gives ":ani0007".
    return QStringLiteral(":ani") + QString::number(row).rightJustified(4, QLatin1Char('0'));
}

BubbleText bubbleText(const QString& text, const QList<QString>& smileyCodes,
                      const QList<QString>& smileyImages, LinkRules rules) {
    BubbleText out;
    QList<Piece> pieces;
    qsizetype done = 0;
    // Plain and linked pieces alternate, beginning and ending with a plain one that may be empty.
    // No character is lost or doubled as long as the spans are sorted and do not overlap.
    for (const LinkSpan& l : findLinks(text, rules)) {
        pieces.append({text.mid(done, l.from - done), false, QString()});
        pieces.append({text.mid(l.from, l.to - l.from), true, l.target});
        out.links.append(l.target);
        done = l.to;
    }
    pieces.append({text.mid(done), false, QString()});
    out.link = out.links.value(0);

    if (text.contains(QLatin1String(":ani"))) {
        for (int row = 0; row < kAnimationCount; ++row) {
            // The lowest row found wins. The early return leaves html and smileys empty, though
            // the links are already set; a text with ":ani" but no known code goes on as usual.
            if (text.contains(animationCode(row))) {
                out.animation = row;
                return out;
            }
        }
    }
    // A smiley code without any of these four characters would be missed in a text that has none
    // of them.
    const bool mayHoldSmiley = text.contains(QLatin1Char(':')) || text.contains(QLatin1Char(';')) ||
                               text.contains(QLatin1Char('(')) || text.contains(QLatin1Char(')'));
    if (mayHoldSmiley) {
        // Codes are taken in list order, so the images come grouped by code and not in text order.
        // A code that contains another must stand before it, or the shorter one would break it up.
        for (int row = 0; row < smileyCodes.size(); ++row) {
            const QString& code = smileyCodes[row];
            for (Piece& piece : pieces) {
                if (piece.link)
                    continue;
                qsizetype at = 0;
                // The position stays put after a removal, because the following text moves up to
                // it. Codes must not be empty, since only the shrinking text ends this loop.
                while ((at = piece.text.indexOf(code, at)) >= 0) {
                    piece.text.remove(at, code.size());
                    // A code without an image still adds an empty entry, so there is one entry for
                    // each smiley removed.
                    out.smileys.append(row < smileyImages.size() ? smileyImages[row] : QString());
                }
            }
        }
    }
    for (const Piece& piece : pieces) {
        for (const QChar c : piece.text)
            if (c != QLatin1Char(' ') && c.unicode() != 0)
                out.textLeft = true;
    }

    // Bold, then italic, over the characters outside the address.
    enum { None = 0, BoldOpen, BoldClose, ItalicOpen, ItalicClose };
    QList<QList<int>> tags;
    for (const Piece& piece : pieces)
        tags.append(QList<int>(piece.text.size(), None));
    if (rules == LinkRules::Chat) {
        // An odd star still lets the outer pairs work, while an odd number of underscores marks
        // nothing, so a lone one as in "a_b" stays as typed.
        markPairs(pieces, QLatin1Char('*'), false, tags, BoldOpen, BoldClose);
        markPairs(pieces, QLatin1Char('_'), true, tags, ItalicOpen, ItalicClose);
    }

    for (int p = 0; p < pieces.size(); ++p) {
        const Piece& piece = pieces[p];
        if (piece.link) {
            // The target stands between single quotes, so its quotes must be escaped or they would
            // end the attribute; the shown text needs only the basic escapes.
            out.html += QStringLiteral("<a href='") + escapeHtml(piece.target, true) +
                        QStringLiteral("' target='newwin'><u>") + escapeHtml(piece.text, false) +
                        QStringLiteral("</u></a>");
            continue;
        }
        for (int i = 0; i < piece.text.size(); ++i) {
            // A tagged mark is replaced by its tag and so disappears; an unpaired one is written
            // like any other character.
            switch (tags[p][i]) {
            case BoldOpen:
                out.html += QLatin1String("<b>");
                break;
            case BoldClose:
                out.html += QLatin1String("</b>");
                break;
            case ItalicOpen:
                out.html += QLatin1String("<i>");
                break;
            case ItalicClose:
                out.html += QLatin1String("</i>");
                break;
            default:
                out.html += escapeHtml(piece.text.mid(i, 1), false);
            }
        }
    }
    return out;
}

QString unescapeHtmlAttribute(const QString& text) {
    // Reverses escapeHtml with quotes on, except that dropped zero characters do not come back.
    if (!text.contains(u'&'))
        return text;
    QString out = text;
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&amp;"), QLatin1String("&")); // last: "&amp;lt;" stays "&lt;"
    return out;
}

QString bubbleDateLabel(const QDateTime& now, const QString& shortDate) {
    // "7-JAN-26 9:05" reads as "Jan 7 2026 9:05".
    const QStringList parts = shortDate.trimmed().split(QLatin1Char(' '));
    const QStringList day = parts.value(0).split(QLatin1Char('-'));
    QString label;
    // A date of any other shape, even one with two blanks before the time, takes the branch with
    // the null date. The year must have two digits for the "20" put in front to make sense.
    if (parts.size() == 2 && day.size() == 3 && day[1].size() == 3) {
        const QString month = day[1].left(1).toUpper() + day[1].mid(1).toLower();
        label = timestampToRelative(now, month + u' ' + day[0] + QStringLiteral(" 20") + day[2] +
                                             u' ' + parts[1]);
    } else {
        label = timestampToRelative(now, QString());
    }
    // The prefix with its blank is 6 characters long and is cut to keep the label short.
    if (label.startsWith(QLatin1String("About ")))
        label.remove(0, 6);
    return label;
}

} // namespace ozlet
