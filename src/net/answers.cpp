/*
 * Turns the text of a server answer into values, for three shapes: form-encoded variables, a
 * leading digit followed by data, and text that holds markup. AnswerVars::parse splits and decodes
 * everything up front, so later lookups just scan the decoded list in order. The other functions
 * keep no state and work by plain index searches, not by parsing XML.
 */
#include "net/answers.h"

#include <QByteArray>

#include "net/hex_digit.h"

namespace ozlet {

namespace {

// Form-style decoding: "+" is a blank, then "%XX" escapes; a "%" without two hex digits
// stays as it is.
QString formDecode(QStringView text) {
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '+') {
            // Both digits must lie inside the text: in "%41" the last index is 2 and the escape
            // becomes "A", while a trailing "%4" is copied as it stands.
            out += ' ';
        } else if (c == '%' && i + 2 < in.size() && hexDigitValue(in.at(i + 1)) >= 0 &&
                   hexDigitValue(in.at(i + 2)) >= 0) {
            out += char(hexDigitValue(in.at(i + 1)) * 16 + hexDigitValue(in.at(i + 2)));
            i += 2;
        } else {
            out += c;
        }
    }
    // Converted only once all bytes are collected, because one character can span several escapes:
    // "%C3%A9" is two bytes but one letter.
    return QString::fromUtf8(out);
}

} // namespace

AnswerVars AnswerVars::parse(const QString& answer) {
    AnswerVars vars;
    const QStringView all(answer);
    qsizetype start = 0;
    // Splitting comes before decoding, so an escaped "%26" in a value does not start a new item.
    while (start <= all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('&'), start);
        if (end < 0)
            end = all.size();
        const QStringView item = all.mid(start, end - start);
        if (!item.isEmpty()) {
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq < 0)
                vars.m_items.append({formDecode(item), QLatin1String("")});
            else
                vars.m_items.append({formDecode(item.left(eq)), formDecode(item.mid(eq + 1))});
        }
        start = end + 1;
    }
    return vars;
}

QString AnswerVars::value(const QString& name) const {
    for (const auto& item : m_items) {
        if (item.first == name)
            return item.second;
    }
    return QString();
}

bool AnswerVars::has(const QString& name) const {
    for (const auto& item : m_items) {
        if (item.first == name)
            return true;
    }
    return false;
}

ResultDigit readResultDigit(const QString& answer) {
    ResultDigit result;
    if (answer.isEmpty()) {
        result.data = QLatin1String("");
        return result;
    }
    const char16_t first = answer.at(0).unicode();
    // The first character is dropped from the data whether or not it is a digit: "-1" gives digit
    // -1 and data "1".
    if (first >= u'0' && first <= u'9')
        result.digit = first - u'0';
    result.data = answer.mid(1);
    return result;
}

QString xmlFromFirstLt(const QString& answer) {
    const qsizetype at = answer.indexOf(QLatin1Char('<'));
    if (at < 0)
        return QLatin1String("");
    return answer.mid(at);
}

QString taggedValue(const QString& answer, const QString& tag) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    const qsizetype at = answer.indexOf(open);
    // With tag "a", "1<a>x</a>" has the opening tag at 1, so the value runs from 4 to 5 and is
    // "x".
    if (at <= 0)
        return QString();
    const qsizetype from = at + open.size();
    const qsizetype end = answer.indexOf(close);
    // A closing tag that is missing or comes first leaves the item present but empty.
    if (end < from)
        return QLatin1String("");
    return answer.mid(from, end - from);
}

} // namespace ozlet
