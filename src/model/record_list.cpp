/*
 * Keeps each record as a list of values plus a pointer to a shared shape, and keeps rows of such
 * records in a list that can be searched, sorted and watched. The registry turns a field name into
 * a small id, the shape turns the id into a slot, and the slot picks the value. Setting a new
 * field or removing one moves a record to another shape. Changes to a RecordList pass through
 * changed(), which drops the first-row index unless it still holds, then calls the listeners.
 * Registry and shapes are global and have no lock.
 */
#include "model/record_list.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

namespace ozlet {

// The field layout shared by records whose fields stand in the same order. Name then Sort and Sort
// then Name are two shapes. The caches below are mutable because plus() and minus() get shapes
// through const pointers.
struct RecordShape {
    QList<int> ids;            // field ids in slot order
    std::vector<qint16> slots; // by field id: the slot, or -1
    QStringList sortedNames;
    // The shapes one more field leads to, and one field fewer.
    mutable QHash<int, const RecordShape*> added;
    mutable QHash<int, const RecordShape*> removed;
    // The last step taken from here: records of one kind are built the same way.
    mutable int lastAdded = -1;
    mutable const RecordShape* lastTo = nullptr;
    // The most fields a record has been seen to reach from here, reserved when a record of
    // this beginning is built.
    mutable int reach = 0;

    // Gives -1 for the id -1 of an unknown name, and also for an id past the table, such as one
    // registered after this shape was built.
    int slotOf(int id) const {
        return id >= 0 && size_t(id) < slots.size() ? slots[size_t(id)] : -1;
    }
};

namespace {

// Field names and shapes are shared by every record of the program; the app uses records on
// its one thread.
struct Registry {
    QHash<QString, int> ids;
    QList<QString> names;
    // The field constants are literals or long-lived texts: found again by their data first.
    QHash<const QChar*, int> byData;
    QHash<QList<int>, RecordShape*> shapes;
    RecordShape empty;

    // The last id found for each of a few text addresses: the same constants are asked for
    // over and over.
    struct Recent {
        const QChar* data = nullptr;
        qsizetype size = -1;
        int id = -1;
    };
    std::array<Recent, 256> recent{};

    // Tries one cache entry, chosen by bits 4 to 11 of the text's address: 0x1230 gives entry
    // 0x23. Texts that share an entry only displace each other, because address and size are both
    // compared. With create false an unknown name gives -1 and is not registered.
    int idOf(const QString& name, bool create) {
        Recent& slot = recent[(quintptr(name.constData()) >> 4) & 0xFF];
        if (slot.data == name.constData() && slot.size == name.size() && slot.data != nullptr)
            return slot.id;
        const int id = lookUp(name, create);
        // Only a text the registry itself holds keeps its address for as long as the entry.
        if (id >= 0 && names.at(id).constData() == name.constData())
            slot = {name.constData(), name.size(), id};
        return id;
    }

    int lookUp(const QString& name, bool create) {
        const auto quick = byData.constFind(name.constData());
        if (quick != byData.cend() && names.at(*quick).constData() == name.constData() &&
            names.at(*quick).size() == name.size())
            return *quick;
        const auto it = ids.constFind(name);
        if (it != ids.cend())
            return *it;
        if (!create)
            return -1;
        const int id = int(names.size());
        names.append(name);
        ids.insert(name, id);
        byData.insert(name.constData(), id);
        return id;
    }

    const RecordShape* shapeOf(const QList<int>& ids) {
        if (ids.isEmpty())
            return &empty;
        auto it = shapes.constFind(ids);
        if (it != shapes.cend())
            return *it;
        auto* shape = new RecordShape;
        shape->ids = ids;
        const int top = *std::max_element(ids.cbegin(), ids.cend());
        // A table indexed by id, with -1 where the shape lacks the field: ids {5, 2} give six
        // entries, slots[5] = 0 and slots[2] = 1.
        shape->slots.assign(size_t(top) + 1, -1);
        for (int i = 0; i < ids.size(); ++i) {
            shape->slots[size_t(ids.at(i))] = qint16(i);
            shape->sortedNames.append(names.at(ids.at(i)));
        }
        shape->sortedNames.sort();
        shapes.insert(ids, shape);
        return shape;
    }

