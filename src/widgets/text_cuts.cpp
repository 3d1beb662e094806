#include "widgets/text_cuts.h"

#include "link/escape.h"

namespace ozlet {

namespace {

const QString Ellipsis = QStringLiteral(" ...");

// The first count units of text, one fewer where the last would be half of a pair.
QString leftWhole(const QString& text, qsizetype count) {
    if (count <= 0)
        return QString();
    if (count >= text.size())
        return text;
    if (text[count - 1].isHighSurrogate() && text[count].isLowSurrogate())
        --count;
    return text.left(count);
}

} // namespace

qsizetype escapedLength(const QString& text) {
    return escape(text).size();
}

QString cutPlain(const QString& text, int n, const QString& tail) {
    if (text.size() <= n)
        return text;
    return leftWhole(text, n) + tail;
}

QString cutEscaped(const QString& text, int n, int limit) {
    QString out = cutPlain(text, n, Ellipsis);
    const qsizetype over = escapedLength(out) - limit;
    if (over <= 0)
        return out;
    // n - over / 3 with its fraction dropped, in whole numbers.
    const qsizetype thirds = 3 * qsizetype(n) - over;
    if (thirds < 0)
        return Ellipsis;
    return leftWhole(out, thirds / 3) + Ellipsis;
}

QString cutParen28(const QString& text) {
    static const QString tail = QStringLiteral(" ... )");
    if (text.size() <= 28)
        return text;
    const qsizetype paren = text.indexOf(u'(');
    if (paren >= 0)
        return text.left(paren + 1) + tail;
    return leftWhole(text, 28) + tail;
}

} // namespace ozlet
