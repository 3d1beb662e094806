#pragma once

#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace ozlet {

// The fields a record holds, in slot order. Records built the same way (the same fields set in
// the same order, as each kind's builder does from its field header) share one shape, so a
// field is found by its index instead of by a name per record. Shapes live as long as the
// program.
struct RecordShape;

// One row of a RecordList: named fields. A missing field reads as an invalid QVariant (and
// as a null text through str()). Copies share their values until one of them changes.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, QVariant>> fields);

    QVariant value(const QString& field) const;
    QString str(const QString& field) const;
    // The field's text without a copy, while the record lives and stays unchanged; empty for a
    // missing field. Only for fields that hold text: any other reads as empty too.
    QStringView text(const QString& field) const;
    // Whether str(field) would equal text, without copying the field.
    bool textIs(const QString& field, QStringView text) const;
    bool has(const QString& field) const;
    // Asks for the record's own block, or for the values it keeps from one field's to another's,
    // to be brought from memory ahead of a read: a pass over many records would otherwise wait
    // for each in turn.
    void prefetch() const;
    void prefetch(const QString& first, const QString& last) const;
    void set(const QString& field, const QVariant& value);
    void remove(const QString& field);
    // Field names in alphabetical order.
    QStringList fieldNames() const;
    QVariantMap fields() const;
    int fieldCount() const;

    // Order of fields does not matter, as for a map.
    bool operator==(const Record& other) const;
    // True when both are copies of one unchanged record: cheaper than ==, and what a view
    // uses to keep the row it built for a record.
    bool sameAs(const Record& other) const { return m_d == other.m_d; }
    const void* identity() const { return m_d.constData(); }

private:
    struct Data : QSharedData {
        const RecordShape* shape = nullptr;
        const RecordShape* root = nullptr; // the shape after the first field
        QList<QVariant> values;
    };
    const QVariant* find(const QString& field) const;

    QSharedDataPointer<Data> m_d;
};

// Comparison kinds for sortOn; combine with |.
enum SortOption : unsigned {
    SortByCode = 0, // plain character-code order
    SortCaseInsensitive = 1,
    SortDescending = 2,
    SortNumeric = 4,
};

// The text a case-insensitive comparison compares: each character case-folded, so that plain
// code order on these keys is the order QString::compare gives without case.
QString foldedKey(const QString& text);
// The comparison sortOn uses, on one pair of texts.
int compareSortTexts(const QString& a, const QString& b, unsigned options);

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
    // The same for many lookups in a long list, except that an empty text finds nothing: the
    // rows of each text are looked up once and kept while the list keeps every row's text of
    // that field (as when rows are replaced by ones with the same text of it).
    int firstRowWith(const QString& field, QStringView text) const;

    // Stable sort on one field.
    void sortOn(const QString& field, unsigned options = SortByCode);

    // Views bound to the list are told of every change. Returns a handle for unbind.
    int bind(Listener listener);
    void unbind(int handle);

private:
    // The first row of each text of one field; the texts are copied into one block, so the
    // lookup needs no row and no row's lifetime.
    struct FirstRows {
        QString field;
        QString texts;
        QHash<QStringView, int> rows;
    };
    void changed(bool keepsFirstRows = false);

    QList<Record> m_rows;
    mutable std::unique_ptr<FirstRows> m_firstRows;
    QList<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
};

} // namespace ozlet
