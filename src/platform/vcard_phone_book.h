#pragma once

#include <QByteArray>
#include <QList>

#include "platform/phone_book.h"

namespace ozlet {

class Settings;

// The cards of a vCard text (3.0 and 4.0: UID, FN, N and TEL; folded lines, parameters,
// escapes, UTF-8). A card that is cut off or holds a line that is no property is left out; the
// others keep the file's order. The record id is the UID, else the card's place (from 1).
QList<PhoneBook::Entry> readVCards(const QByteArray& text);

// On a desktop the phone book is a vCard file, named by the setting "phonebook/file". With no
// setting, or a file that cannot be read or is too large, there is no phone book.
class VCardPhoneBook : public PhoneBook {
public:
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

    explicit VCardPhoneBook(Settings& settings) : m_settings(settings) {}

    bool isSupported() override;
    int entryCount() override;
    std::optional<Entry> entry(int index) override;

private:
    std::optional<QByteArray> readFile() const;

    Settings& m_settings;
    QList<Entry> m_entries;
};

} // namespace ozlet
