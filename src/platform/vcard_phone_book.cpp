#include "platform/vcard_phone_book.h"

#include <QFile>

#include "platform/platform.h"

namespace ozlet {

namespace {

QString unescapeValue(QStringView v) {
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c != QLatin1Char('\\') || i + 1 == v.size()) {
            out.append(c);
            continue;
        }
        const QChar next = v[++i];
        if (next == QLatin1Char('n') || next == QLatin1Char('N'))
            out.append(QLatin1Char('\n'));
        else
            out.append(next);
    }
    return out;
}

// The value split at every separator that no backslash escapes; the pieces stay escaped.
QList<QStringView> splitEscaped(QStringView v, QChar separator) {
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (v[i] == separator) {
            parts.append(v.mid(start, i - start));
            start = i + 1;
        }
    }
    parts.append(v.mid(start));
    return parts;
}

// Lines of the text with folded continuations joined back.
QStringList unfoldedLines(const QString& text) {
    QStringList lines;
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (QString line : raw) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const bool continuation =
            !line.isEmpty() && (line.at(0) == QLatin1Char(' ') || line.at(0) == QLatin1Char('\t'));
        if (continuation && !lines.isEmpty())
            lines.last().append(QStringView(line).mid(1));
        else
            lines.append(line);
    }
    return lines;
}

struct Property {
    QString name; // upper case, without its group
    QStringView value;
};

// A content line as name and value; none when it has no ":" outside a quoted parameter.
std::optional<Property> readProperty(const QString& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted) {
            QStringView head = QStringView(line).left(i);
            const qsizetype semicolon = head.indexOf(QLatin1Char(';'));
            if (semicolon >= 0)
                head = head.left(semicolon);
            const qsizetype dot = head.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0)
                head = head.mid(dot + 1);
            if (head.isEmpty())
                return std::nullopt;
            return Property{head.toString().toUpper(), QStringView(line).mid(i + 1)};
        }
    }
    return std::nullopt;
}

} // namespace

QList<PhoneBook::Entry> readVCards(const QByteArray& text) {
    QList<PhoneBook::Entry> cards;
    const QStringList lines = unfoldedLines(QString::fromUtf8(text));
    bool inCard = false;
    bool broken = false;
    int place = 0;
    PhoneBook::Entry card;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<Property> prop = readProperty(line);
        const bool begin =
            prop && prop->name == QLatin1String("BEGIN") &&
            prop->value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        const bool end =
            prop && prop->name == QLatin1String("END") &&
            prop->value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        if (begin) {
            // A card that another begins before it ended is cut off.
            inCard = true;
            broken = false;
            ++place;
            card = PhoneBook::Entry{};
            continue;
        }
        if (!inCard)
            continue;
        if (end) {
            inCard = false;
            if (!broken) {
                if (card.recordId.isEmpty())
                    card.recordId = QString::number(place);
                cards.append(card);
            }
            continue;
        }
        if (!prop) {
            broken = true;
            continue;
        }
        if (prop->name == QLatin1String("FN")) {
            card.displayName = unescapeValue(prop->value);
        } else if (prop->name == QLatin1String("N")) {
            const QStringView family = splitEscaped(prop->value, QLatin1Char(';')).first();
            card.lastName = unescapeValue(splitEscaped(family, QLatin1Char(',')).first());
        } else if (prop->name == QLatin1String("TEL")) {
            card.numbers.append(unescapeValue(prop->value));
        } else if (prop->name == QLatin1String("UID")) {
            card.recordId = unescapeValue(prop->value);
        }
    }
    return cards;
}

std::optional<QByteArray> VCardPhoneBook::readFile() const {
    const QString path = m_settings.value(QStringLiteral("phonebook/file"));
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.read(MaxFileBytes + 1);
    if (data.size() > MaxFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

bool VCardPhoneBook::isSupported() {
    const QString path = m_settings.value(QStringLiteral("phonebook/file"));
    return !path.isEmpty() && QFile::exists(path);
}

int VCardPhoneBook::entryCount() {
    const std::optional<QByteArray> data = readFile();
    m_entries = data ? readVCards(*data) : QList<Entry>{};
    return int(m_entries.size());
}

std::optional<PhoneBook::Entry> VCardPhoneBook::entry(int index) {
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    return m_entries.at(index);
}

} // namespace ozlet
