#include "net/xml_entries.h"

#include <QXmlStreamReader>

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

} // namespace ozlet
