/*
 * Helpers for cleaning texts, formatting and reading dates, wording elapsed time and looking up a
 * caller's name. Date reading is the largest part: readDateText tries epoch seconds, then one ISO
 * pattern, then splits the text into words that small readers sort into a DateParts, which
 * assemble checks and turns into a moment. The relative-time functions feed such a moment to
 * agoText; one of them first tries a quick path for a fixed layout, using offsets cached per local
 * hour. Unreadable input gives an invalid date, an empty optional or a neutral text, so callers
 * must test for these.
 */
#include "shell/utils.h"
#include "shell/local_dates.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <limits>

#include "model/contact_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ozlet {

namespace {

// Only ASCII digits count; QChar's own isDigit would also accept digits of other scripts, which
// the arithmetic on u'0' in leadingNumber cannot handle.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

template <typename Keep> QString keepOnly(const QString& text, Keep keep) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (keep(c))
            out += c;
    }
    return out;
}

// Takes the time from the platform's clock object, so relative times follow whatever that clock
// reports.
QDateTime clockNow(const AppState& s) {
    return s.platform.clock->now();
}

// Pads to at least two places and never cuts: 5 gives "05", 123 stays "123".
QString twoDigits(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// --- reading date texts ---

const char* const kMonthNames[] = {"january",   "february", "march",    "april",
                                   "may",       "june",     "july",     "august",
                                   "september", "october",  "november", "december"};
const char* const kDayNames[] = {"monday", "tuesday",  "wednesday", "thursday",
                                 "friday", "saturday", "sunday"};

// A word that is a full name or an abbreviation of at least three letters of one of names.
int nameIndex(const QString& word, const char* const* names, int count) {
    // Case and one closing dot are ignored, so "Sept." becomes "sept" and gives index 8. Under
    // three letters a word could fit several names, as "ma" fits march and may, so it is refused.
    QString w = word.toLower();
    if (w.endsWith(u'.'))
        w.chop(1);
    if (w.size() < 3)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (QString::fromLatin1(names[i]).startsWith(w))
            return i;
    }
    return -1;
}

// Offsets of the zone names that servers and browsers commonly write.
std::optional<int> namedZone(const QString& word) {
    // Fixed offsets in seconds east of UTC, so places to the west are negative. The names are in
    // lower case because the word is lowered before it is compared.
    static const QList<std::pair<QString, int>> zones = {
        {QStringLiteral("z"), 0},           {QStringLiteral("ut"), 0},
        {QStringLiteral("utc"), 0},         {QStringLiteral("gmt"), 0},
        {QStringLiteral("est"), -5 * 3600}, {QStringLiteral("edt"), -4 * 3600},
        {QStringLiteral("cst"), -6 * 3600}, {QStringLiteral("cdt"), -5 * 3600},
        {QStringLiteral("mst"), -7 * 3600}, {QStringLiteral("mdt"), -6 * 3600},
        {QStringLiteral("pst"), -8 * 3600}, {QStringLiteral("pdt"), -7 * 3600},
    };
    const QString w = word.toLower();
    for (const auto& [name, offset] : zones) {
        if (w == name)
            return offset;
    }
    return std::nullopt;
}

// What has been read of a date so far. The start values mean "not seen yet": year -1, month 0 and
// day 0 are also refused by assemble, so a date lacking one of them never becomes a moment. A
// missing time simply means midnight, and a missing offset means local time.
struct DateParts {
    int year = -1;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    bool haveTime = false;
    int meridiem = 0; // 0 none, 1 am, 2 pm
    std::optional<int> offset;
};

// One or two digits always land in this century: "24" gives 2024 and "99" gives 2099.
int fullYear(const QString& digits) {
    const int v = digits.toInt();
    return digits.size() <= 2 ? 2000 + v : v;
}

// Turns the digits after the decimal mark into milliseconds. They are padded on the right, since
// "5" means half a second and gives 500; digits past the third are cut, so "123456" gives 123.
int fraction(const QString& digits) {
    return digits.isEmpty() ? 0 : digits.left(3).leftJustified(3, u'0').toInt();
}

