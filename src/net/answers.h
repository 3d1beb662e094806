#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ozlet {

// URL-encoded answer variables ("a=1&b=two"), decoded, in order; value() is null when absent.
class AnswerVars {
public:
    static AnswerVars parse(const QString& answer);
    QString value(const QString& name) const;
    bool has(const QString& name) const;
    const QList<QPair<QString, QString>>& items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};

// "1data": the result digit (or -1 when the answer does not start with a digit) and the rest.
struct ResultDigit {
    int digit = -1;
    QString data;
};
ResultDigit readResultDigit(const QString& answer);

// The XML part of an answer: from the first "<" on; "" when there is none.
QString xmlFromFirstLt(const QString& answer);

// Tagged text: the value between the first "<tag>" and the first "</tag>" of the whole
// answer. Null (absent) when the opening tag is missing, stands at index 0, or no closing
// tag follows it.
QString taggedValue(const QString& answer, const QString& tag);

} // namespace ozlet
