/*
 * Writes text as plain ASCII with percent sequences and reads it back, one 16-bit unit at a time,
 * so a character outside the basic plane becomes two "%u" groups. A "%" in the text is itself
 * escaped, as "%25", which lets unescape restore exactly what escape was given.
 */
#include "link/escape.h"

#include "net/hex_digit.h"

namespace ozlet {

namespace {

bool staysAsIs(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c) {
    case u'@':
    case u'*':
    case u'_':
    case u'+':
    case u'-':
    case u'.':
    case u'/':
        return true;
    default:
        return false;
    }
}

// The value of count hex digits at text[from], or -1 when they are not all there.
int hexAt(const QString& text, qsizetype from, int count) {
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hexDigitValue(text[from + i].unicode());
        if (digit < 0)
            return -1;
        // For "20AC" the value goes 2, 32, 522, 8364. Four digits at most keep it within one
        // 16-bit unit.
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString escape(const QString& text) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (staysAsIs(c)) {
            out.append(qc);
        } else if (c < 256) {
            out.append(u'%');
            out.append(QChar(digits[c >> 4]));
            out.append(QChar(digits[c & 0xf]));
        } else {
            out.append(u"%u");
            for (int shift = 12; shift >= 0; shift -= 4)
                out.append(QChar(digits[(c >> shift) & 0xf]));
        }
    }
    return out;
}

QString unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%') {
            if (i + 1 < text.size() && text[i + 1] == u'u') {
                const int unit = hexAt(text, i + 2, 4);
                if (unit >= 0) {
                    out.append(QChar(char16_t(unit)));
                    // The loop's own step adds the sixth: "%u20AC" at 0 continues at 6.
                    i += 5;
                    continue;
                }
            }
            const int byte = hexAt(text, i + 1, 2);
            if (byte >= 0) {
                out.append(QChar(char16_t(byte)));
                i += 2;
                continue;
            }
        }
        // Output is not scanned again, so "%2541" gives "%41", not "A". A cut-off "%u12" is copied
        // through unchanged.
        out.append(c);
    }
    return out;
}

} // namespace ozlet
