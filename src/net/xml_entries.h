#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>
#include <optional>

namespace ozlet {

// The entries of an XML answer: the XML from its first "<", read whole, and the attributes of
// each child of its root element that has the given name, in document order (the root's own
// name plays no part). Nothing when there is no XML, when it is not well-formed, or when it
// declares a document type: outside answers get no entities of their own.
std::optional<QList<QXmlStreamAttributes>> readRootChildren(const QString& answer,
                                                            QLatin1StringView element);

// One attribute of an entry; a missing one reads as "".
QString entryValue(const QXmlStreamAttributes& entry, QLatin1StringView name);

} // namespace ozlet