// Gives seconds east of UTC, or nothing when hours or minutes are out of range. "-", "05", "30"
// gives -(5 * 3600 + 30 * 60) = -19800.
std::optional<int> signedOffset(const QString& sign, const QString& hours, const QString& mins) {
    const int h = hours.toInt();
    const int m = mins.isEmpty() ? 0 : mins.toInt();
    if (h > 14 || m > 59)
        return std::nullopt;
    const int secs = h * 3600 + m * 60;
    return sign == u'-' ? -secs : secs;
}

// The single place where the parts are checked together. With am or pm the hour must be 1 to 12:
// 12 am becomes 0, 12 pm stays 12 and 3 pm becomes 15. Impossible dates such as 30 February fail
// in QDate and give an invalid result.
QDateTime assemble(const DateParts& p) {
    int hour = p.hour;
    if (p.meridiem != 0) {
        if (hour < 1 || hour > 12)
            return {};
        if (p.meridiem == 1 && hour == 12)
            hour = 0;
        else if (p.meridiem == 2 && hour < 12)
            hour += 12;
    }
    const QDate date(p.year, p.month, p.day);
    const QTime time(hour, p.minute, p.second, p.ms);
    if (p.year < 0 || !date.isValid() || !time.isValid())
        return {};
    if (p.offset)
        return QDateTime(date, time, QTimeZone(*p.offset));
    return QDateTime(date, time); // local time
}

// Matches the whole text in one pattern, because the "T" form has no separator at which readTokens
// could split date from time. Time, seconds, fraction and zone are optional; groups left out are
// captured as empty and read as 0.
QDateTime readIso(const QString& text) {
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})"
                       "(?:[T ](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?"
                       "\\s*(?:(Z|UTC|GMT)|([+-])(\\d{2}):?(\\d{2})?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = iso.match(text);
    if (!m.hasMatch())
        return {};
    DateParts p;
    p.year = m.captured(1).toInt();
    p.month = m.captured(2).toInt();
    p.day = m.captured(3).toInt();
    if (m.capturedLength(4) > 0) {
        p.hour = m.captured(4).toInt();
        p.minute = m.captured(5).toInt();
        p.second = m.captured(6).toInt();
        p.ms = fraction(m.captured(7));
    }
    if (m.capturedLength(8) > 0)
        p.offset = 0;
    else if (m.capturedLength(9) > 0) {
        p.offset = signedOffset(m.captured(9), m.captured(10), m.captured(11));
        // A zone that was written but is out of range refuses the text; going on without it would
        // silently take the time as local.
        if (!p.offset)
            return {};
    }
    return assemble(p);
}

