#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace ozlet {

// One row of a RecordList: named fields. A missing field reads as an invalid QVariant (and
// as a null text through str()).
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, QVariant>> fields);

    QVariant value(const QString& field) const { return m_fields.value(field); }
    QString str(const QString& field) const;
    bool has(const QString& field) const { return m_fields.contains(field); }
    void set(const QString& field, const QVariant& value) { m_fields.insert(field, value); }
    void remove(const QString& field) { m_fields.remove(field); }
    QStringList fieldNames() const { return m_fields.keys(); }
    const QVariantMap& fields() const { return m_fields; }

    bool operator==(const Record& other) const { return m_fields == other.m_fields; }

private:
    QVariantMap m_fields;
};

// Comparison kinds for sortOn; combine with |.
enum SortOption : unsigned {
    SortByCode = 0,         // plain character-code order
    SortCaseInsensitive = 1,
    SortDescending = 2,
    SortNumeric = 4,
};

// An ordered list of records that list views, combo boxes and pick lists show. Copies are
// independent and do not carry the listeners of the original.
class RecordList {
public:
    using Listener = std::function<void()>;

    RecordList() = default;
    RecordList(const RecordList& other) : m_rows(other.m_rows) {}
    RecordList& operator=(const RecordList& other);
    explicit RecordList(QList<Record> rows) : m_rows(std::move(rows)) {}

    int length() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Bounds-checked: an index outside the list gives an empty record.
    Record at(int index) const;
    const QList<Record>& rows() const { return m_rows; }

    void append(const Record& row);
    // An index past the end appends; a negative one inserts at the front.
    void insert(int index, const Record& row);
    bool replace(int index, const Record& row);
    // Sets one field of one row; false when the index is outside the list.
    bool setField(int index, const QString& field, const QVariant& value);
    bool removeAt(int index);
    void clear();

    // Index of the first row whose field equals value as text, or -1.
    int indexOf(const QString& field, const QString& value) const;

    // Stable sort on one field.
    void sortOn(const QString& field, unsigned options = SortByCode);

    // Views bound to the list are told of every change. Returns a handle for unbind.
    int bind(Listener listener);
    void unbind(int handle);

private:
    void changed();

    QList<Record> m_rows;
    QList<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
};

} // namespace ozlet