    const RecordShape* plus(const RecordShape* from, int id) {
        if (from->lastAdded == id)
            return from->lastTo;
        const auto it = from->added.constFind(id);
        if (it != from->added.cend()) {
            from->lastAdded = id;
            from->lastTo = *it;
            return *it;
        }
        QList<int> next = from->ids;
        next.append(id);
        const RecordShape* to = shapeOf(next);
        from->added.insert(id, to);
        from->lastAdded = id;
        from->lastTo = to;
        return to;
    }

    // Later slots close up: {4, 7, 9} without 7 becomes {4, 9}, and 9 moves from slot 2 to slot 1.
    // remove() must take the value out at the same slot to stay in step.
    const RecordShape* minus(const RecordShape* from, int id) {
        const auto it = from->removed.constFind(id);
        if (it != from->removed.cend())
            return *it;
        QList<int> next = from->ids;
        next.removeOne(id);
        const RecordShape* to = shapeOf(next);
        from->removed.insert(id, to);
        return to;
    }
};

Registry& registry() {
    static Registry* r = new Registry; // never freed: shapes outlive every record
    return *r;
}

} // namespace

namespace {
constexpr int kKindFields = 3;
} // namespace

Record::Record(std::initializer_list<std::pair<QString, QVariant>> fields) {
    for (const auto& [name, value] : fields)
        set(name, value);
}

// Null when the record has no data or lacks the field. The pointer leads into the record's own
// values, so use it before the record changes.
const QVariant* Record::find(const QString& field) const {
    if (!m_d)
        return nullptr;
    const int slot = m_d->shape->slotOf(registry().idOf(field, false));
    return slot < 0 ? nullptr : &m_d->values.at(slot);
}

QVariant Record::value(const QString& field) const {
    const QVariant* v = find(field);
    return v != nullptr ? *v : QVariant();
}

QString Record::str(const QString& field) const {
    const QVariant* v = find(field);
    if (v == nullptr || !v->isValid())
        return QString();
    if (v->metaType().id() == QMetaType::QString)
        return *static_cast<const QString*>(v->constData());
    return v->toString();
}

// Converts nothing: a field holding the number 5 gives an empty view here but "5" from str(). The
// view points into the record and must not outlive the value.
QStringView Record::text(const QString& field) const {
    const QVariant* v = find(field);
    if (v == nullptr || v->metaType().id() != QMetaType::QString)
        return {};
    return *static_cast<const QString*>(v->constData());
}

bool Record::textIs(const QString& field, QStringView text) const {
    const QVariant* v = find(field);
    if (v == nullptr)
        return text.isEmpty();
    const int type = v->metaType().id();
    if (type == QMetaType::QString)
        return *static_cast<const QString*>(v->constData()) == text;
    if (type == QMetaType::UnknownType)
        return text.isEmpty(); // an invalid value reads as the null text
    return v->toString() == text;
}

void Record::prefetch() const {
    if (m_d)
        __builtin_prefetch(m_d.constData());
}

void Record::prefetch(const QString& first, const QString& last) const {
    const QVariant* from = find(first);
    const QVariant* to = find(last);
    if (from == nullptr || to == nullptr)
        return;
    if (from > to)
        std::swap(from, to);
    constexpr int kLine = 64;
    const char* end = reinterpret_cast<const char*>(to + 1);
    for (const char* p = reinterpret_cast<const char*>(from); p < end; p += kLine)
        __builtin_prefetch(p);
    // Steps of 64 from an unaligned start can miss the last line: from 32 to 160 they touch 32 and
    // 96, while byte 159 lies in the line at 128.
    __builtin_prefetch(end - 1);
}

bool Record::has(const QString& field) const {
    return find(field) != nullptr;
}

// values[i] belongs to shape->ids[i], so a new field changes the shape and appends the value
// together, while a known one is overwritten in its slot.
void Record::set(const QString& field, const QVariant& value) {
    Registry& reg = registry();
    const int id = reg.idOf(field, true);
    if (!m_d) {
        m_d = new Data;
        m_d->shape = &reg.empty;
    }
    const int slot = m_d->shape->slotOf(id);
    if (slot >= 0) {
        m_d->values[slot] = value;
        return;
    }
    Data* d = m_d.data();
    d->shape = reg.plus(d->shape, id);
    d->values.append(value);
    if (d->values.size() == kKindFields) {
        // A record's first fields tell its kind: reserve what that kind reached before, so
        // that a long record's values take no more room than they need.
        d->root = d->shape;
        // If an earlier record with the same first three fields reached 20, room for 20 is
        // reserved now.
        if (d->root->reach > kKindFields)
            d->values.reserve(d->root->reach);
    }
    if (d->root != nullptr && d->root->reach < int(d->values.size()))
        d->root->reach = int(d->values.size());
}

void Record::remove(const QString& field) {
    if (!m_d)
        return;
    Registry& reg = registry();
    const int id = reg.idOf(field, false);
    const int slot = m_d->shape->slotOf(id);
    if (slot < 0)
        return;
    Data* d = m_d.data();
    d->values.removeAt(slot);
    d->shape = reg.minus(d->shape, id);
}

QStringList Record::fieldNames() const {
    return m_d ? m_d->shape->sortedNames : QStringList();
}

QVariantMap Record::fields() const {
    QVariantMap out;
    if (!m_d)
        return out;
    const Registry& reg = registry();
    for (int i = 0; i < m_d->values.size(); ++i)
        out.insert(reg.names.at(m_d->shape->ids.at(i)), m_d->values.at(i));
    return out;
}

int Record::fieldCount() const {
    return m_d ? int(m_d->values.size()) : 0;
}

// Field order does not count, and a record emptied by remove() equals a new one that has no data:
// both have a count of 0.
bool Record::operator==(const Record& other) const {
    if (m_d == other.m_d)
        return true;
    if (fieldCount() != other.fieldCount())
        return false;
    if (fieldCount() == 0)
        return true;
    if (m_d->shape == other.m_d->shape)
        return m_d->values == other.m_d->values;
    const RecordShape* theirs = other.m_d->shape;
    for (int i = 0; i < m_d->values.size(); ++i) {
        const int slot = theirs->slotOf(m_d->shape->ids.at(i));
        if (slot < 0 || !(m_d->values.at(i) == other.m_d->values.at(slot)))
            return false;
    }
    return true;
}

// Folds code point by code point, so one never grows into several: "ß" stays "ß". Surrogate pairs
// are joined first, and a lone surrogate passes through unchanged.
QString foldedKey(const QString& text) {
    QString out;
    out.reserve(text.size());
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    while (p < end) {
        char32_t c = p->unicode();
        if (QChar::isHighSurrogate(c) && p + 1 < end && (p + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*p, *(p + 1));
            p += 2;
        } else {
            ++p;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out.append(QChar(QChar::highSurrogate(f)));
            out.append(QChar(QChar::lowSurrogate(f)));
        } else {
            out.append(QChar(char16_t(f)));
        }
    }
    return out;
}

RecordList& RecordList::operator=(const RecordList& other) {
    if (this != &other) {
        // The listeners are not copied: this list keeps its own and tells them about the new rows.
        m_rows = other.m_rows;
        changed();
    }
    return *this;
}

Record RecordList::at(int index) const {
    if (index < 0 || index >= length())
        return Record();
    return m_rows.at(index);
}

void RecordList::append(const Record& row) {
    m_rows.append(row);
    changed();
}

void RecordList::insert(int index, const Record& row) {
    m_rows.insert(std::clamp(index, 0, length()), row);
    changed();
}

bool RecordList::replace(int index, const Record& row) {
    if (index < 0 || index >= length())
        return false;
    // Worked out before the row is overwritten: the index still holds if the row's text in the
    // indexed field stays the same.
    const bool keeps =
        m_firstRows && m_rows.at(index).str(m_firstRows->field) == row.str(m_firstRows->field);
    m_rows[index] = row;
    changed(keeps);
    return true;
}

bool RecordList::setField(int index, const QString& field, const QVariant& value) {
    if (index < 0 || index >= length())
        return false;
    m_rows[index].set(field, value);
    changed(m_firstRows && m_firstRows->field != field);
    return true;
}

bool RecordList::removeAt(int index) {
    if (index < 0 || index >= length())
        return false;
    m_rows.removeAt(index);
    changed();
    return true;
}

void RecordList::clear() {
    m_rows.clear();
    changed();
}

// Compares as text, so a row without the field matches an empty value; firstRowWith() gives -1 for
// empty text.
int RecordList::indexOf(const QString& field, const QString& value) const {
    for (int i = 0; i < length(); ++i) {
        if (m_rows.at(i).str(field) == value)
            return i;
    }
    return -1;
}

// Builds an index from text to first row when first asked, then answers from it until a change
// drops it. One field is indexed at a time, so turning to another field rebuilds it.
int RecordList::firstRowWith(const QString& field, QStringView text) const {
    if (text.isEmpty())
        return -1;
    if (!m_firstRows || m_firstRows->field != field) {
        auto index = std::make_unique<FirstRows>();
        index->field = field;
        QStringList texts;
        texts.reserve(m_rows.size());
        for (const Record& r : m_rows)
            texts.append(r.str(field));
        // The keys are views into this one joined text, which must not change afterwards. Rows
        // "ab", "" and "c" give "abc", with "ab" for row 0 and "c" for row 2.
        index->texts = texts.join(QString());
        index->rows.reserve(m_rows.size());
        qsizetype at = 0;
        for (int i = 0; i < texts.size(); ++i) {
            const QStringView key = QStringView(index->texts).mid(at, texts.at(i).size());
            at += key.size();
            if (!key.isEmpty() && !index->rows.contains(key))
                index->rows.insert(key, i);
        }
        m_firstRows = std::move(index);
    }
    const auto found = m_firstRows->rows.constFind(text);
    return found == m_firstRows->rows.cend() ? -1 : *found;
}

namespace {

// One row's sort key, worked out once before the sort.
struct SortKey {
    QString text;
    double number = 0;
    bool isNumber = false;
};

SortKey keyOf(const QString& text, unsigned options) {
    SortKey k;
    if (options & SortNumeric)
        k.number = text.toDouble(&k.isNumber);
    k.text = (options & SortCaseInsensitive) ? foldedKey(text) : text;
    return k;
}

int compareKeys(const SortKey& a, const SortKey& b, unsigned options) {
    if (options & SortNumeric) {
        // Texts that are no number sort after every number, by code among themselves.
        if (a.isNumber && b.isNumber)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        if (a.isNumber != b.isNumber)
            return a.isNumber ? -1 : 1;
    }
    return QString::compare(a.text, b.text, Qt::CaseSensitive);
}

} // namespace

// Uses the keys and comparison of sortOn(), but SortDescending has no effect here.
int compareSortTexts(const QString& a, const QString& b, unsigned options) {
    return compareKeys(keyOf(a, options), keyOf(b, options), options);
}

// Sorts row numbers by keys made once per row, and builds the reordered list only at the end.
void RecordList::sortOn(const QString& field, unsigned options) {
    std::vector<SortKey> keys;
    keys.reserve(size_t(m_rows.size()));
    for (const Record& r : std::as_const(m_rows))
        keys.push_back(keyOf(r.str(field), options));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const bool descending = options & SortDescending;
    // Descending turns the test round instead of reversing the result, so ties keep their order:
    // rows A=1, B=2, C=1 become B, A, C.
    std::stable_sort(order.begin(), order.end(), [&](int l, int r) {
        const int c = compareKeys(keys[size_t(l)], keys[size_t(r)], options);
        return descending ? c > 0 : c < 0;
    });
    QList<Record> sorted;
    sorted.reserve(m_rows.size());
    for (int i : order)
        sorted.append(m_rows.at(i));
    m_rows = std::move(sorted);
    changed();
}

int RecordList::bind(Listener listener) {
    // Handles count up and are not reused, so an old handle cannot remove a newer listener.
    const int handle = m_nextListener++;
    m_listeners.append({handle, std::move(listener)});
    return handle;
}

void RecordList::unbind(int handle) {
    m_listeners.removeIf([handle](const auto& l) { return l.first == handle; });
}

void RecordList::changed(bool keepsFirstRows) {
    // The index goes before the listeners run, since one of them may call firstRowWith().
    if (!keepsFirstRows)
        m_firstRows.reset();
    // A listener may unbind itself; walk a copy.
    const auto listeners = m_listeners;
    // With the copy, a listener unbound by an earlier one in this round is still called once, and
    // one bound now waits for the next change.
    for (const auto& l : listeners)
        l.second();
}

} // namespace ozlet