// Like the other token readers, returns false with p unchanged when the token is not its kind, so
// the next reader can try it. A second time in the same text is refused.
bool readTimeToken(const QString& token, DateParts& p) {
    static const QRegularExpression time(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?(am|pm)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = time.match(token);
    if (!m.hasMatch() || p.haveTime)
        return false;
    p.haveTime = true;
    p.hour = m.captured(1).toInt();
    p.minute = m.captured(2).toInt();
    p.second = m.captured(3).toInt();
    p.ms = fraction(m.captured(4));
    if (m.capturedLength(5) > 0)
        p.meridiem = m.captured(5).compare(QLatin1String("am"), Qt::CaseInsensitive) == 0 ? 1 : 2;
    return true;
}

// Accepts one zone per text, either a name from the table or a signed offset such as "GMT-0500",
// which gives -18000.
bool readZoneToken(const QString& token, DateParts& p) {
    static const QRegularExpression zone(
        QStringLiteral("^(GMT|UTC|UT)?([+-])(\\d{1,2}):?(\\d{2})?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (p.offset)
        return false;
    if (const auto named = namedZone(token)) {
        p.offset = named;
        return true;
    }
    const auto m = zone.match(token);
    if (!m.hasMatch())
        return false;
    // "GMT+1", "+0100" and "-05" are zones; a bare "-5" is not.
    if (m.capturedLength(1) == 0 && m.capturedLength(3) < 2 && m.capturedLength(4) == 0)
        return false;
    p.offset = signedOffset(m.captured(2), m.captured(3), m.captured(4));
    return p.offset.has_value();
}

// Reads a whole date written as one token. It refuses once a year, month or day is known, so two
// sources cannot be mixed. With slashes a leading group of four digits is the year; otherwise the
// month comes first, so "3/4/24" is 4 March 2024.
bool readDateToken(const QString& token, DateParts& p) {
    static const QRegularExpression slashMdy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2,4})$"));
    static const QRegularExpression slashYmd(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression dashYmd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dashDmy(
        QStringLiteral("^(\\d{1,2})-([A-Za-z]{3,9})-(\\d{2}|\\d{4})$"));
    if (p.year >= 0 || p.month != 0 || p.day != 0)
        return false;
    if (auto m = slashMdy.match(token); m.hasMatch()) {
        p.month = m.captured(1).toInt();
        p.day = m.captured(2).toInt();
        p.year = fullYear(m.captured(3));
        return true;
    }
    const auto ymd = slashYmd.match(token);
    const auto m = ymd.hasMatch() ? ymd : dashYmd.match(token);
    if (m.hasMatch()) {
        p.year = m.captured(1).toInt();
        p.month = m.captured(2).toInt();
        p.day = m.captured(3).toInt();
        return true;
    }
    if (auto d = dashDmy.match(token); d.hasMatch()) {
        // The pattern only ensures letters; the name is checked before p is written, so a refusal
        // leaves no half-read date.
        const int month = nameIndex(d.captured(2), kMonthNames, 12);
        if (month < 0)
            return false;
        p.day = d.captured(1).toInt();
        p.month = month + 1;
        p.year = fullYear(d.captured(3));
        return true;
    }
    return false;
}

// Decides by length and by what is still open: four plain digits are the year, the first short
// number is the day, and a second short one is the year. "5 Mar 24" thus gives day 5 and year
// 2024. An ordinal such as "5th" can only be a day.
bool readNumberToken(const QString& token, DateParts& p) {
    static const QRegularExpression number(QStringLiteral("^(\\d+)(?:st|nd|rd|th)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = number.match(token);
    if (!m.hasMatch())
        return false;
    const QString digits = m.captured(1);
    const bool ordinal = m.capturedLength(1) != token.size();
    if (digits.size() == 4 && !ordinal && p.year < 0) {
        p.year = digits.toInt();
        return true;
    }
    if (digits.size() > 2)
        return false;
    if (p.day == 0) {
        p.day = digits.toInt();
        return true;
    }
    if (p.year < 0 && !ordinal) {
        p.year = fullYear(digits);
        return true;
    }
    return false;
}

// Reads the words in nearly free order. For "Fri Mar 15 2024 10:20:30 GMT-0500 (Eastern Standard
// Time)" the weekday is skipped, "Mar" sets month 3, "15" the day, "2024" the year, then time and
// offset follow and the bracketed words are dropped.
QDateTime readTokens(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    DateParts p;
    bool inComment = false; // "(Eastern Standard Time)" after a browser's date
    for (const QString& token : text.split(separators, Qt::SkipEmptyParts)) {
        if (inComment || token.startsWith(u'(')) {
            // The comment spans several tokens, so skipping lasts until one ends with the closing
            // bracket; a one-word comment opens and closes at once.
            inComment = !token.endsWith(u')');
            continue;
        }
        if (readTimeToken(token, p) || readDateToken(token, p) || readZoneToken(token, p) ||
            readNumberToken(token, p))
            continue;
        const QString lower = token.toLower();
        if (lower == QLatin1String("am") || lower == QLatin1String("a.m.")) {
            p.meridiem = 1;
            continue;
        }
        if (lower == QLatin1String("pm") || lower == QLatin1String("p.m.")) {
            p.meridiem = 2;
            continue;
        }
        if (lower == QLatin1String("at"))
            continue;
        // A second month name does not overwrite the first; it falls through and the text is
        // refused.
        if (const int month = nameIndex(token, kMonthNames, 12); month >= 0 && p.month == 0) {
            p.month = month + 1;
            continue;
        }
        // Weekday names are accepted but not checked against the date.
        if (nameIndex(token, kDayNames, 7) >= 0)
            continue;
        return {}; // a word we do not know: better no moment than a wrong one
    }
    // An am or pm without a time has nothing to apply to.
    if (p.meridiem != 0 && !p.haveTime)
        return {};
    return assemble(p);
}

} // namespace

QString numbersonly(const QString& text) {
    return keepOnly(text, isDigit);
}

QString charsonlynospaces(const QString& text) {
    // Neither the double quote nor the vertical bar is in this set, so both are removed along with
    // blanks and non-ASCII letters.
    static const QString extra = QStringLiteral(";:`@\\~!#$%^&*()_-+=,.<>?/[]{}'");
    return keepOnly(text, [](QChar c) { return isDigit(c) || isLetter(c) || extra.contains(c); });
}

// A narrower set than in charsonlynospaces: the dot, for one, is dropped, so "a.b@c" becomes
// "ab@c".
QString validcharsonly(const QString& text) {
    static const QString extra = QStringLiteral("@!#$%*:;<>+-_");
    return keepOnly(text, [](QChar c) { return isDigit(c) || isLetter(c) || extra.contains(c); });
}

// Expects digits only, as numbersonly gives them. Leading zeros and ones are stripped first, so
// "5551234567" and "15551234567" both end as "15551234567". What is left with fewer than ten
// digits comes back without a prefix.
QString fixphonenumber(const QString& digits) {
    qsizetype start = 0;
    while (start < digits.size() && (digits.at(start) == u'0' || digits.at(start) == u'1'))
        ++start;
    const QString rest = digits.mid(start);
    if (rest.size() == 10)
        return QStringLiteral("1") + rest;
    if (rest.size() > 10)
        return QStringLiteral("11") + rest;
    return rest;
}

// Uses the first open mark and the first close mark after it; a close mark further left is
// ignored. Without an open mark the result is null, and without a close mark toEnd chooses between
// the rest of the text and null.
QString textBetween(const QString& text, const QString& open, const QString& close, bool toEnd) {
    const qsizetype a = text.indexOf(open);
    if (a < 0)
        return QString();
    const qsizetype from = a + open.size();
    const qsizetype b = text.indexOf(close, from);
    if (b < 0)
        return toEnd ? text.mid(from) : QString();
    return text.mid(from, b - from);
}

// Strips plain blanks only; leading tabs and line breaks stay.
QString removelspaces(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString removechar(const QString& text, const QString& c) {
    if (c.isEmpty())
        return text;
    return QString(text).remove(c);
}

// The pattern is a regular expression, so a literal dot or bracket must be escaped by the caller.
// Matches do not overlap: "aa" occurs twice in "aaaa". An invalid or empty pattern counts as 0.
int countoccurrences(const QString& text, const QString& pattern) {
    const QRegularExpression re(pattern);
    if (!re.isValid() || pattern.isEmpty())
        return 0;
    int count = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

bool validimagetype(const QString& text) {
    // The list begins with a blank so that ".jpg" is found at 1; an empty text is found at 0 and
    // therefore fails the test.
    return QStringLiteral(" .jpg .jpeg .gif .png .bmp").indexOf(text.toLower()) > 0;
}

QString getfilenameonly(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the text is taken from 0 and returned whole. A path
    // ending in a slash gives an empty name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

qint32 randomRange(qint32 min, qint32 max) {
    if (max <= min)
        return min;
    // Both ends are included, hence the + 1. The width is computed in 64 bits because the full
    // qint32 range holds 4294967296 values, too many for 32 bits.
    const qint64 span = qint64(max) - qint64(min) + 1;
    return static_cast<qint32>(qint64(min) + QRandomGenerator::global()->bounded(span));
}

// Works in local time whatever zone the date carries. For 5 March 2024, 9:07, "YYYYMMDD" gives
// "20240305", while "SHORT" gives day, abbreviated month and "24" joined by dashes, then "9:07"
// with the hour unpadded. An invalid date or an unknown type gives an empty text.
QString getDate(const AppState& s, const QDateTime& date, const QString& type) {
    if (!date.isValid())
        return QStringLiteral("");
    const QDateTime local = date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    const QString year = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    const QString clock = QString::number(t.hour()) + u':' + twoDigits(t.minute());
    const QString day = QString::number(d.day());
    // Months count from 1 in QDate but from 0 in the name lists.
    if (type == QLatin1String("SHORT"))
        return day + u'-' + s.monthsAbbr.value(d.month() - 1) + u'-' + year.mid(2, 2) + u' ' +
               clock;
    if (type == QLatin1String("LONG"))
        return day + u'-' + s.months.value(d.month() - 1) + u'-' + year.mid(2, 2) + u' ' + clock;
    if (type == QLatin1String("LONGSHORT"))
        return day + u' ' + s.months.value(d.month() - 1) + u' ' + year;
    if (type == QLatin1String("YYYYMMDD"))
        return year + twoDigits(d.month()) + twoDigits(d.day());
    return QStringLiteral("");
}

// The order matters: exactly ten digits are taken as seconds since 1970 before the date patterns
// see them. A text that fits the ISO pattern but gives no valid moment still goes on to
// readTokens.
QDateTime readDateText(const QString& text) {
    static const QRegularExpression epoch(QStringLiteral("^\\d{10}$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (epoch.match(t).hasMatch())
        return QDateTime::fromSecsSinceEpoch(t.toLongLong());
    const QDateTime iso = readIso(t);
    if (iso.isValid())
        return iso;
    return readTokens(t);
}

QString timestampToRelative(const AppState& s, const QString& text) {
    return timestampToRelative(clockNow(s), text);
}

namespace {

// Counts elapsed time, not calendar days: "Yesterday" means 24 to 48 hours ago. Units are cut, not
// rounded, so 179 seconds give "2 minutes ago". A moment in the future gives a negative span and
// reads "Just now".
QString agoText(qint64 nowMs, qint64 momentMs) {
    const double secs = double(nowMs - momentMs) / 1000.0;
    const auto count = [secs](double unit) { return QString::number(qint64(secs / unit)); };
    if (secs < 60)
        return QStringLiteral("Just now");
    if (secs < 120)
        return QStringLiteral("About a minute ago");
    if (secs < 3600)
        return count(60) + QStringLiteral(" minutes ago");
    if (secs < 7200)
        return QStringLiteral("About an hour ago");
    if (secs < 86400)
        return QStringLiteral("About ") + count(3600) + QStringLiteral(" hours ago");
    if (secs < 172800)
        return QStringLiteral("Yesterday");
    return count(86400) + QStringLiteral(" days ago");
}

// Two digits or more at text[from, from + n), as a number; -1 when any is no digit.
int digitsAt(const QString& text, int from, int n) {
    // The caller must make sure the range lies inside the text, as at() does not accept a position
    // past the end.
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

} // namespace

QString timestampToRelative(const QDateTime& now, const QString& text) {
    const QDateTime moment = readDateText(text);
    // An unreadable date is worded as an age too, so the caller cannot tell it from the returned
    // text.
    if (!moment.isValid())
        return QStringLiteral("0 days ago");
    return agoText(now.toMSecsSinceEpoch(), moment.toMSecsSinceEpoch());
}

// Gives the UTC offset in seconds that holds for a whole local hour, or nothing when the hour has
// no single one, as when clocks change within it. The hour must be 0 to 23, or the keys of
// neighbouring days would collide.
std::optional<int> LocalHourOffsets::offsetOf(const QDate& date, int hour) {
    const qint64 key = date.toJulianDay() * 24 + hour;
    const auto it = m_byHour.constFind(key);
    if (it != m_byHour.cend())
        return *it;
    std::optional<int> offset;
    // Both ends of the hour are tested. Comparing the times with what was asked for also catches
    // an hour skipped by a clock change, where Qt may move the time to a valid one.
    const QDateTime first(date, QTime(hour, 0));
    const QDateTime last(date, QTime(hour, 59, 59, 999));
    if (first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc() &&
        first.time() == QTime(hour, 0) && last.time() == QTime(hour, 59, 59, 999))
        offset = first.offsetFromUtc();
    // A missing offset is stored as well, so a difficult hour is not worked out again for each
    // text.
    m_byHour.insert(key, offset);
    return offset;
}

QString timestampToRelative(qint64 nowMs, const QString& text, LocalHourOffsets& offsets) {
    // "yyyy-MM-dd hh:mm:ss" exactly, in local time.
    if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' &&
        (text.at(10) == u' ' || text.at(10) == u'T') && text.at(13) == u':' &&
        text.at(16) == u':') {
        // digitsAt gives -1 for a non-digit. QDate and QTime refuse that as month, day, hour,
        // minute or second, but QDate accepts negative years, hence the separate year test below.
        const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
        const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
        if (date.isValid() && time.isValid() && date.year() >= 0) {
            if (const auto offset = offsets.offsetOf(date, time.hour())) {
                // 2440588 is the Julian day of 1 January 1970, so this is the local clock reading
                // in milliseconds since then. Subtracting the offset gives UTC: midnight on 2
                // January 1970 is 86400000, and at an offset of 3600 the moment is 82800000.
                const qint64 local = (date.toJulianDay() - 2440588) * 86400000LL +
                                     qint64(time.msecsSinceStartOfDay());
                return agoText(nowMs, local - qint64(*offset) * 1000);
            }
        }
    }
    // Other layouts, and hours without a single offset, take the slower full reading.
    const QDateTime moment = readDateText(text);
    if (!moment.isValid())
        return QStringLiteral("0 days ago");
    return agoText(nowMs, moment.toMSecsSinceEpoch());
}

// "125" gives "2:05 m:s". Below 60 the text itself is returned with the unit, so a text without a
// leading number is kept as well: "abc" gives "abc sec".
QString timetostring(const QString& seconds) {
    const qint64 n = leadingNumber(seconds.trimmed(), true).value_or(0);
    if (n < 60)
        return seconds + QStringLiteral(" sec");
    const qint64 m = n / 60;
    return QString::number(m) + u':' + twoDigits(int(n - 60 * m)) + QStringLiteral(" m:s");
}

// Only the number asked for is reduced to digits; a stored number must already be plain digits to
// match.
QString getcontactfromnumber(const AppState& s, const QString& number) {
    const QString digits = numbersonly(number);
    QString name = QStringLiteral("");
    if (digits.isEmpty())
        return name;
    static const QStringList fields = {contactfield::PhoneNumber, contactfield::HomeNumber,
                                       contactfield::OfficeNumber, contactfield::MobileNumber};
    for (const Record& r : s.dpclistControl.rows()) {
        for (const QString& f : fields) {
            if (r.str(f) == digits) {
                name = r.str(contactfield::Name);
                // Leaves only the loop over the fields. The search goes on through the rows, so
                // when several contacts share a number the last one gives the name.
                break;
            }
        }
    }
    return name;
}

void garbagecollection(AppState&) {
    // Freed memory is gone at once in C++; what is left is handing the allocator's free pages
    // back after a screen's widgets went away.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Reads the digits at the very start and ignores what follows: "12abc" gives 12. Leading blanks
// are not skipped, and a sign without a digit gives nothing, which differs from a real 0.
std::optional<qint64> leadingNumber(QStringView text, bool allowSign) {
    qsizetype i = 0;
    bool negative = false;
    if (allowSign && i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i >= text.size() || !isDigit(text.at(i)))
        return std::nullopt;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 v = 0;
    for (; i < text.size() && isDigit(text.at(i)); ++i) {
        const int digit = text.at(i).unicode() - u'0';
        // The test comes before the multiplication because signed overflow is undefined. With v at
        // 922337203685477580 a next digit 7 still fits exactly, while 8 makes the limit one
        // smaller and gives kMax. Once there, further digits keep it there.
        v = (v > (kMax - digit) / 10) ? kMax : v * 10 + digit; // saturate, never wrap
    }
    return negative ? -v : v;
}

} // namespace ozlet
