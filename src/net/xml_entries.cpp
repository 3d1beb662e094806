#include "net/xml_entries.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cstring>

#include "net/answers.h"

namespace ozlet {

std::optional<QList<QXmlStreamAttributes>> readRootChildren(const QString& answer,
                                                            QLatin1StringView element) {
    const QString xml = xmlFromFirstLt(answer);
    if (xml.isEmpty())
        return std::nullopt;
    QXmlStreamReader reader(xml);
    QList<QXmlStreamAttributes> entries;
    int depth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            ++depth;
            sawRoot = true;
            if (depth == 2 && reader.name() == element)
                entries.append(reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !sawRoot)
        return std::nullopt;
    return entries;
}

QString entryValue(const QXmlStreamAttributes& entry, QLatin1StringView name) {
    for (const QXmlStreamAttribute& a : entry) {
        if (a.qualifiedName() == name) {
            const QString value = a.value().toString();
            return value.isNull() ? QStringLiteral("") : value;
        }
    }
    return QStringLiteral("");
}

namespace {

// What the plain reading needs to know of an ASCII character, one table lookup per character.
enum : unsigned char { NameStart = 1, NameChar = 2, Space = 4, PlainInValue = 8 };

constexpr std::array<unsigned char, 128> kClasses = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 0; c < 128; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool inName = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        // Quotes end a value or not depending on the opening one; controls are changed or refused.
        const bool plain = c >= 0x20 && c != '<' && c != '&' && c != '"' && c != '\'';
        t[size_t(c)] = (start ? NameStart : 0) | (inName ? NameChar : 0) | (space ? Space : 0) |
                       (plain ? PlainInValue : 0);
    }
    return t;
}();

bool is(char16_t c, unsigned char kind) {
    return c < 128 && (kClasses[c] & kind);
}
// Names from "xml" on, in any case, are reserved (and "xmlns" declares a namespace).
bool reservedName(QStringView n) {
    return n.size() >= 3 && (n[0].unicode() | 0x20) == u'x' && (n[1].unicode() | 0x20) == u'm' &&
           (n[2].unicode() | 0x20) == u'l';
}
bool isSpace(char16_t c) {
    return is(c, Space);
}
bool sameName(QStringView a, QStringView b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size()) * 2) == 0;
}
// Names are short: compared in place.
bool sameName(QStringView a, QLatin1StringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != QLatin1Char(b[i]))
            return false;
    }
    return true;
}

// Reads the plain form only: every step that meets anything else gives up, and the answer is
// read by the full reader instead. So whatever it accepts, QXmlStreamReader reads the same.
struct PlainScan {
    const QChar* p;
    const QChar* end;

    bool more() const { return p < end; }
    char16_t at() const { return p->unicode(); }
    void skipSpace() {
        while (p < end && isSpace(p->unicode()))
            ++p;
    }
    bool take(char16_t c) {
        if (p < end && p->unicode() == c) {
            ++p;
            return true;
        }
        return false;
    }
    bool take(QLatin1StringView text) {
        if (end - p < text.size())
            return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (p[i] != QLatin1Char(text[i]))
                return false;
        }
        p += text.size();
        return true;
    }
    QStringView name() {
        const QChar* from = p;
        if (p < end && is(p->unicode(), NameStart)) {
            ++p;
            while (p < end && is(p->unicode(), NameChar))
                ++p;
        }
        return QStringView(from, p - from);
    }
    // A quoted value with no reference, no markup and no character the reader would change or
    // refuse (line ends and tabs become blanks there).
    bool value(QStringView& out) {
        if (p >= end || (p->unicode() != u'"' && p->unicode() != u'\''))
            return false;
        const char16_t quote = p->unicode();
        const QChar* from = ++p;
        while (p < end) {
            const char16_t c = p->unicode();
            if (is(c, PlainInValue)) {
                ++p;
                continue;
            }
            if (c == quote) {
                out = QStringView(from, p - from);
                ++p;
                return true;
            }
            if (c == u'<' || c == u'&' || c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                return false;
            if (QChar::isHighSurrogate(c)) {
                if (p + 1 >= end || !(p + 1)->isLowSurrogate())
                    return false;
                p += 2;
                continue;
            }
            if (QChar::isLowSurrogate(c))
                return false;
            ++p;
        }
        return false;
    }
    // The attributes up to the tag's end; true with selfClosed set when the tag ends "/>".
    template <class Sink> bool attributes(Sink&& sink, bool& selfClosed) {
        for (;;) {
            const bool spaced = p < end && isSpace(p->unicode());
            skipSpace();
            if (take(u'>')) {
                selfClosed = false;
                return true;
            }
            if (take(QLatin1StringView("/>"))) {
                selfClosed = true;
                return true;
            }
            if (!spaced)
                return false;
            const QStringView n = name();
            // Namespace declarations and reserved names are the full reader's business.
            if (n.isEmpty() || reservedName(n))
                return false;
            skipSpace();
            if (!take(u'='))
                return false;
            skipSpace();
            QStringView v;
            if (!value(v) || !sink(n, v))
                return false;
        }
    }
};

