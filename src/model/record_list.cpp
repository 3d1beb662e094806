#include "model/record_list.h"

#include <algorithm>

namespace ozlet {

Record::Record(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    for (const auto& [name, value] : fields)
        m_fields.insert(name, value);
}

QString Record::str(const QString& field) const
{
    const auto it = m_fields.constFind(field);
    if (it == m_fields.constEnd() || !it->isValid())
        return QString();
    return it->toString();
}

RecordList& RecordList::operator=(const RecordList& other)
{
    if (this != &other) {
        m_rows = other.m_rows;
        changed();
    }
    return *this;
}

Record RecordList::at(int index) const
{
    if (index < 0 || index >= length())
        return Record();
    return m_rows.at(index);
}

void RecordList::append(const Record& row)
{
    m_rows.append(row);
    changed();
}

void RecordList::insert(int index, const Record& row)
{
    m_rows.insert(std::clamp(index, 0, length()), row);
    changed();
}

bool RecordList::replace(int index, const Record& row)
{
    if (index < 0 || index >= length())
        return false;
    m_rows[index] = row;
    changed();
    return true;
}

bool RecordList::setField(int index, const QString& field, const QVariant& value)
{
    if (index < 0 || index >= length())
        return false;
    m_rows[index].set(field, value);
    changed();
    return true;
}

bool RecordList::removeAt(int index)
{
    if (index < 0 || index >= length())
        return false;
    m_rows.removeAt(index);
    changed();
    return true;
}

void RecordList::clear()
{
    m_rows.clear();
    changed();
}

int RecordList::indexOf(const QString& field, const QString& value) const
{
    for (int i = 0; i < length(); ++i) {
        if (m_rows.at(i).str(field) == value)
            return i;
    }
    return -1;
}

namespace {

int compareValues(const QString& a, const QString& b, unsigned options)
{
    if (options & SortNumeric) {
        bool okA = false;
        bool okB = false;
        const double x = a.toDouble(&okA);
        const double y = b.toDouble(&okB);
        // Texts that are no number sort after every number, by code among themselves.
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
        if (okA != okB)
            return okA ? -1 : 1;
    }
    const Qt::CaseSensitivity cs =
        (options & SortCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return QString::compare(a, b, cs);
}

} // namespace

void RecordList::sortOn(const QString& field, unsigned options)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Record& l, const Record& r) {
        const int c = compareValues(l.str(field), r.str(field), options);
        return (options & SortDescending) ? c > 0 : c < 0;
    });
    changed();
}

int RecordList::bind(Listener listener)
{
    const int handle = m_nextListener++;
    m_listeners.append({handle, std::move(listener)});
    return handle;
}

void RecordList::unbind(int handle)
{
    m_listeners.removeIf([handle](const auto& l) { return l.first == handle; });
}

void RecordList::changed()
{
    // A listener may unbind itself; walk a copy.
    const auto listeners = m_listeners;
    for (const auto& l : listeners)
        l.second();
}

} // namespace ozlet
