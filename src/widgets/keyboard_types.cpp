/*
 * Builds the five keyboard layouts as fixed data: rows of key specifications, each with its text,
 * design size and kind. Small helpers make single keys, runs of character keys and the bottom row
 * that letters and symbols share, and one function per family joins these into a layout. The table
 * gathers the results under their public names the first time it is asked for. Both lookups only
 * read it, so a reference handed out by one stays good for later calls.
 */
#include "widgets/keyboard_types.h"

#include <QHash>

namespace ozlet {

const QString KeyBoardTypes::NUMBER_PAD = QStringLiteral("number_pad");
const QString KeyBoardTypes::NUMERIC = QStringLiteral("numeric");
const QString KeyBoardTypes::NUMERIC_ALT = QStringLiteral("numeric_alt");
const QString KeyBoardTypes::ALPHABETS_LOWER = QStringLiteral("alphabets_lower");
const QString KeyBoardTypes::ALPHABETS_UPPER = QStringLiteral("alphabets_upper");

namespace {

// Design sizes.
constexpr int kKey = 80;       // character keys, "{del}", "{shift}", "ALT", "{tab}", "/", ".", ","
constexpr int kSpace = 300;    // "{space}"
constexpr int kEnter = 150;    // "enter", and the number pad's two function keys
constexpr int kSwitch = 100;   // "?123", "ABC"
constexpr int kPadKey = 100;   // number-pad digits
constexpr int kHeight = 80;    // every key but the number pad's digits
constexpr int kPadHeight = 70; // number-pad digits

KeySpec light(const QString& c) {
    return {c, kKey, kHeight, QStringLiteral("L")};
}
KeySpec dark(const QString& c, int w = kKey) {
    return {c, w, kHeight, QStringLiteral("D")};
}

// One light key per character of the text.
KeyRowSpec lights(const QString& chars) {
    KeyRowSpec row;
    // Steps through UTF-16 units, so the text may hold only characters that fit in one QChar; one
    // beyond that range would turn into two keys.
    for (const QChar ch : chars)
        row.append(light(QString(ch)));
    return row;
}

// The widths add up to 100 + 80 + 300 + 80 + 150 = 710 design units, so this row is narrower than
// a full one and the view centres it.
KeyRowSpec bottomRow(const QString& switchKey, const QString& second) {
    return {dark(switchKey, kSwitch), dark(second), dark(QStringLiteral("{space}"), kSpace),
            dark(QStringLiteral(".")), dark(QStringLiteral("enter"), kEnter)};
}

// A first row of ten keys takes 10 x 80 = 800 units, the full design width. The view's nine gaps
// of 3 pixels, 27 in all, then have to fit in the 40 it holds back.
KeyLayout letters(const QString& row1, const QString& row2, const QString& row3) {
    KeyRowSpec third{dark(QStringLiteral("{shift}"))};
    third += lights(row3);
    third.append(dark(QStringLiteral("{del}")));
    return {lights(row1), lights(row2), third,
            bottomRow(QStringLiteral("?123"), QStringLiteral("/"))};
}

KeyLayout numeric() {
    KeyRowSpec third{dark(QStringLiteral("{tab}"))};
    third += lights(QStringLiteral("!\"':;,?"));
    third.append(dark(QStringLiteral("{del}")));
    return {lights(QStringLiteral("1234567890")), lights(QStringLiteral("@#$%*-+()")), third,
            bottomRow(QStringLiteral("ABC"), QStringLiteral("/"))};
}

KeyLayout numericAlt() {
    KeyRowSpec second{dark(QStringLiteral("{tab}"))};
    second += lights(QString::fromUtf8("\u20A4#\u20AC\u00B0^_=[]"));
    KeyRowSpec third{dark(QStringLiteral("ALT"))};
    third += lights(QString::fromUtf8("\u2122\u00AE\u00A9\u00B6/<>"));
    third.append(dark(QStringLiteral("{del}")));
    return {lights(QString::fromUtf8("~`|\u2022\u221A\u03C0\u00F7x{}")), second, third,
            bottomRow(QStringLiteral("ABC"), QStringLiteral(","))};
}

KeyLayout numberPad() {
    KeyLayout rows;
    for (const char* chars : {"123", "456", "789", "*0#"}) {
        KeyRowSpec row;
        for (const char* p = chars; *p != '\0'; ++p)
            row.append({QString(QLatin1Char(*p)), kPadKey, kPadHeight, QStringLiteral("L")});
        rows.append(row);
    }
    // Two keys of 150 match the 300 units of the three digits above them, so the pad's edges line
    // up but for one gap.
    rows.append({dark(QStringLiteral("{del}"), kEnter), dark(QStringLiteral("enter"), kEnter)});
    return rows;
}

const QHash<QString, KeyLayout>& table() {
    static const QHash<QString, KeyLayout> layouts{
        {KeyBoardTypes::ALPHABETS_LOWER,
         letters(QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                 QStringLiteral("zxcvbnm"))},
        {KeyBoardTypes::ALPHABETS_UPPER,
         letters(QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL"),
                 QStringLiteral("ZXCVBNM"))},
        {KeyBoardTypes::NUMERIC, numeric()},
        {KeyBoardTypes::NUMERIC_ALT, numericAlt()},
        {KeyBoardTypes::NUMBER_PAD, numberPad()},
    };
    return layouts;
}

} // namespace

bool KeyBoardTypes::isLayout(const QString& name) {
    return table().contains(name);
}

const KeyLayout& KeyBoardTypes::layout(const QString& name) {
    // Static, because the caller gets a reference that must outlive this call.
    static const KeyLayout none;
    const auto it = table().constFind(name);
    return it == table().constEnd() ? none : *it;
}

} // namespace ozlet
