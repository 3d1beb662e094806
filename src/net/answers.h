#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ozlet {

// URL-encoded answer variables ("a=1&b=two"), in order: split on "&", then on the first "=",
// each side decoded ("+" is a blank). An item without "=" is a name with the value "".
// value() gives the first value of a name, null when absent.
class AnswerVars {
public:
    static AnswerVars parse(const QString& answer);
    QString value(const QString& name) const;
    bool has(const QString& name) const;
    const QList<QPair<QString, QString>>& items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};

// "1data": the result digit (-1 when the answer does not start with an ASCII digit) and the
// text after the first character ("" for an empty answer).
struct ResultDigit {
    int digit = -1;
    QString data;
};
ResultDigit readResultDigit(const QString& answer);

// The XML part of an answer: from the first "<" on; "" when there is none.
QString xmlFromFirstLt(const QString& answer);

// Tagged text: the value between the first "<tag>" and the first "</tag>" of the whole
// answer. Null (absent) when the opening tag is missing or its first occurrence stands at
// index 0; "" (present, empty) when the first closing tag is missing or comes before the end
// of that opening tag.
QString taggedValue(const QString& answer, const QString& tag);

} // namespace ozlet
