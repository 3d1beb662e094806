#pragma once

#include <QList>

#include "platform/phone_book.h"

namespace ozlet {

// A phone book the test fills; failAt makes the entry at that index (and after) fail.
class FakePhoneBook : public PhoneBook {
public:
    bool supported = true;
    QList<Entry> entries;
    int failAt = -1;
    int reads = 0; // how often the entries were counted

    bool isSupported() override { return supported; }
    int entryCount() override {
        ++reads;
        return int(entries.size());
    }
    std::optional<Entry> entry(int index) override {
        if (index < 0 || index >= entries.size() || (failAt >= 0 && index >= failAt))
            return std::nullopt;
        return entries.at(index);
    }

    void add(const QString& name, const QStringList& numbers) {
        entries.append(Entry{QString::number(entries.size() + 1), name, QString(), numbers});
    }
};

} // namespace ozlet
