#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ozlet {

// The phone's own address book, read entry by entry in its own order.
class PhoneBook {
public:
    struct Entry {
        QString recordId;
        QString displayName; // null when the entry has none
        QString lastName;
        QStringList numbers; // as the book holds them, in its order
    };

    virtual ~PhoneBook() = default;
    // Whether there is a phone book at all; a fresh look each time.
    virtual bool isSupported() = 0;
    // The number of entries, read afresh from the book.
    virtual int entryCount() = 0;
    // One entry of the last count; none past the end or when the book cannot give it.
    virtual std::optional<Entry> entry(int index) = 0;
};

} // namespace ozlet
