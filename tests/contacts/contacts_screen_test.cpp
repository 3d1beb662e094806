#include <QTest>
#include <algorithm>

#include "contacts/contacts_screen.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "support/contact_rows.h"
#include "support/contacts_fixture.h"
#include "widgets/contact_row.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

Record person(const QString& name, qint64 lastText = 0, qint64 lastCall = 0) {
    return test::ContactRow(name.toLower())
        .with(cf::RName, name)
        .with(cf::Pic, QStringLiteral("http://127.0.0.1:1/no-avatar"))
        .with(cf::Status, QStringLiteral("1"))
        .with(cf::LastText, lastText)
        .with(cf::LastCall, lastCall)
        .with(cf::LastTextText, QStringLiteral(""))
        .with(cf::LastCallText, QStringLiteral(""));
}

} // namespace

class ContactsScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRecentsOrder() {
        const QList<Record> people = {person(QStringLiteral("Bob")), person(QStringLiteral("Abe")),
                                      person(QStringLiteral("Zed"), 0, 1500),
                                      person(QStringLiteral("Amy")),
                                      person(QStringLiteral("Ann"), 1700000000000)};
        QStringList keys;
        for (const Record& r : people)
            keys << recencyKey(r);
        QCOMPARE(keys.at(0), QStringLiteral("0000000000984Bob"));
        QCOMPARE(keys.at(1), QStringLiteral("0000000001000Abe"));
        QCOMPARE(keys.at(4), QStringLiteral("1700000000000Ann"));
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) > 0;
        });
        QStringList order;
        for (const QString& k : keys)
            order << k.right(3);
        QCOMPARE(order, (QStringList{"Ann", "Zed", "Amy", "Abe", "Bob"}));
        QCOMPARE(recencyKey(person(QStringLiteral("4x"))), QStringLiteral("00000000012504x"));
        QCOMPARE(recencyKey(person(QStringLiteral(""))), QStringLiteral("0000000000000"));
        // Equal times take the text's.
        QCOMPARE(recencyKey(person(QStringLiteral("Eve"), 7, 7)), QStringLiteral("7Eve"));
    }

    void theLastActivity_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("lastCall");
        QTest::addColumn<qint64>("lastText");
        QTest::addColumn<QString>("callText"); // what the record keeps afterwards
        QTest::addColumn<QString>("textText");
        QTest::addColumn<QString>("line"); // what the row shows afterwards
        const qint64 now = QDateTime(QDate(2026, 6, 1), QTime(12, 0)).toMSecsSinceEpoch();
        QTest::newRow("a call, newest")
            << "JCALL" << QString() << qint64(0) << qint64(0) << "Voice Call 00:42"
            << ""
            << "Voice Call 00:42";
        QTest::newRow("a video call older than the text")
            << "VCALL" << QString() << qint64(0) << now + 1000 << "Video Call 00:42"
            << "old"
            << "old";
        QTest::newRow("a call at the kept time") << "JCALL" << QString() << now << qint64(0) << ""
                                                 << ""
                                                 << "";
        QTest::newRow("a dated text, older than kept")
            << "TEXT" << QStringLiteral("2020-01-01 10:00:00") << qint64(0) << now - 1 << ""
            << "old"
            << "old";
        QTest::newRow("a dated text, newer")
            << "TEXT" << QStringLiteral("2026-06-01 11:00:00") << qint64(0) << qint64(5) << ""
            << "00:42"
            << "00:42";
        QTest::newRow("an unreadable date")
            << "TEXT" << QStringLiteral("soon") << qint64(0) << qint64(0) << ""
            << ""
            << "";
        QTest::newRow("another kind") << "SMS" << QString() << qint64(0) << qint64(0) << ""
                                      << ""
                                      << "";
    }
    void theLastActivity() {
        QFETCH(QString, kind);
        QFETCH(QString, date);
        QFETCH(qint64, lastCall);
        QFETCH(qint64, lastText);
        QFETCH(QString, callText);
        QFETCH(QString, textText);
        QFETCH(QString, line);
        test::ContactsFixture f;
        f.fp.clock.setNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        Record ann = person(QStringLiteral("Ann"), lastText, lastCall);
        if (lastText != 0)
            ann.set(cf::LastTextText, QStringLiteral("old"));
        f.s.dpclistControl.append(ann);
        QWidget panel;
        ScrollList list(f.s, 480, 592, 90, f.s.dpclistControl, {});
        list.placeIn(&panel, 0, 0);
        f.s.contactList = &list;
        updaterecentcontact(f.s, QStringLiteral("ann"), QStringLiteral("00:42"), kind, date);
        const Record r = f.s.dpclistControl.at(0);
        QCOMPARE(r.str(cf::LastCallText), callText);
        QCOMPARE(r.str(cf::LastTextText), textText);
        QCOMPARE(list.item(0)->tfseen(), line);
        // Nobody of that name, or nothing said: nothing happens.
        updaterecentcontact(f.s, QStringLiteral("zed"), QStringLiteral("hi"),
                            QStringLiteral("TEXT"));
        updaterecentcontact(f.s, QStringLiteral("ann"), QString(), QStringLiteral("TEXT"));
        QCOMPARE(f.s.dpclistControl.at(0), r);
        f.s.contactList = nullptr;
    }
};

QTEST_MAIN(ContactsScreenTest)
#include "contacts_screen_test.moc"
