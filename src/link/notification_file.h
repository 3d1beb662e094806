#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ozlet {

// The stored form of the notifications list: one "<not>" + C + "</not>" per entry with nothing
// between, where C is the form-R cipher text (under the user's key) of the escaped line
// date||type||from||msg||action||fileid||filepath.

// One entry's item.
QByteArray notificationItem(const QStringList& fields, const QString& key);

// A stored list read apart: each item's fields in file order, and every byte that is no
// readable item (items that do not decipher into the seven fields, text between or after
// items, a cut-off last item), in file order, so that writing it back loses nothing.
struct NotificationFileParts {
    struct Item {
        QByteArray raw;     // the whole item, "<not>" to "</not>"
        QStringList fields; // the seven fields; empty when it does not read
    };
    QList<Item> items;
    QByteArray rest; // bytes outside the items, in order
};

// Reads a stored list. An item's deciphered text ends at its first NUL (the cipher's zero fill)
// and loses every "%00" before it is unescaped; then it splits at "||" into the first six
// fields, the seventh being the whole rest.
NotificationFileParts readNotificationFile(const QByteArray& text, const QString& key);

} // namespace ozlet
