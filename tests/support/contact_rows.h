/*
 * Builds a contact record step by step for tests. The constructor stores the user name, and the
 * other setters go through with(), which writes to the one held record and returns the builder so
 * that calls chain. The result is read by reference through record() or copied out by the
 * conversion.
 */
#pragma once

#include <QString>
#include <QVariant>

#include "model/contact_fields.h"
#include "model/record_list.h"

namespace ozlet::test {

// A contact record as the contact list holds it, with only the fields a test sets:
//   s.dpclistControl.append(ContactRow(QStringLiteral("ann")).status(QStringLiteral("1")));
class ContactRow {
public:
    // The user name is set up front because the fixtures look records up by this field, as
    // ChatFixture does for alice.
    explicit ContactRow(const QString& user) { m_row.set(contactfield::RUserName, user); }

    ContactRow& jovId(const QString& id) { return with(contactfield::JovID, id); }
    ContactRow& name(const QString& name) { return with(contactfield::Name, name); }
    ContactRow& status(const QString& code) { return with(contactfield::Status, code); }
    ContactRow& secure(const QString& flag) { return with(contactfield::Secure, flag); }
    ContactRow& version(const QString& version) { return with(contactfield::SWVer, version); }
    ContactRow& external(const QString& ip, const QString& port) {
        return with(contactfield::EXIP, ip).with(contactfield::EXPORT, port);
    }
    ContactRow& internal(const QString& ip, const QString& port) {
        return with(contactfield::INIP, ip).with(contactfield::INPORT, port);
    }
    // The tick at which the contact was last heard from.
    ContactRow& heard(const QString& tick) { return with(contactfield::KACounter, tick); }
    ContactRow& transport(const QString& mode) { return with(contactfield::KAType, mode); }
    ContactRow& mobile(const QString& number) { return with(contactfield::MobileNumber, number); }
    ContactRow& phone(const QString& number) { return with(contactfield::PhoneNumber, number); }
    ContactRow& office(const QString& number) { return with(contactfield::OfficeNumber, number); }
    ContactRow& home(const QString& number) { return with(contactfield::HomeNumber, number); }
    ContactRow& with(const QString& field, const QVariant& value) {
        m_row.set(field, value);
        return *this;
    }

    // The reference is valid only while the builder lives, so keep a copy when the builder is a
    // temporary.
    const Record& record() const { return m_row; }
    // Implicit, so a whole chain can be passed straight to a record list's append().
    operator Record() const { return m_row; }

private:
    Record m_row;
};

} // namespace ozlet::test
