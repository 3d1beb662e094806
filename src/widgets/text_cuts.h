#pragma once

#include <QString>

namespace ozlet {

// Row texts are shortened by counts of 16-bit code units; none of these cuts ever splits a
// surrogate pair (a cut that would falls one unit earlier), and a count below 0 keeps nothing
// of the text.

// The length of escape(text): 1 per letter, digit or one of @*_+-./, 3 per other unit below
// 256, 6 per unit above.
qsizetype escapedLength(const QString& text);

// A text longer than n units becomes its first n units followed by tail; a shorter one stays.
QString cutPlain(const QString& text, int n, const QString& tail);

// A text longer than n units becomes its first n units followed by " ..."; then, when the
// escaped length E of what stands exceeds limit, it becomes the first n - (E - limit) / 3
// units of that (fraction dropped) followed by " ...".
QString cutEscaped(const QString& text, int n, int limit);

// Names and status texts: longer than 28 units, a text is kept up to and including its first
// "(", or to its first 28 units when it holds none, followed by " ... )".
QString cutParen28(const QString& text);

} // namespace ozlet
