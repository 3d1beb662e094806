#pragma once

#include <QString>

namespace ozlet {

// The ECMAScript escape, per 16-bit code unit: letters, digits and @*_+-./ stay; any other unit
// below 256 becomes "%XX", the rest "%uXXXX", upper-case hex. The result is plain ASCII, which
// is what the ciphers and the log files expect.
QString escape(const QString& text);

// Its inverse: "%uXXXX" and "%XX" in either case become the unit they name; a "%" that starts
// neither is kept as it stands.
QString unescape(const QString& text);

} // namespace ozlet
