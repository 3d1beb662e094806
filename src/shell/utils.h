#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace ozlet {

struct AppState;

// Character filters: each keeps, in order, the ASCII characters of its set and drops the rest.
QString numbersonly(const QString& text);       // digits
QString charsonlynospaces(const QString& text); // letters, digits and URL punctuation
QString validcharsonly(const QString& text);    // letters, digits and !#$%*:;<>+-_@

// The key under which phone numbers are matched; digits is the output of numbersonly. Leading
// "0"s and "1"s go, then ten digits get a "1" in front and more than ten get "11".
QString fixphonenumber(const QString& digits);

// The text between the first `open` and the next `close` after it; "" without `open`. With no
// `close` after it: the rest of the text when toEnd, else "".
QString textBetween(const QString& text, const QString& open, const QString& close, bool toEnd);
// The text without its leading blanks (U+0020 only).
QString removelspaces(const QString& text);
// The text with every occurrence of c removed.
QString removechar(const QString& text, const QString& c);
// Non-overlapping matches of a regular expression; 0 for none or for a bad pattern.
int countoccurrences(const QString& text, const QString& pattern);
// True when the lower-cased extension occurs in " .jpg .jpeg .gif .png .bmp" past its start.
bool validimagetype(const QString& text);
// The part after the last "/", "" for a path that ends in "/".
QString getfilenameonly(const QString& path);

// A uniform integer from min to max, both included (min when max is below min).
qint32 randomRange(qint32 min, qint32 max);

// The date in local time: "SHORT" D-MON-YY H:MM, "LONG" D-Month-YY H:MM, "LONGSHORT"
// D Month YYYY, "YYYYMMDD"; "" for any other type and for an invalid date.
QString getDate(const AppState& s, const QDateTime& date,
                const QString& type = QStringLiteral("SHORT"));

// Reads a date text leniently: "Mon D YYYY H:MM", ISO 8601 ("2025-12-31 23:59:59",
// "2025-12-31T23:59:59Z"), RFC 2822 and browser forms ("Wed, 31 Dec 2025 23:59:59 GMT",
// "Wed Dec 31 2025 23:59:59 GMT-0500"), "12/31/2025 11:59 pm", "31-DEC-25 23:59" and ten-digit
// Unix seconds. A text that names no zone is local time. Anything else gives an invalid moment.
QDateTime readDateText(const QString& text);

// The age of a moment as a phrase ("Just now", "5 minutes ago", "Yesterday", ...), measured
// against the platform clock. An unreadable text gives "0 days ago".
QString timestampToRelative(const AppState& s, const QString& text);
// The same against a moment read once, for a whole list at a time.
QString timestampToRelative(const QDateTime& now, const QString& text);

// A duration: below 60 the text as given and " sec", else minutes, ":", two-digit seconds and
// " m:s". A text that is no number counts as 0.
QString timetostring(const QString& seconds);

// The display name of the last contact whose stored phone, home, office or mobile number equals
// the number's digits; "" when none does.
QString getcontactfromnumber(const AppState& s, const QString& number);

// Hands memory freed since the last screen switch back to the system.
void garbagecollection(AppState& s);

// The leading decimal digits of a text as a number (optionally after a sign); nothing when the
// text does not begin with one. Versions and durations are read this way.
std::optional<qint64> leadingNumber(QStringView text, bool allowSign = false);

} // namespace ozlet
