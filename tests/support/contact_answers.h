#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ozlet::test {

// One <contact> entry of a contact-list or presence answer, attributes in the order given:
//   ContactEntry().set("rid", "17").set("name", "Ann Lee ( annlee )")
class ContactEntry {
public:
    ContactEntry& set(const QString& attribute, const QString& value) {
        for (auto& [name, v] : m_attributes) {
            if (name == attribute) {
                v = value;
                return *this;
            }
        }
        m_attributes.append({attribute, value});
        return *this;
    }
    ContactEntry& drop(const QString& attribute) {
        m_attributes.removeIf([&attribute](const auto& a) { return a.first == attribute; });
        return *this;
    }

    QString xml() const {
        QString out = QStringLiteral("<contact");
        for (const auto& [name, value] : m_attributes)
            out += QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
        return out + QStringLiteral("/>");
    }

private:
    QList<QPair<QString, QString>> m_attributes;
};

// An answer as the server sends it: a little text before the XML, then the root and entries.
inline QString contactAnswer(const QList<ContactEntry>& entries,
                             const QString& root = QStringLiteral("contacts")) {
    QString out = QStringLiteral("\n<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + root + u'>';
    for (const ContactEntry& e : entries)
        out += e.xml();
    return out + QStringLiteral("</") + root + u'>';
}

// A network contact's list entry with every attribute: the nickname and user name in the
// server's "Nick ( user )" form, online on version 5341.
inline ContactEntry listEntry(const QString& rid, const QString& nick, const QString& user,
                              const QString& status = QStringLiteral("1")) {
    return ContactEntry()
        .set(QStringLiteral("name"), nick + QStringLiteral(" ( ") + user + QStringLiteral(" )"))
        .set(QStringLiteral("rid"), rid)
        .set(QStringLiteral("status"), status)
        .set(QStringLiteral("statustext"), QStringLiteral("Busy"))
        .set(QStringLiteral("secure"), QStringLiteral("T"))
        .set(QStringLiteral("platform"), QStringLiteral("A"))
        .set(QStringLiteral("swver"), QStringLiteral("5341"))
        .set(QStringLiteral("pos"), QStringLiteral("POS-") + user)
        .set(QStringLiteral("lldate"), QStringLiteral("2024-03-15 09:00:00"))
        .set(QStringLiteral("pic"), QStringLiteral("jpg"))
        .set(QStringLiteral("mphone"), QStringLiteral("(212) 555-0101"))
        .set(QStringLiteral("pphone"), QStringLiteral(""))
        .set(QStringLiteral("hphone"), QStringLiteral(""))
        .set(QStringLiteral("ophone"), QStringLiteral(""))
        .set(QStringLiteral("exip"), QStringLiteral("203.0.113.") + rid)
        .set(QStringLiteral("export"), QStringLiteral("40000"))
        .set(QStringLiteral("inip"), QStringLiteral("192.168.1.") + rid)
        .set(QStringLiteral("inport"), QStringLiteral("41000"));
}

} // namespace ozlet::test
