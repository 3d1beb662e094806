#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>
#include <deque>
#include <optional>
#include <vector>

namespace ozlet {

// The entries of an XML answer: the XML from its first "<", read whole, and the attributes of
// each child of its root element that has the given name, in document order (the root's own
// name plays no part). Nothing when there is no XML, when it is not well-formed, or when it
// declares a document type: outside answers get no entities of their own.
std::optional<QList<QXmlStreamAttributes>> readRootChildren(const QString& answer,
                                                            QLatin1StringView element);

// One attribute of an entry; a missing one reads as "".
QString entryValue(const QXmlStreamAttributes& entry, QLatin1StringView name);

// The same entries as views, for long answers read often: a plain answer (entries with quoted
// values and nothing to decode) is read in one pass without copying a value; any other is read
// by readRootChildren, its texts kept here. The views of a plain answer point into it, so the
// answer must outlive the entries.
class FlatEntries {
public:
    int size() const { return int(m_entries.size()); }
    // One attribute of one entry; a missing one reads as empty.
    QStringView value(int entry, QLatin1StringView name) const;

    // A name asked of entry after entry of one FlatEntries: tried first where it stood in the
    // last entry that had it, as the entries of one answer mostly list their attributes in one
    // order (and then share the text of each name).
    class Name {
    public:
        explicit Name(QStringView text) : m_text(text) {}

    private:
        friend class FlatEntries;
        QStringView m_text;
        int m_at = 0;
        QStringView m_seen; // the entries' own text of the name, where last found
    };
    QStringView value(int entry, Name& name) const;

    struct Attribute {
        QStringView name;
        QStringView value;
    };
    struct Entry {
        int first = 0;
        int count = 0;
    };

private:
    friend std::optional<FlatEntries> readFlatRootChildren(const QString& answer,
                                                           QLatin1StringView element);
    std::vector<Attribute> m_attributes;
    std::vector<Entry> m_entries;
    std::deque<QString> m_texts;
};

std::optional<FlatEntries> readFlatRootChildren(const QString& answer, QLatin1StringView element);

// A value as text: an empty one is "", never the null text.
inline QString entryText(QStringView value) {
    return value.isEmpty() ? QStringLiteral("") : value.toString();
}

} // namespace ozlet