// The declaration forms the plain reading takes: version 1.0, and UTF-8 when named.
bool plainDeclaration(PlainScan& scan) {
    if (!scan.take(QLatin1StringView("<?xml")))
        return true;
    QStringView version;
    bool first = true;
    for (;;) {
        const bool spaced = scan.more() && isSpace(scan.at());
        scan.skipSpace();
        if (scan.take(QLatin1StringView("?>")))
            return version == QLatin1StringView("1.0");
        if (!spaced)
            return false;
        const QStringView n = scan.name();
        scan.skipSpace();
        if (!scan.take(u'='))
            return false;
        scan.skipSpace();
        QStringView v;
        if (!scan.value(v))
            return false;
        if (first) {
            if (n != QLatin1StringView("version"))
                return false;
            version = v;
            first = false;
        } else if (n == QLatin1StringView("encoding")) {
            if (v.compare(QLatin1StringView("UTF-8"), Qt::CaseInsensitive) != 0)
                return false;
        } else {
            return false;
        }
    }
}

bool readPlain(QStringView xml, QLatin1StringView element, std::vector<FlatEntries::Entry>& spans,
               std::vector<FlatEntries::Attribute>& attributes) {
    PlainScan scan{xml.data(), xml.data() + xml.size()};
    if (!plainDeclaration(scan))
        return false;
    scan.skipSpace();
    if (!scan.take(u'<'))
        return false;
    const QStringView root = scan.name();
    if (root.isEmpty() || reservedName(root))
        return false;
    // The names of the tag being read, and of the tag before. A tag that repeats the names of
    // the one before in the same order, as a server's entries do, holds no name twice: only a
    // name past that shared beginning is compared with every other.
    std::vector<QStringView> names;
    std::vector<QStringView> before;
    bool asBefore = false;
    // A repeated name is kept as the first tag's text of it: the entries then share their names'
    // texts, and a lookup that found a name once knows it again by its address.
    const auto distinct = [&](QStringView& n) {
        const size_t at = names.size();
        if (asBefore && at < before.size() && sameName(before[at], n)) {
            n = before[at];
            names.push_back(n);
            return true;
        }
        asBefore = false;
        for (QStringView seen : names) {
            if (sameName(seen, n))
                return false;
        }
        names.push_back(n);
        return true;
    };
    bool closed = false;
    if (!scan.attributes([&](QStringView n, QStringView) { return distinct(n); }, closed))
        return false;
    while (!closed) {
        scan.skipSpace();
        if (!scan.take(u'<'))
            return false;
        if (scan.take(u'/')) {
            if (scan.name() != root)
                return false;
            scan.skipSpace();
            if (!scan.take(u'>'))
                return false;
            break;
        }
        const QChar* const tagStart = scan.p;
        const QStringView child = scan.name();
        if (child.isEmpty() || reservedName(child))
            return false;
        const bool wanted = child == element;
        const int first = int(attributes.size());
        before.swap(names);
        names.clear();
        asBefore = true;
        const auto keep = [&](QStringView n, QStringView v) {
            if (!distinct(n))
                return false;
            if (wanted)
                attributes.push_back({n, v});
            return true;
        };
        bool empty = false;
        // A child with content of its own is the full reader's.
        if (!scan.attributes(keep, empty) || !empty)
            return false;
        if (wanted) {
            spans.push_back({first, int(attributes.size()) - first});
            // The first entry tells how many the rest of the answer may hold: room for them at
            // once instead of copies as the list grows.
            if (spans.size() == 1) {
                const qsizetype length = std::max<qsizetype>(scan.p - tagStart, 1);
                const size_t more = size_t((scan.end - scan.p) / length + 1);
                attributes.reserve(attributes.size() + more * size_t(attributes.size() - first));
            }
        }
    }
    scan.skipSpace();
    return !scan.more();
}

} // namespace

QStringView FlatEntries::value(int entry, QLatin1StringView name) const {
    if (name.isEmpty())
        return {};
    const Entry& e = m_entries[size_t(entry)];
    for (int i = e.first; i < e.first + e.count; ++i) {
        const Attribute& a = m_attributes[size_t(i)];
        if (sameName(a.name, name))
            return a.value;
    }
    return {};
}

QStringView FlatEntries::value(int entry, Name& name) const {
    const Entry& e = m_entries[size_t(entry)];
    if (name.m_at < e.count) {
        const Attribute& a = m_attributes[size_t(e.first + name.m_at)];
        if ((a.name.data() == name.m_seen.data() && a.name.size() == name.m_seen.size()) ||
            sameName(a.name, name.m_text))
            return a.value;
    }
    for (int i = 0; i < e.count; ++i) {
        const Attribute& a = m_attributes[size_t(e.first + i)];
        if (sameName(a.name, name.m_text)) {
            name.m_at = i;
            name.m_seen = a.name;
            return a.value;
        }
    }
    return {};
}

std::optional<FlatEntries> readFlatRootChildren(const QString& answer, QLatin1StringView element) {
    FlatEntries out;
    const qsizetype lt = answer.indexOf(u'<');
    if (lt >= 0) {
        if (readPlain(QStringView(answer).mid(lt), element, out.m_entries, out.m_attributes))
            return out;
        out.m_attributes.clear();
        out.m_entries.clear();
    }
    const auto entries = readRootChildren(answer, element);
    if (!entries)
        return std::nullopt;
    for (const QXmlStreamAttributes& e : *entries) {
        FlatEntries::Entry entry{int(out.m_attributes.size()), int(e.size())};
        for (const QXmlStreamAttribute& a : e) {
            out.m_texts.push_back(a.qualifiedName().toString());
            const QStringView n = out.m_texts.back();
            out.m_texts.push_back(a.value().toString());
            out.m_attributes.push_back({n, out.m_texts.back()});
        }
        out.m_entries.push_back(entry);
    }
    return out;
}

} // namespace ozlet
