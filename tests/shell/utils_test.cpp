/*
 * Runs the small shell helpers for text, phone keys, dates, ages, durations, random numbers and
 * contact lookup on chosen inputs and compares what they return. Where a slot has a partner ending
 * in _data, Qt Test calls the partner first to fill a table, then runs the slot once for each row.
 * The slots that need app state build their own fake platform and AppState, so no contacts or
 * clock setting pass from one to the next. The time zone is the shared state: it belongs to the
 * process, is set before the first test, and the date expectations are worked out for it.
 */
#include <QTest>
#include <QTimeZone>
#include <ctime>

#include "shell/app_state.h"
#include "shell/local_dates.h"
#include "shell/shell_start.h"
#include "shell/utils.h"
#include "support/contact_rows.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {

// Half a minute into the new year, local time.
QDateTime newYear() {
    // With no zone given, QDateTime takes local time, so this is 05:00:30 UTC under the zone set
    // in initTestCase. Being only 30 seconds past midnight, an age of 59 seconds already reaches
    // back into the old year.
    return QDateTime(QDate(2026, 1, 1), QTime(0, 0, 30));
}

} // namespace

class UtilsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots, and skips them if it fails.
    void initTestCase() {
        // Five hours west of UTC, no daylight saving: local and UTC differ across a date line.
        qputenv("TZ", "EST5");
        // Changing the variable alone does not make the C library read it again; tzset does.
        tzset();
        // Proves that the zone took effect: midnight UTC on 1 January is 19:00 on 31 December five
        // hours west. Without this check a zone that did not apply would show up as puzzling
        // failures in the date tables.
        QCOMPARE(QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()).toLocalTime().date(),
                 QDate(2025, 12, 31));
    }

    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("number punctuation") << "numbersonly"
                                            << "+1 (555) 123-4567"
                                            << "15551234567";
        // The two escapes are an Arabic-Indic three and a full-width five. Unicode counts both as
        // digits, so a filter built on QChar::isDigit would keep them; here only the ASCII 4 and 2
        // may stay.
        QTest::newRow("non-ASCII digits")
            << "numbersonly" << QString::fromUtf8("4\u0663\uFF15x2") << "42";
        QTest::newRow("empty") << "numbersonly"
                               << ""
                               << "";
        // Five characters go: the space, the bar, the double quote, the accented letter and the
        // tab. The rest of the URL must come through in its order.
        QTest::newRow("url") << "charsonlynospaces"
                             << QString::fromUtf8(
                                    "http://h.test/a b?x=1&y='2';[z]{w}~^`@\\|\"\u00e9\t")
                             << "http://h.test/ab?x=1&y='2';[z]{w}~^`@\\";
        QTest::newRow("all kept") << "charsonlynospaces"
                                  << ";:`@\\~!#$%^&*()_-+=,.<>?/[]{}'"
                                  << ";:`@\\~!#$%^&*()_-+=,.<>?/[]{}'";
        QTest::newRow("valid set") << "validcharsonly"
                                   << "aZ09@!#$%*:;<>+-_"
                                   << "aZ09@!#$%*:;<>+-_";
        // The full stop, slash, ampersand and brackets dropped here are kept by charsonlynospaces,
        // so the two filters cannot stand in for each other.
        QTest::newRow("invalid dropped")
            << "validcharsonly" << QString::fromUtf8("a b|c\"d&e^f(g).h,i\u00fc/j") << "abcdefghij";
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QString got;
        // The last branch takes every other name, so a new row with a misspelt filter would be run
        // through validcharsonly.
        if (filter == "numbersonly")
            got = numbersonly(in);
        else if (filter == "charsonlynospaces")
            got = charsonlynospaces(in);
        else
            got = validcharsonly(in);
        QCOMPARE(got, out);
    }

    // Both sides of a phone-number comparison go through numbersonly, then fixphonenumber.
    void phoneNumberKey_data() {
        // The rows follow one rule: the leading run of 0s and 1s goes, then ten remaining digits
        // get a 1 in front, twelve get 11, and nine or fewer stay as they are. For example
        // 0015551234567 loses 001, leaves 5551234567 and becomes 15551234567.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("ten digits") << "5551234567"
                                    << "15551234567";
        QTest::newRow("behind a 1") << "15551234567"
                                    << "15551234567";
        QTest::newRow("behind 001") << "0015551234567"
                                    << "15551234567";
        QTest::newRow("written with punctuation") << "+1 (555) 123-4567"
                                                  << "15551234567";
        // Twelve digits, 442079460958, remain and get 11 in front. The two rows below write the
        // same number with 00 and 011, and must reach the same key.
        QTest::newRow("00 international") << "+44 20 7946 0958"
                                          << "11442079460958";
        QTest::newRow("00 prefix") << "00442079460958"
                                   << "11442079460958";
        QTest::newRow("011 prefix") << "011 44 20 7946 0958"
                                    << "11442079460958";
        // Ten digits are typed, but only nine are left once the 0 is gone, so no 1 is added: the
        // count is taken after the stripping.
        QTest::newRow("national behind 0") << "020 794 6095"
                                           << "207946095";
        // The run 1, 0, 1 goes as a whole, which leaves seven digits and so no prefix.
        QTest::newRow("leading run takes inner 0") << "1015551234"
                                                   << "5551234";
        // Nothing is left after the run, so such a number has the same key as an empty one.
        QTest::newRow("ones only") << "1111"
                                   << "";
        QTest::newRow("zeros and ones") << "0101"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("short") << "911"
                               << "911";
    }
    void phoneNumberKey() {
        QFETCH(QString, number);
        QFETCH(QString, key);
        QCOMPARE(fixphonenumber(numbersonly(number)), key);
        // The prefix that was added is itself part of the leading run, so a second pass strips it
        // and puts it back: 11442079460958 goes to 442079460958 and returns to 11442079460958.
        QCOMPARE(fixphonenumber(key), key); // a key stays a key
    }

    void textHelpers() {
        QCOMPARE(removelspaces("   a b "), QString("a b "));
        // Only the space character counts as leading blank; a tab stops the stripping at once.
        QCOMPARE(removelspaces("\ta"), QString("\ta"));
        QCOMPARE(removelspaces("   "), QString(""));
        QCOMPARE(removechar("O'Neil's", "'"), QString("ONeils"));
        QCOMPARE(removechar("say \"hi\"", "\""), QString("say hi"));
        QCOMPARE(countoccurrences("a<unread>b<unread>", "<unread>"), 2);
        QCOMPARE(countoccurrences("plain text", "<unread>"), 0);
        QCOMPARE(countoccurrences("_it_ and _more_", "_"), 4);
        // The second argument is read as a regular expression, and a lone bracket does not
        // compile; the answer must then be 0.
        QCOMPARE(countoccurrences("x", "("), 0); // bad pattern
        QCOMPARE(getfilenameonly("a/b/c.jpg"), QString("c.jpg"));
        // The name is what follows the last slash, so a path ending in one has an empty name.
        QCOMPARE(getfilenameonly("a/b/"), QString(""));
        QCOMPARE(getfilenameonly("name.png"), QString("name.png"));
        QCOMPARE(getfilenameonly(""), QString(""));
    }

    void imageTypes_data() {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("image");
        QTest::newRow("jpg") << "jpg" << true;
        QTest::newRow("upper case") << "JPEG" << true;
        QTest::newRow("mixed") << "Png" << true;
        QTest::newRow("bmp") << "bmp" << true;
        // A part of a listed type is enough: "eg" passes as the end of "jpeg".
        QTest::newRow("fragment") << "eg" << true;
        // Every string contains the empty text, so a bare substring test would accept this row.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not listed") << "tiff" << false;
        QTest::newRow("at the start only") << " .jpg" << false;
    }
    void imageTypes() {
        QFETCH(QString, ext);
        QFETCH(bool, image);
        QCOMPARE(validimagetype(ext), image);
    }

    void textBetweenTags_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toEnd");
        QTest::addColumn<QString>("inside");
        QTest::newRow("closed") << "a<vid>u.flv</vid>b" << false << "u.flv";
        QTest::newRow("first of two") << "<vid>1</vid><vid>2</vid>" << true << "1";
        // Without the opening tag there is nothing to return, even when toEnd is set.
        QTest::newRow("no open") << "u.flv</vid>" << true << "";
        // toEnd decides what a missing closing tag means: the rest of the text here, an empty
        // result in the next row.
        QTest::newRow("cut off, to the end") << "<vid>u.fl" << true << "u.fl";
        QTest::newRow("cut off, nothing") << "<vid>u.fl" << false << "";
        // The closing tag counts only after the opening one. Taking the first one found anywhere
        // would put the end of the range before its start.
        QTest::newRow("close before open") << "</vid><vid>x" << false << "";
    }
    void textBetweenTags() {
        QFETCH(QString, text);
        QFETCH(bool, toEnd);
        QFETCH(QString, inside);
        QCOMPARE(textBetween(text, QStringLiteral("<vid>"), QStringLiteral("</vid>"), toEnd),
                 inside);
    }

    // Nine values over 90000 draws give about 10000 each, with a standard deviation near 94, so
    // limits 1500 away are not missed by chance. They still catch a range scaled by rounding,
    // where each end gets half a share, about 5625.
    void randomRangeIsUniformWithBothEnds() {
        QList<int> counts(9, 0);
        const int draws = 90000;
        for (int i = 0; i < draws; ++i) {
            const qint32 v = randomRange(20, 28);
            // Must come before the count below: QVERIFY leaves the function on failure, which
            // keeps v - 20 within the nine entries.
            QVERIFY(v >= 20 && v <= 28);
            ++counts[v - 20];
        }
        for (int c : counts)
            QVERIFY2(c > 8500 && c < 11500, qPrintable(QString::number(c)));
        QCOMPARE(randomRange(5, 5), 5);
        // With the limits reversed, the first argument comes back.
        QCOMPARE(randomRange(9, 3), 9);
        // The distance between these limits is 4294967295, more than a qint32 can hold.
        const qint32 wide =
            randomRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        Q_UNUSED(wide); // no overflow on the widest range (UBSan watches)
    }

    void dates_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("out");
        const QDateTime lastDay(QDate(2025, 12, 31), QTime(0, 5));
        // The day and hour are not padded, but the minutes are: five past midnight is 0:05.
        QTest::newRow("short") << lastDay << "SHORT"
                               << "31-DEC-25 0:05";
        QTest::newRow("long") << lastDay << "LONG"
                              << "31-December-25 0:05";
        QTest::newRow("longshort") << lastDay << "LONGSHORT"
                                   << "31 December 2025";
        QTest::newRow("yyyymmdd") << lastDay << "YYYYMMDD"
                                  << "20251231";
        // The type is matched with its case, and one that is not known gives an empty text.
        QTest::newRow("lower-case type") << lastDay << "short"
                                         << "";
        QTest::newRow("unknown type") << lastDay << ""
                                      << "";
        const QDateTime early(QDate(2007, 3, 4), QTime(9, 0));
        QTest::newRow("single digits") << early << "SHORT"
                                       << "4-MAR-07 9:00";
        QTest::newRow("month with two digits") << early << "YYYYMMDD"
                                               << "20070304";
        // A moment given in UTC is shown in local time: still the old year here.
        const QDateTime utc(QDate(2026, 1, 1), QTime(3, 30), QTimeZone::utc());
        QTest::newRow("utc to local") << utc << "SHORT"
                                      << "31-DEC-25 22:30";
        QTest::newRow("invalid") << QDateTime() << "SHORT"
                                 << "";
    }
    void dates() {
        QFETCH(QDateTime, date);
        QFETCH(QString, type);
        QFETCH(QString, out);
        FakePlatform fp;
        AppState s(fp.platform());
        setShellStartValues(s); // the month names
        QCOMPARE(getDate(s, date, type), out);
    }

    // Texts without a zone are expected as local moments, those with a zone or offset as UTC ones.
    // The two differ by five hours here, so a zone that is ignored or wrongly applied fails the
    // row.
    void readsDateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        const QDateTime local(QDate(2025, 12, 31), QTime(23, 59));
        const QDateTime utc(QDate(2025, 12, 31), QTime(23, 59, 59), QTimeZone::utc());
        QTest::newRow("chat form") << "Dec 31 2025 23:59" << local;
        QTest::newRow("chat form, one-digit hour")
            << "Jan 1 2026 0:05" << QDateTime(QDate(2026, 1, 1), QTime(0, 5));
        QTest::newRow("short form") << "31-DEC-25 23:59" << local;
        QTest::newRow("sql") << "2025-12-31 23:59:00" << local;
        QTest::newRow("iso utc") << "2025-12-31T23:59:59Z" << utc;
        // One hour ahead of UTC, 00:59:59 on 1 January is 23:59:59 on 31 December.
        QTest::newRow("iso offset") << "2026-01-01T00:59:59+01:00" << utc;
        QTest::newRow("rfc 2822") << "Wed, 31 Dec 2025 23:59:59 GMT" << utc;
        QTest::newRow("rfc 2822 numeric zone") << "Wed, 31 Dec 2025 23:59:59 +0000" << utc;
        QTest::newRow("browser") << "Wed Dec 31 2025 18:59:59 GMT-0500 (Eastern Standard Time)"
                                 << utc;
        QTest::newRow("unix date") << "Wed Dec 31 18:59:59 EST 2025" << utc;
        QTest::newRow("us numeric pm") << "12/31/2025 11:59 pm" << local;
        QTest::newRow("full month") << "December 31, 2025 11:59pm" << local;
        // A text of digits alone counts seconds since 1970 in UTC; this one is the last second of
        // 2025.
        QTest::newRow("unix seconds") << "1767225599" << utc;
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("word") << "yesterday" << QDateTime();
        // Impossible dates must be refused, not rolled over into March.
        QTest::newRow("no such day") << "Feb 30 2025 10:00" << QDateTime();
        QTest::newRow("no such hour") << "2025-12-31 24:30:00" << QDateTime();
        QTest::newRow("no year") << "Dec 31 23:59" << QDateTime();
        QTest::newRow("13 pm") << "12/31/2025 13:00 pm" << QDateTime();
        // The whole text has to fit a form; a good date at its start is not enough.
        QTest::newRow("trailing junk") << "Dec 31 2025 23:59 later" << QDateTime();
    }
    void readsDateTexts() {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        const QDateTime got = readDateText(text);
        // Validity is compared first because an invalid date has no moment to compare. Valid ones
        // are compared as milliseconds, so it does not matter which zone the result is expressed
        // in.
        QCOMPARE(got.isValid(), moment.isValid());
        if (moment.isValid())
            QCOMPARE(got.toMSecsSinceEpoch(), moment.toMSecsSinceEpoch());
    }

    // The rows sit on both sides of each threshold. Units are cut, not rounded: 3599 seconds is 59
    // minutes, and 86399 seconds is 23 hours.
    void relativeAges_data() {
        QTest::addColumn<qint64>("ago"); // seconds before now; text built in local time
        QTest::addColumn<QString>("phrase");
        QTest::newRow("59 s") << qint64(59) << "Just now";
        QTest::newRow("60 s") << qint64(60) << "About a minute ago";
        QTest::newRow("119 s") << qint64(119) << "About a minute ago";
        QTest::newRow("120 s") << qint64(120) << "2 minutes ago";
        QTest::newRow("3599 s") << qint64(3599) << "59 minutes ago";
        QTest::newRow("3600 s") << qint64(3600) << "About an hour ago";
        QTest::newRow("7199 s") << qint64(7199) << "About an hour ago";
        QTest::newRow("7200 s") << qint64(7200) << "About 2 hours ago";
        QTest::newRow("86399 s") << qint64(86399) << "About 23 hours ago";
        // "Yesterday" goes by elapsed seconds, from 86400 up to 172799, and not by the calendar
        // date.
        QTest::newRow("86400 s") << qint64(86400) << "Yesterday";
        QTest::newRow("172799 s") << qint64(172799) << "Yesterday";
        QTest::newRow("172800 s") << qint64(172800) << "2 days ago";
        QTest::newRow("a year and more") << qint64(400 * 86400) << "400 days ago";
        // A date in the future, as from a clock that runs ahead, reads as now and not as a
        // negative age.
        QTest::newRow("an hour ahead") << qint64(-3600) << "Just now";
    }
    void relativeAges() {
        QFETCH(qint64, ago);
        QFETCH(QString, phrase);
        FakePlatform fp;
        fp.clock.setNow(newYear());
        AppState s(fp.platform());
        // The text carries no zone, so the age is right only if the reader takes it as local time,
        // as it was written.
        const QString text = newYear().addSecs(-ago).toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(timestampToRelative(s, text), phrase);
        LocalHourOffsets offsets;
        // The overload that takes the current time and an offset store must give the same phrase
        // as the one that reads the clock from the state.
        QCOMPARE(timestampToRelative(newYear().toMSecsSinceEpoch(), text, offsets), phrase);
    }

    // A list read with the hour offsets kept says what each date alone would, also on the days
    // the clocks change and in the hour that does not exist.
    void relativeAgesAcrossClockChanges() {
        // This zone moves its clocks forward on the second Sunday in March and back on the first
        // Sunday in November, which in 2026 are 8 March and 1 November.
        qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
        tzset();
        const QDateTime now(QDate(2026, 11, 2), QTime(12, 0), QTimeZone::utc());
        // One store serves all the days below, so an offset kept for one hour and wrongly used for
        // another would show as a different phrase.
        LocalHourOffsets offsets;
        for (const QDate day : {QDate(2026, 3, 8), QDate(2026, 11, 1), QDate(2026, 11, 2)}) {
            // Steps of seven minutes visit every hour of the day at least eight times, including
            // the skipped hour in March and the repeated one in November.
            for (int minute = 0; minute < 24 * 60; minute += 7) {
                const QString text =
                    day.toString("yyyy-MM-dd") +
                    QTime(minute / 60, minute % 60, minute % 60).toString(" HH:mm:ss");
                // The expected phrase comes from the overload without a store, so this checks that
                // the two agree; fixed phrases are checked in relativeAges.
                QCOMPARE(timestampToRelative(now.toMSecsSinceEpoch(), text, offsets),
                         timestampToRelative(now, text));
            }
        }
        // Texts outside the plain form or without a real time: a T separator in the skipped hour,
        // month 13, hour 24, year 0 and a letter in the hour. Both overloads must treat them
        // alike.
        for (const QString& text :
             {QStringLiteral("2026-03-08T02:30:00"), QStringLiteral("2026-13-08 02:30:00"),
              QStringLiteral("2026-03-08 24:30:00"), QStringLiteral("0000-03-08 12:30:00"),
              QStringLiteral("2026-03-08 1a:30:00")})
            QCOMPARE(timestampToRelative(now.toMSecsSinceEpoch(), text, offsets),
                     timestampToRelative(now, text));
        // Puts the zone back for the slots that run after this one.
        qputenv("TZ", "EST5");
        tzset();
    }

    // The texts callers really pass, across the day and the year line.
    void relativeAgesOfCallerForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("last minute of the old year") << "Dec 31 2025 23:59"
                                                     << "About a minute ago";
        // From midnight to 30 seconds past the next midnight is 86430 seconds, just over the
        // one-day threshold.
        QTest::newRow("start of the old day") << "Dec 31 2025 0:00"
                                              << "Yesterday";
        QTest::newRow("two days back") << "Dec 30 2025 0:00"
                                       << "2 days ago";
        // 23:59 UTC is 18:59 local, five hours and 90 seconds before the test's now. Read as local
        // time it would be about a minute ago.
        QTest::newRow("zone honoured") << "2025-12-31T23:59:00Z"
                                       << "About 5 hours ago";
        // A text that gives no date has its own phrase, distinct from the "Just now" of a fresh
        // one.
        QTest::newRow("empty") << ""
                               << "0 days ago";
        QTest::newRow("unreadable") << "sometime"
                                    << "0 days ago";
    }
    void relativeAgesOfCallerForms() {
        QFETCH(QString, text);
        QFETCH(QString, phrase);
        FakePlatform fp;
        fp.clock.setNow(newYear());
        AppState s(fp.platform());
        QCOMPARE(timestampToRelative(s, text), phrase);
    }

    void durations_data() {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("out");
        QTest::newRow("7") << "7"
                           << "7 sec";
        QTest::newRow("59") << "59"
                            << "59 sec";
        QTest::newRow("60") << "60"
                            << "1:00 m:s";
        QTest::newRow("605") << "605"
                             << "10:05 m:s";
        // There is no hour unit; the minutes run on past 59, so 3661 seconds is 61:01.
        QTest::newRow("an hour stays minutes") << "3600"
                                               << "60:00 m:s";
        QTest::newRow("3661") << "3661"
                              << "61:01 m:s";
        QTest::newRow("fraction cut") << "60.9"
                                      << "1:00 m:s";
        // Below 60 the input text itself is put before "sec", so its fraction stays, while 60.9 is
        // cut to 60 before it is split. The empty and non-numeric rows below show the same
        // pass-through.
        QTest::newRow("fraction below 60 kept as given") << "59.9"
                                                         << "59.9 sec";
        QTest::newRow("empty") << ""
                               << " sec";
        QTest::newRow("no number") << "abc"
                                   << "abc sec";
        QTest::newRow("negative") << "-5"
                                  << "-5 sec";
    }
    void durations() {
        QFETCH(QString, seconds);
        QFETCH(QString, out);
        QCOMPARE(timetostring(seconds), out);
    }

    void contactFromNumber() {
        FakePlatform fp;
        AppState s(fp.platform());
        QCOMPARE(getcontactfromnumber(s, "15551234567"), QString("")); // empty list
        // A row whose numbers are all empty, placed to catch a search without digits that would
        // match it.
        s.dpclistControl.append(
            test::ContactRow("").name("Phone Book Entry").phone("").mobile("").home("").office(""));
        s.dpclistControl.append(
            test::ContactRow("ann").name("Ann (ann)").phone("15551234567").mobile("442079460"));
        s.dpclistControl.append(
            test::ContactRow("bob").name("Bob (bob)").home("19995550000").office("15551234567"));
        // The search is reduced to digits first and then fits both Ann's phone and Bob's office
        // number; the row added last wins.
        QCOMPARE(getcontactfromnumber(s, "+1 (555) 123-4567"), QString("Bob (bob)")); // the later
        QCOMPARE(getcontactfromnumber(s, "442-079-460"), QString("Ann (ann)"));
        // Only punctuation is removed, so the ten-digit form does not find the stored number with
        // its leading 1.
        QCOMPARE(getcontactfromnumber(s, "5551234567"), QString("")); // not passed through the key
        // No digits are left to search for, and the row with empty numbers must not count as a
        // match.
        QCOMPARE(getcontactfromnumber(s, "---"), QString(""));
        QCOMPARE(getcontactfromnumber(s, ""), QString(""));
    }

    // Frees 4 MiB in 64 blocks, then makes the call twice in a row. No result is compared; the
    // test passes if both calls return.
    void garbageCollectionRuns() {
        FakePlatform fp;
        AppState s(fp.platform());
        QList<QByteArray> blocks;
        for (int i = 0; i < 64; ++i)
            blocks.append(QByteArray(64 * 1024, 'x'));
        blocks.clear();
        garbagecollection(s);
        garbagecollection(s);
    }
};

// Builds a main with a QCoreApplication, so the tests need no display. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(UtilsTest)
#include "utils_test.moc"
